#pragma once
// A request's parameter dictionary filled by keyed assignment: an absent
// value leaves its key out.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/values/Json.h"

namespace channel {

class RequestParameters {
 public:
  RequestParameters& set(const std::string& key, const std::optional<std::string>& value) {
    if (value) json_[key] = *value;
    return *this;
  }
  RequestParameters& setValue(const std::string& key, const platform::Json& value) {
    if (!value.is_null()) json_[key] = value;
    return *this;
  }
  const platform::Json& json() const { return json_; }

 private:
  platform::Json json_ = platform::Json::object();
};

}  // namespace channel
