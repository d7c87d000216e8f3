#ifndef CHANNEL_API_REQUESTPARAMETERS_H_
#define CHANNEL_API_REQUESTPARAMETERS_H_
// A request's parameter dictionary filled by keyed assignment: an absent
// value leaves its key out.
#include <optional>
#include <string>

#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"

namespace channel {

class RequestParameters {
 public:
  RequestParameters& set(const std::string& key, const std::optional<std::string>& value);
  RequestParameters& setValue(const std::string& key, const platform::Json& value);
  const platform::Json& json() const { return *json_; }

 private:
  platform::JsonBox json_ = platform::JsonBox::object();
};

}  // namespace channel

#endif  // CHANNEL_API_REQUESTPARAMETERS_H_
