#ifndef PLATFORM_CRYPTO_TRIPLEDESCBC_H_
#define PLATFORM_CRYPTO_TRIPLEDESCBC_H_
// Triple-DES in CBC mode with PKCS#7 padding, keyed the way the servers key
// it: the first 24 bytes of a key text and the first 8 bytes of a vector text.
#include <string>
#include <string_view>

#include "platform/values/Expected.h"

namespace platform {

class TripleDesCbc {
 public:
  static constexpr std::size_t kKeySize = 24;
  static constexpr std::size_t kVectorSize = 8;

  // Fails with CryptoErrorCode::InvalidKey when either text is too short.
  static Expected<TripleDesCbc> create(std::string_view keyText, std::string_view vectorText);

  // Cipher bytes of `plain`, padded to whole 8-byte blocks.
  Expected<std::string> encrypt(std::string_view plain) const;
  // Plain bytes of `cipher`; a length that is not whole blocks or a bad
  // padding answers CryptoErrorCode::InvalidInput, never partial output.
  Expected<std::string> decrypt(std::string_view cipher) const;

 private:
  TripleDesCbc(std::string key, std::string vector);

  std::string key_;
  std::string vector_;
};

}  // namespace platform

#endif  // PLATFORM_CRYPTO_TRIPLEDESCBC_H_
