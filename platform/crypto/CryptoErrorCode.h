#ifndef PLATFORM_CRYPTO_CRYPTOERRORCODE_H_
#define PLATFORM_CRYPTO_CRYPTOERRORCODE_H_
// Codes carried in platform::Error by the crypto functions, so callers can
// tell a bad key from bad input without parsing the message.
#include <string>
#include <utility>

#include "platform/values/Expected.h"

namespace platform {

enum class CryptoErrorCode : int {
  InvalidKey = 1,       // key or vector text too short
  InvalidInput,         // not Base64, wrong cipher length, bad padding
  CorruptData,          // compressed data damaged, truncated or followed by junk
  OutputLimitExceeded,  // decompressing would pass the caller's cap
  LibraryFailure,       // OpenSSL or zlib refused an operation on valid input
};

inline Unexpected<Error> cryptoFailure(CryptoErrorCode code, std::string message) {
  return unexpected(static_cast<int>(code), std::move(message));
}

}  // namespace platform

#endif  // PLATFORM_CRYPTO_CRYPTOERRORCODE_H_
