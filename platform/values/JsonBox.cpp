/*
 * Gives a nullable heap Json the behaviour of a plain value. The two operator* forms decide what
 * an empty box means: const access yields one shared null, mutable access allocates. Comparisons
 * use the const form, so an empty box equals one holding null.
 */
#include "platform/values/JsonBox.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

const Json& nullJson() {
  static const Json kNull;
  return kNull;
}

}  // namespace

JsonBox::JsonBox() noexcept = default;
JsonBox::JsonBox(const Json& value) : value_(std::make_unique<Json>(value)) {}
JsonBox::JsonBox(Json&& value) : value_(std::make_unique<Json>(std::move(value))) {}
JsonBox::JsonBox(const JsonBox& other)
    : value_(other.value_ ? std::make_unique<Json>(*other.value_) : nullptr) {}
JsonBox::JsonBox(JsonBox&& other) noexcept = default;
// Defaulted here, where Json is complete, because unique_ptr cannot delete a forward-declared
// type.
JsonBox::~JsonBox() = default;

JsonBox& JsonBox::operator=(const JsonBox& other) {
  if (this == &other) return *this;
  if (other.value_) {
    **this = *other.value_;
  } else {
    value_.reset();
  }
  return *this;
}

JsonBox& JsonBox::operator=(JsonBox&& other) noexcept = default;

JsonBox& JsonBox::operator=(const Json& value) {
  **this = value;
  return *this;
}

JsonBox& JsonBox::operator=(Json&& value) {
  **this = std::move(value);
  return *this;
}

JsonBox JsonBox::object() {
  return JsonBox(Json::object());
}
JsonBox JsonBox::array() {
  return JsonBox(Json::array());
}

const Json& JsonBox::operator*() const {
  return value_ ? *value_ : nullJson();
}

Json& JsonBox::operator*() {
  // Even a read through a non-const box lands here and allocates.
  if (!value_) value_ = std::make_unique<Json>();
  return *value_;
}

bool operator==(const JsonBox& a, const JsonBox& b) {
  return *a == *b;
}
bool operator==(const JsonBox& a, const Json& b) {
  return *a == b;
}

}  // namespace platform
