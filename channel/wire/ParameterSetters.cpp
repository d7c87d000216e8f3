/*
 * Writes one text parameter into a request's JSON dictionary; the setters treat a present value
 * alike and differ in what they do with an absent one.
 */
#include "channel/wire/ParameterSetters.h"

#include <nlohmann/json.hpp>

namespace channel::parameters {
namespace {

// Anything but an object, a new null value or an array for instance, is replaced and its content
// lost; erasing by key would throw on a null.
void ensureObject(platform::Json& dictionary) {
  if (!dictionary.is_object()) dictionary = platform::Json::object();
}

}  // namespace

void setObjectForField(platform::Json& dictionary, const std::optional<std::string>& value,
                       const std::string& field) {
  ensureObject(dictionary);
  dictionary[field] = value.value_or("");
}

void setObjectForFKField(platform::Json& dictionary, const std::optional<std::string>& value,
                         const std::string& field) {
  ensureObject(dictionary);
  // The key stays in the dictionary with a JSON null, unlike in the OP setter.
  dictionary[field] = value ? platform::Json(*value) : platform::Json();
}

void setObjectForTMField(platform::Json& dictionary, const std::optional<std::string>& value,
                         const std::string& field) {
  ensureObject(dictionary);
  // A present "5" stays text; just the absent case gives a number.
  dictionary[field] = value ? platform::Json(*value) : platform::Json(0);
}

void setObjectForOPField(platform::Json& dictionary, const std::optional<std::string>& value,
                         const std::string& field) {
  ensureObject(dictionary);
  // Erasing a key that is not there does nothing; an earlier value under it goes.
  if (value)
    dictionary[field] = *value;
  else
    dictionary.erase(field);
}

}  // namespace channel::parameters
