#ifndef PLATFORM_VALUES_RECORDACCESS_H_
#define PLATFORM_VALUES_RECORDACCESS_H_
// The JSON operations the record mapper's templates need, compiled once in
// RecordAccess.cpp so that records and their users see only json_fwd.
// Not for direct use outside platform/values.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/values/Expected.h"
#include "platform/values/Json.h"

namespace platform::record_access {

// Reading. Each `read` answers whether the value was of an acceptable kind
// and was stored; a refused value leaves `out` untouched.
bool isObject(const Json& value);
bool isArray(const Json& value);
bool isNull(const Json& value);
// object[key] when present and not null; else nullptr.
const Json* presentMember(const Json& object, std::string_view key);
std::size_t arraySize(const Json& array);
const Json& arrayElement(const Json& array, std::size_t index);

bool readText(const Json& value, std::string& out);   // texts, numbers, booleans
bool readInteger(const Json& value, long long& out);  // numbers, booleans, texts
bool readUnsigned(const Json& value, unsigned long long& out);
bool readDouble(const Json& value, double& out);  // numbers, booleans, texts
bool readBool(const Json& value, bool& out);      // booleans, numbers, texts
bool readJson(const Json& value, Json& out);      // anything, copied

// Writing.
void makeObject(Json& target);
void makeArray(Json& target);
// A fresh null slot for `key` in the object `target`.
Json& memberSlot(Json& object, std::string_view key);
// A fresh null element at the end of the array `target`.
Json& appendSlot(Json& array);
void writeText(Json& target, const std::string& value);
void writeInteger(Json& target, long long value);
void writeUnsigned(Json& target, unsigned long long value);
void writeDouble(Json& target, double value);
void writeBool(Json& target, bool value);
void writeJson(Json& target, const Json& value);

// Parses `text` and, when it is a JSON object, hands it to `visit`.
Expected<void> visitParsedObject(std::string_view text, void (*visit)(const Json&, void*),
                                 void* context);

}  // namespace platform::record_access

#endif  // PLATFORM_VALUES_RECORDACCESS_H_
