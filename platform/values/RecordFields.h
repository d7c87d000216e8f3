#ifndef PLATFORM_VALUES_RECORDFIELDS_H_
#define PLATFORM_VALUES_RECORDFIELDS_H_
// How a record declares its JSON fields, once, next to its members:
//
//   struct RewardItem {
//     std::string amount, desc, ID;
//     static constexpr auto fields() {
//       return platform::recordFields(PLATFORM_FIELD(RewardItem, amount),
//                                     PLATFORM_FIELD(RewardItem, desc),
//                                     platform::field("id", &RewardItem::ID));
//     }
//   };
//
// A record that extends another lists the base's fields first:
//   platform::recordFields(MenuHead::fields(), PLATFORM_FIELD(GiftMenu, menu_info))
// Member types (element types of lists, nested records) come from the
// members themselves; RecordMapper.h turns records into JSON and back.
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace platform {

// One member of `Owner` and the JSON key it is read from and written to.
template <typename Owner, typename Member>
struct Field {
  std::string_view key;
  Member Owner::*member;
};

template <typename Owner, typename Member>
constexpr Field<Owner, Member> field(std::string_view key, Member Owner::*member) {
  return {key, member};
}

// A field whose JSON key is the member's own name.
#define PLATFORM_FIELD(Type, member) ::platform::field(#member, &Type::member)

namespace record_fields_detail {
template <typename T>
struct IsField : std::false_type {};
template <typename Owner, typename Member>
struct IsField<Field<Owner, Member>> : std::true_type {};

template <typename Part>
constexpr auto asTuple(const Part& part) {
  if constexpr (IsField<Part>::value) {
    return std::tuple<Part>(part);
  } else {
    return part;  // already a tuple of fields, e.g. a base record's fields()
  }
}
}  // namespace record_fields_detail

// The field table of a record: fields and other records' tables, in order.
// Every file that includes a record instantiates its table, so the two
// shapes records use (fields alone; a base's table, then fields) are built
// in one step each: std::tuple_cat's general join is the costliest template
// a record header brings into a compile.
template <typename... Parts>
constexpr auto recordFields(const Parts&... parts) {
  return std::tuple_cat(record_fields_detail::asTuple(parts)...);
}

template <typename... Owners, typename... Members>
constexpr auto recordFields(const Field<Owners, Members>&... fields) {
  return std::tuple<Field<Owners, Members>...>(fields...);
}

template <typename... BaseFields, typename... Owners, typename... Members>
constexpr auto recordFields(const std::tuple<BaseFields...>& base,
                            const Field<Owners, Members>&... fields) {
  return std::apply(
      [&](const BaseFields&... inherited) {
        return std::tuple<BaseFields..., Field<Owners, Members>...>(inherited..., fields...);
      },
      base);
}

// A type with a static fields() table.
template <typename T>
concept Record = requires {
  T::fields();
};

// For a static_assert next to a record: no JSON key is listed twice.
template <Record R>
constexpr bool hasDistinctKeys() {
  constexpr auto table = R::fields();
  return std::apply(
      [](const auto&... fields) {
        const std::string_view keys[] = {fields.key..., std::string_view()};
        const std::size_t count = sizeof...(fields);
        for (std::size_t i = 0; i < count; ++i)
          for (std::size_t j = i + 1; j < count; ++j)
            if (keys[i] == keys[j]) return false;
        return true;
      },
      table);
}

}  // namespace platform

#endif  // PLATFORM_VALUES_RECORDFIELDS_H_
