#ifndef DEVSERVER_LIB_WIREERROR_H_
#define DEVSERVER_LIB_WIREERROR_H_
// Codes of the errors the stand-ins answer when a request body cannot be
// read, so tests and the journal can tell which layer refused it.
#include <string>

#include "platform/values/Expected.h"

namespace devserver {

enum class WireErrorCode : int {
  BadConfiguration = 1,  // scramble table, cipher key or vector unusable
  NotCompressed,         // not a gzip or zlib stream
  NotScrambled,          // not "x" numbers joined by "_" "y"
  NotBase64,
  NotDecryptable,  // cipher length or padding wrong
  NotJson,
  NotAnObject,
  NotEncodable,  // a reply that cannot be written
};

inline platform::Unexpected<platform::Error> wireFailure(WireErrorCode code, std::string message) {
  return platform::unexpected(static_cast<int>(code), std::move(message));
}

}  // namespace devserver

#endif  // DEVSERVER_LIB_WIREERROR_H_
