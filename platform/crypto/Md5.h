#ifndef PLATFORM_CRYPTO_MD5_H_
#define PLATFORM_CRYPTO_MD5_H_
// MD5 digests, as the servers' signing scheme uses them.
#include <string>
#include <string_view>

namespace platform {

// Lower-case hex text of the MD5 digest of `data` (32 characters).
std::string md5Hex(std::string_view data);

// The raw 16-byte MD5 digest of `data`.
std::string md5Digest(std::string_view data);

}  // namespace platform

#endif  // PLATFORM_CRYPTO_MD5_H_
