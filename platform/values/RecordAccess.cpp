/*
 * Does the record mapper's Json work behind plain functions, since its templates see only the
 * forward declaration. For the scalar readers, passing isScalar is the sole condition for success,
 * so a text without digits still counts as read and stores what the conversion gives. On the
 * writing side, memberSlot and appendSlot hand out the slots that the write functions then fill.
 */
#include "platform/values/RecordAccess.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/values/JsonAccess.h"
#include "platform/values/JsonText.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace platform::record_access {

bool isObject(const Json& value) {
  return value.is_object();
}
bool isArray(const Json& value) {
  return value.is_array();
}
bool isNull(const Json& value) {
  return value.is_null();
}

const Json* presentMember(const Json& object, std::string_view key) {
  const Json* member = jsonMember(object, key);
  return member && !member->is_null() ? member : nullptr;
}

std::size_t arraySize(const Json& array) {
  // size() answers 1 for a scalar, so isArray must be checked first, as readValue does.
  return array.size();
}
const Json& arrayElement(const Json& array, std::size_t index) {
  // Not bounds-checked: index must be below arraySize.
  return array[index];
}

namespace {
// Null is refused too, which is how a null element gets dropped from a list of texts or numbers.
bool isScalar(const Json& value) {
  return value.is_string() || value.is_number() || value.is_boolean();
}
}  // namespace

bool readText(const Json& value, std::string& out) {
  if (!isScalar(value)) return false;
  out = textOf(value);
  return true;
}

bool readInteger(const Json& value, long long& out) {
  if (!isScalar(value)) return false;
  out = longLongValue(value);
  return true;
}

bool readUnsigned(const Json& value, unsigned long long& out) {
  if (!isScalar(value)) return false;
  // Taken directly, because longLongValue's signed result cannot hold values above 2^63 - 1.
  if (value.is_number_unsigned()) {
    out = value.get<unsigned long long>();
  } else if (value.is_number_float()) {
    // The negated comparison below also sends NaN to 0, keeping it away from the cast.
    const double number = value.get<double>();
    // 2^64 is exactly representable; beyond it saturates, below zero reads 0.
    out = !(number > 0)                      ? 0
          : number >= 18446744073709551616.0 ? std::numeric_limits<unsigned long long>::max()
                                             : static_cast<unsigned long long>(number);
  } else {
    const long long number = longLongValue(value);
    // A negative such as -5 becomes 0 instead of wrapping to 18446744073709551611.
    out = number < 0 ? 0 : static_cast<unsigned long long>(number);
  }
  return true;
}

bool readDouble(const Json& value, double& out) {
  if (!isScalar(value)) return false;
  out = doubleValue(value);
  return true;
}

bool readBool(const Json& value, bool& out) {
  if (!isScalar(value)) return false;
  out = boolValue(value);
  return true;
}

bool readJson(const Json& value, Json& out) {
  out = value;
  return true;
}

void makeObject(Json& target) {
  target = Json::object();
}
void makeArray(Json& target) {
  target = Json::array();
}

Json& memberSlot(Json& object, std::string_view key) {
  Json& slot = object[std::string(key)];
  // Clears any earlier value, so a repeated key ends with its last write.
  slot = nullptr;
  return slot;
}

Json& appendSlot(Json& array) {
  // A later append may reallocate the array and invalidate this reference, so fill each element
  // before adding the next.
  return array.emplace_back(nullptr);
}

void writeText(Json& target, const std::string& value) {
  target = value;
}
void writeInteger(Json& target, long long value) {
  target = value;
}
void writeUnsigned(Json& target, unsigned long long value) {
  target = value;
}
void writeDouble(Json& target, double value) {
  target = value;
}
void writeBool(Json& target, bool value) {
  target = value;
}
void writeJson(Json& target, const Json& value) {
  target = value;
}

Expected<void> visitParsedObject(std::string_view text, void (*visit)(const Json&, void*),
                                 void* context) {
  auto parsed = parseJson(text);
  if (!parsed.has_value()) return unexpected(std::move(parsed).error());
  if (!parsed->is_object()) return unexpected(kJsonNotAnObject, "JSON text is not an object");
  // The tree dies when this function returns, so visit must copy what it keeps.
  visit(*parsed, context);
  return {};
}

}  // namespace platform::record_access
