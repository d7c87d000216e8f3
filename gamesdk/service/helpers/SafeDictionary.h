#ifndef GAMESDK_SERVICE_HELPERS_SAFEDICTIONARY_H_
#define GAMESDK_SERVICE_HELPERS_SAFEDICTIONARY_H_
// Null-safe typed reads from a JSON dictionary: every missing, null, blank or
// wrongly typed value gives "", an empty object or an empty array, so reads
// can be chained without tests. A receiver that is not an object has no
// entries.
//
// The key rule: a key that starts with "@" is the name of one entry, read
// whole; any other key is a dotted path that walks into nested dictionaries
// one level per "." (a path through anything else finds nothing).
// hux_safeStringForKeyPath and hux_safeOriginStringForKeyPath always walk.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/values/Json.h"

namespace gamesdk {

// The value at a dotted path, walking dictionaries only; nullptr when none.
const platform::Json* valueAtKeyPath(const platform::Json& dictionary, std::string_view path);
// The value by the key rule above; nullptr when none.
const platform::Json* valueForKeyRule(const platform::Json& dictionary, std::string_view key);

// hux_safeString of the value at the dotted path; "" for an empty key, a
// dictionary without entries or no value.
std::string hux_safeStringForKeyPath(const platform::Json& dictionary, std::string_view keyPath);
// The value when it is an object, else an empty object (also for an empty
// key and an empty value).
platform::Json hux_safeDictionaryForKeyPath(const platform::Json& dictionary,
                                            std::string_view keyPath);
// The value when it is an array, else an empty array.
platform::Json hux_safeArrayForKeyPath(const platform::Json& dictionary, std::string_view keyPath);
// The objects of hux_safeArrayForKeyPath, in order; other elements dropped.
platform::Json hux_safeMutableArrayAllKey(const platform::Json& dictionary,
                                          std::string_view keyPath);
// The values are copies already: the same as the two reads above.
platform::Json hux_safeMutableDictionaryForKeyPath(const platform::Json& dictionary,
                                                   std::string_view keyPath);
platform::Json hux_safeMutableArrayForKeyPath(const platform::Json& dictionary,
                                              std::string_view keyPath);

// The value at the dotted path only when it is a text (numbers are not
// converted), else "".
std::string hux_safeOriginStringForKeyPath(const platform::Json& dictionary,
                                           std::string_view keyPath);
// hux_safeStringForKeyPath, trimmed (hux_trim).
std::string hux_safeStringTrim(const platform::Json& dictionary, std::string_view keyPath);
// 0 for an empty key; a number's value, a boolean's 1 or 0, a text's leading
// number ("12abc" is 12); anything else 0.
std::int64_t hux_safeIntForKeyPath(const platform::Json& dictionary, std::string_view keyPath);
float hux_safeFloatForKeyPath(const platform::Json& dictionary, std::string_view keyPath);
double hux_safeDoubleForKeyPath(const platform::Json& dictionary, std::string_view keyPath);
// The float read with two decimals ("1.50").
std::string hux_safeFloatString2DecimalForKeyPath(const platform::Json& dictionary,
                                                  std::string_view keyPath);
// `fallback` for an empty key or an empty value; a number's or a boolean's
// truth; a text, trimmed and lower-cased, is true for "true", "yes" or an
// integer value of 1, else false; any other kind gives `fallback`.
bool hux_safeBoolForKeyPath(const platform::Json& dictionary, std::string_view keyPath,
                            bool fallback = false);

// A copy without null values and without texts that are empty by hux_isEmpty.
platform::Json hux_deleteEmptyValue(const platform::Json& dictionary);
// The first key, and hux_safeString of the first value, in the dictionary's
// order; "" when it has no entries.
std::string hux_firstKey(const platform::Json& dictionary);
std::string hux_firstValue(const platform::Json& dictionary);
// Whether an entry (JSON null included) exists under exactly this key.
bool hux_containsObjectForKey(const platform::Json& dictionary, std::string_view key);

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_HELPERS_SAFEDICTIONARY_H_
