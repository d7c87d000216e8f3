#ifndef GAMESDK_COMMON_DEVICEMODELNAME_H_
#define GAMESDK_COMMON_DEVICEMODELNAME_H_
// The marketing name of a device model, sent as the "deviceName" header.
#include <string>
#include <string_view>

namespace gamesdk {

// The name of a machine identifier ("iPhone12,1" -> "iPhone 11"); an
// identifier the table lacks is answered unchanged. The simulator's
// identifiers, and the architecture this program runs on, answer "Simulator".
std::string deviceModelName(std::string_view machine);

// How many identifiers the table knows (for a test that it is complete).
std::size_t deviceModelTableSize();

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_DEVICEMODELNAME_H_
