#ifndef PLATFORM_VALUES_INTERNAL_JSONBUILDER_H_
#define PLATFORM_VALUES_INTERNAL_JSONBUILDER_H_
// Private to the values module: the parser's handler that builds the value.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/values/Json.h"

namespace platform::detail {

// Builds the value as the library's own DOM parser does (a repeated key
// keeps its first place and takes the last value), giving each array and
// object the room the shape counted for it.
class JsonBuilder {
 public:
  JsonBuilder(Json& root, const std::vector<std::uint32_t>& sizes) : root_(root), sizes_(sizes) {}

  bool null() { return add(nullptr); }
  bool boolean(bool value) { return add(value); }
  bool number_integer(Json::number_integer_t value) { return add(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return add(value); }
  bool number_float(Json::number_float_t value, const std::string& /*text*/) { return add(value); }
  bool string(std::string& value) { return add(value); }
  bool binary(Json::binary_t& value) { return add(Json::binary(value)); }

  bool start_object(std::size_t /*elements*/) {
    Json* object = place(Json::value_t::object);
    object->get_ref<Json::object_t&>().reserve(nextSize());
    open_.push_back(object);
    return true;
  }
  bool key(std::string& key) {
    member_ = &open_.back()->get_ref<Json::object_t&>()[key];
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t /*elements*/) {
    Json* array = place(Json::value_t::array);
    array->get_ref<Json::array_t&>().reserve(nextSize());
    open_.push_back(array);
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                   const nlohmann::detail::exception& failure) {
    error_ = failure.what();
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  template <class Value>
  bool add(Value&& value) {
    place(Json(std::forward<Value>(value)));
    return true;
  }
  // Where a new value goes: the root, the end of the open array, or the
  // member whose key came last.
  Json* place(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    if (open_.back()->is_array()) {
      auto& array = open_.back()->get_ref<Json::array_t&>();
      array.push_back(std::move(value));
      return &array.back();
    }
    *member_ = std::move(value);
    return member_;
  }
  std::size_t nextSize() { return next_ < sizes_.size() ? sizes_[next_++] : 0; }

  Json& root_;
  const std::vector<std::uint32_t>& sizes_;
  std::size_t next_ = 0;
  std::vector<Json*> open_;
  Json* member_ = nullptr;
  std::string error_;
};

}  // namespace platform::detail

#endif  // PLATFORM_VALUES_INTERNAL_JSONBUILDER_H_
