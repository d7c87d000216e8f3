#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

#include <array>

namespace platform {

std::string md5Digest(std::string_view data) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  // EVP_Digest with EVP_md5() cannot fail on in-memory input short of
  // allocation failure; an empty answer then is the safest outcome.
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
    return {};
  }
  return std::string(reinterpret_cast<const char*>(digest.data()), length);
}

std::string md5Hex(std::string_view data) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const std::string digest = md5Digest(data);
  std::string hex;
  hex.reserve(digest.size() * 2);
  for (unsigned char byte : digest) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0f]);
  }
  return hex;
}

}  // namespace platform
