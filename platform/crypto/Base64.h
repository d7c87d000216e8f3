#ifndef PLATFORM_CRYPTO_BASE64_H_
#define PLATFORM_CRYPTO_BASE64_H_
// Base64 in the standard alphabet (RFC 4648 section 4) and the URL-safe one
// (section 5). Bytes travel in std::string.
#include <string>
#include <string_view>

#include "platform/values/Expected.h"

namespace platform {

enum class Base64Wrap {
  None,
  Crlf64,  // "\r\n" after every 64 characters, none after the last line
};

enum class Base64Decoding {
  Strict,            // whole padded quads only; any other character is an error
  IgnoreLineBreaks,  // skips ASCII white space and accepts missing padding
};

std::string base64Encode(std::string_view bytes, Base64Wrap wrap = Base64Wrap::None);

// Fails with CryptoErrorCode::InvalidInput on text that is not Base64.
Expected<std::string> base64Decode(std::string_view text,
                                   Base64Decoding mode = Base64Decoding::Strict);

// URL-safe alphabet ('-' and '_'), without padding.
std::string base64UrlEncode(std::string_view bytes);

// URL-safe alphabet; padding may be present or missing, nothing else is accepted.
Expected<std::string> base64UrlDecode(std::string_view text);

}  // namespace platform

#endif  // PLATFORM_CRYPTO_BASE64_H_
