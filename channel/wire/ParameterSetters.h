#ifndef CHANNEL_WIRE_PARAMETERSETTERS_H_
#define CHANNEL_WIRE_PARAMETERSETTERS_H_
// Setters for building a request's parameter dictionary (a JSON object);
// each names what an absent value (nullptr) becomes.
#include <optional>
#include <string>

#include "platform/values/Json.h"

namespace channel::parameters {

// The value, or the empty text when absent.
void setObjectForField(platform::Json& dictionary, const std::optional<std::string>& value,
                       const std::string& field);
// The value, or null when absent.
void setObjectForFKField(platform::Json& dictionary, const std::optional<std::string>& value,
                         const std::string& field);
// The value, or the number 0 when absent.
void setObjectForTMField(platform::Json& dictionary, const std::optional<std::string>& value,
                         const std::string& field);
// The value; nothing (the key left out, or removed) when absent. Keyed
// assignment of the channel's requests works this way.
void setObjectForOPField(platform::Json& dictionary, const std::optional<std::string>& value,
                         const std::string& field);

}  // namespace channel::parameters

#endif  // CHANNEL_WIRE_PARAMETERSETTERS_H_
