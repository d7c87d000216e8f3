#ifndef PLATFORM_VALUES_RECORDMAPPER_H_
#define PLATFORM_VALUES_RECORDMAPPER_H_
// Records (see RecordFields.h) filled from JSON objects and written back.
//
// Reading, field by field:
//  - text fields take texts as they are and numbers and booleans by textOf
//    (5 -> "5", 2.5 -> "2.5", true -> "1");
//  - integer, floating and bool fields take numbers, booleans and texts, the
//    texts by the text rules of TextNumbers.h ("12abc" -> 12);
//  - nested records take objects, lists take arrays, raw Json (or a JsonBox)
//    takes anything;
//  - a value of the wrong kind, an absent key or JSON null leaves the field
//    as it was; unknown keys are ignored; a non-object gives a default record;
//  - list elements of the wrong kind are dropped (a list of records keeps
//    only objects, a list of texts only texts, numbers and booleans);
//  - a list of records whose type is a BoundedListItem (what the product
//    shows one view each for, a reward item of a gift or package) keeps its
//    first kMaxListItems elements, read or not, and tells the type how many
//    it left out, wherever the list is read (a field, valueFrom).
// Writing gives an object with the keys in declaration order; an empty
// optional field is left out.
//
// Only json_fwd is needed here; records holding raw Json members, and callers
// using the Json they get, include <nlohmann/json.hpp> themselves.
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/values/Expected.h"
#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"
#include "platform/values/RecordAccess.h"
#include "platform/values/RecordFields.h"

namespace platform {

// How many elements a list of BoundedListItem records from outside keeps:
// far more than any window shows (a gift's items, a package's rewards are
// a few to a few dozen; 200 prop buttons in a row are twenty to thirty screens
// wide), few enough that building one view each stays within the main
// queue's budget (a prop button with its name measured costs about 0.3 ms).
inline constexpr std::size_t kMaxListItems = 200;

// A record type whose lists the mapper bounds; `listLeftOut(kept, leftOut)`
// hears of each list it cut (its owner logs it).
template <typename T>
concept BoundedListItem = Record<T> && requires(std::size_t count) {
  T::listLeftOut(count, count);
};

template <Record R>
void fillRecord(R& record, const Json& object);
template <Record R>
void writeRecord(const R& record, Json& target);

namespace record_mapper_detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename>
inline constexpr bool kUnsupported = false;

template <typename SignedInt>
SignedInt clampInteger(long long value) {
  using Limits = std::numeric_limits<SignedInt>;
  if (value < static_cast<long long>(Limits::min())) return Limits::min();
  if (value > static_cast<long long>(Limits::max())) return Limits::max();
  return static_cast<SignedInt>(value);
}

template <typename Float>
Float narrowFloat(double value) {
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<Float>::max())
    return value > 0 ? std::numeric_limits<Float>::infinity()
                     : -std::numeric_limits<Float>::infinity();
  return static_cast<Float>(value);
}

// Stores `value` into `out` when it is of an acceptable kind for T.
template <typename T>
bool readValue(const Json& value, T& out) {
  namespace access = record_access;
  if constexpr (std::is_same_v<T, std::string>) {
    return access::readText(value, out);
  } else if constexpr (std::is_same_v<T, bool>) {
    return access::readBool(value, out);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    long long number = 0;
    if (!access::readInteger(value, number)) return false;
    out = clampInteger<T>(number);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    unsigned long long number = 0;
    if (!access::readUnsigned(value, number)) return false;
    out = number > std::numeric_limits<T>::max() ? std::numeric_limits<T>::max()
                                                 : static_cast<T>(number);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    double number = 0;
    if (!access::readDouble(value, number)) return false;
    out = narrowFloat<T>(number);
    return true;
  } else if constexpr (std::is_same_v<T, Json>) {
    return access::readJson(value, out);
  } else if constexpr (std::is_same_v<T, JsonBox>) {
    return access::readJson(value, *out);
  } else if constexpr (Record<T>) {
    if (!access::isObject(value)) return false;
    fillRecord(out, value);
    return true;
  } else if constexpr (IsOptional<T>::value) {
    typename T::value_type item{};
    if (!readValue(value, item)) return false;
    out = std::move(item);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!access::isArray(value)) return false;
    T items;
    std::size_t count = access::arraySize(value);
    if constexpr (BoundedListItem<typename T::value_type>) {
      if (count > kMaxListItems) {
        T::value_type::listLeftOut(kMaxListItems, count - kMaxListItems);
        count = kMaxListItems;
      }
    }
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      typename T::value_type item{};
      if (readValue(access::arrayElement(value, i), item)) items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  } else {
    static_assert(kUnsupported<T>, "record field of a type the mapper does not know");
    return false;
  }
}

template <typename T>
void writeValue(Json& target, const T& value) {
  namespace access = record_access;
  if constexpr (std::is_same_v<T, std::string>) {
    access::writeText(target, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    access::writeBool(target, value);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    access::writeInteger(target, value);
  } else if constexpr (std::is_integral_v<T>) {
    access::writeUnsigned(target, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    access::writeDouble(target, static_cast<double>(value));
  } else if constexpr (std::is_same_v<T, Json>) {
    access::writeJson(target, value);
  } else if constexpr (std::is_same_v<T, JsonBox>) {
    access::writeJson(target, *value);
  } else if constexpr (Record<T>) {
    writeRecord(value, target);
  } else if constexpr (IsOptional<T>::value) {
    if (value.has_value()) writeValue(target, *value);  // else stays null
  } else if constexpr (IsVector<T>::value) {
    access::makeArray(target);
    for (const auto& item : value) writeValue(access::appendSlot(target), item);
  } else {
    static_assert(kUnsupported<T>, "record field of a type the mapper does not know");
  }
}

}  // namespace record_mapper_detail

// Fills the fields present in `object` (see the rules above); others keep
// their values. Does nothing when `object` is not an object.
template <Record R>
void fillRecord(R& record, const Json& object) {
  if (!record_access::isObject(object)) return;
  std::apply(
      [&](const auto&... fields) {
        (
            [&] {
              if (const Json* value = record_access::presentMember(object, fields.key))
                record_mapper_detail::readValue(*value, record.*(fields.member));
            }(),
            ...);
      },
      R::fields());
}

// A default record filled from `object`.
template <Record R>
R recordFrom(const Json& object) {
  R record{};
  fillRecord(record, object);
  return record;
}

// Any supported type read from a JSON value, e.g. valueFrom<std::vector<Item>>(json["list"]);
// a value of the wrong kind gives T's default.
template <typename T>
T valueFrom(const Json& value) {
  T result{};
  record_mapper_detail::readValue(value, result);
  return result;
}

// Parses `text` and fills a record from it; an error when the text is not
// JSON or not a JSON object. `.value_or(R{})` gives the default record instead.
template <Record R>
Expected<R> recordFromText(std::string_view text) {
  R record{};
  auto visited = record_access::visitParsedObject(
      text, [](const Json& object, void* target) { fillRecord(*static_cast<R*>(target), object); },
      &record);
  if (!visited.has_value()) return unexpected(std::move(visited).error());
  return record;
}

// Replaces `target` with the record as an object, keys in declaration order.
template <Record R>
void writeRecord(const R& record, Json& target) {
  record_access::makeObject(target);
  std::apply(
      [&](const auto&... fields) {
        (
            [&] {
              const auto& member = record.*(fields.member);
              using Member = std::remove_cvref_t<decltype(member)>;
              if constexpr (record_mapper_detail::IsOptional<Member>::value) {
                if (!member.has_value()) return;
              }
              record_mapper_detail::writeValue(record_access::memberSlot(target, fields.key),
                                               member);
            }(),
            ...);
      },
      R::fields());
}

// Any supported value as JSON: a record as an object, a list as an array.
// (J is Json; a parameter only so that this header needs no complete Json.)
template <typename T, typename J = Json>
J toJson(const T& value) {
  J out;
  record_mapper_detail::writeValue(out, value);
  return out;
}

}  // namespace platform

#endif  // PLATFORM_VALUES_RECORDMAPPER_H_
