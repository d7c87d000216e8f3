#ifndef PLATFORM_VALUES_JSONBOX_H_
#define PLATFORM_VALUES_JSONBOX_H_
// A Json value held out of line: a member of a record or class whose header
// must not need the full JSON type (only Json.h's forward declaration). It
// copies and compares as the value it holds; an empty box holds null and
// allocates nothing until it is written. Reading and writing the value
// (`*box`, `box->`) needs <nlohmann/json.hpp> where it is done. The record
// mapper reads and writes it as it does a Json field.
#include <memory>

#include "platform/values/Json.h"

namespace platform {

class JsonBox {
 public:
  JsonBox() noexcept;
  // Implicit, as a Json member took a Json.
  JsonBox(const Json& value);  // NOLINT(google-explicit-constructor)
  JsonBox(Json&& value);       // NOLINT(google-explicit-constructor)
  JsonBox(const JsonBox& other);
  JsonBox(JsonBox&& other) noexcept;
  JsonBox& operator=(const JsonBox& other);
  JsonBox& operator=(JsonBox&& other) noexcept;
  JsonBox& operator=(const Json& value);
  JsonBox& operator=(Json&& value);
  ~JsonBox();

  // A box holding an empty object, an empty array.
  static JsonBox object();
  static JsonBox array();

  // The value; null for an empty box.
  const Json& operator*() const;
  const Json* operator->() const { return &**this; }
  // The value, made (null) first when the box is empty.
  Json& operator*();
  Json* operator->() { return &**this; }

  friend bool operator==(const JsonBox& a, const JsonBox& b);
  friend bool operator==(const JsonBox& a, const Json& b);

 private:
  std::unique_ptr<Json> value_;  // null: a JSON null
};

}  // namespace platform

#endif  // PLATFORM_VALUES_JSONBOX_H_
