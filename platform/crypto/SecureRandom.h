#ifndef PLATFORM_CRYPTO_SECURERANDOM_H_
#define PLATFORM_CRYPTO_SECURERANDOM_H_
// Unpredictable numbers from the system's secure generator (OpenSSL's
// RAND_bytes), for nonces, ids and anything a server checks.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// `count` random bytes.
std::string secureRandomBytes(std::size_t count);

// A uniformly chosen integer in [low, high], both included; the bounds
// are swapped when given the wrong way round.
std::int64_t secureRandomInRange(std::int64_t low, std::int64_t high);

}  // namespace platform

#endif  // PLATFORM_CRYPTO_SECURERANDOM_H_
