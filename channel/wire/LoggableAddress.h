#ifndef CHANNEL_WIRE_LOGGABLEADDRESS_H_
#define CHANNEL_WIRE_LOGGABLEADDRESS_H_
// What a log line may show of an address: no query, no fragment.
#include <string>

namespace channel {

inline std::string loggableAddress(const std::string& url) {
  return url.substr(0, url.find_first_of("?#"));
}

}  // namespace channel

#endif  // CHANNEL_WIRE_LOGGABLEADDRESS_H_
