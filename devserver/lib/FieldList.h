#ifndef DEVSERVER_LIB_FIELDLIST_H_
#define DEVSERVER_LIB_FIELDLIST_H_
// Ordered name/value pairs (headers, query and form fields) and the
// server-side reading of form text.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

using FieldList = std::vector<std::pair<std::string, std::string>>;

// The first value of `name` (exact match), or nothing.
std::optional<std::string> fieldValue(const FieldList& fields, std::string_view name);
// The same with the name compared without case (headers).
std::optional<std::string> fieldValueIgnoringCase(const FieldList& fields, std::string_view name);

// Decodes "a=1&b=2" as a server does: "+" is a space, %XX a byte, a broken
// escape stays as it is, a part without "=" is a name with an empty value,
// empty parts are skipped. Written apart from the client's encoder on
// purpose, so a test sees what an independent server reads.
FieldList decodeFormText(std::string_view text);

enum class PlusSignReads { Plus, Space };
// %XX to bytes; a broken escape stays as it is.
std::string decodePercentText(std::string_view text, PlusSignReads plus);

}  // namespace devserver

#endif  // DEVSERVER_LIB_FIELDLIST_H_
