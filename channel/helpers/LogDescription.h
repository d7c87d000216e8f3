#ifndef CHANNEL_HELPERS_LOGDESCRIPTION_H_
#define CHANNEL_HELPERS_LOGDESCRIPTION_H_
// Dictionaries and lists written readably for the log: texts as they are
// (Chinese included), one member a line.
//
//   {                         [
//   \tkey : value,            \tvalue,
//   }                         ]
//
// then the last "," of the whole text removed. Nested containers are
// written the same way; null is "<null>". Pass the result to platform/log,
// which redacts secrets, inside platform::log::lazy so it is built only when
// the line is written.
#include <string>

#include "platform/values/Json.h"

namespace channel {

std::string logDescription(const platform::Json& value);

}  // namespace channel

#endif  // CHANNEL_HELPERS_LOGDESCRIPTION_H_
