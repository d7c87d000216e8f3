/*
 * Formats 16 random bytes as UUID text, overwriting the version and variant bits before any digit
 * is written.
 */
#include "platform/crypto/Uuid.h"

#include "platform/crypto/SecureRandom.h"

namespace platform {

std::string makeUuidV4(LetterCase letters) {
  std::string bytes = secureRandomBytes(16);
  bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);  // version 4
  bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  const char* digits = letters == LetterCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    // Where char is signed, a byte such as 0xC3 would shift to a negative index without this cast.
    const auto byte = static_cast<unsigned char>(bytes[i]);
    text.push_back(digits[byte >> 4]);
    text.push_back(digits[byte & 0x0f]);
  }
  return text;
}

}  // namespace platform
