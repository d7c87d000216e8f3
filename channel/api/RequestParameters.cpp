/*
 * Fills a JSON object key by key, skipping absent values, and returns the object itself so that
 * calls can be chained. Skipping does not erase: a key set earlier keeps its value.
 */
#include "channel/api/RequestParameters.h"

#include <nlohmann/json.hpp>

namespace channel {

RequestParameters& RequestParameters::set(const std::string& key,
                                          const std::optional<std::string>& value) {
  // An empty text is still a value, so its key is sent.
  if (value) (*json_)[key] = *value;
  return *this;
}

RequestParameters& RequestParameters::setValue(const std::string& key,
                                               const platform::Json& value) {
  if (!value.is_null()) (*json_)[key] = value;
  return *this;
}

}  // namespace channel
