/*
 * Encodes and decodes Base64 through OpenSSL's block functions. All decoding ends in
 * decodeStandard, which checks the text itself before OpenSSL sees it; the public functions only
 * strip white space or translate the URL-safe alphabet first. Malformed text comes back as an
 * InvalidInput error.
 */
#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <iterator>

#include "platform/crypto/CryptoErrorCode.h"

namespace platform {
namespace {

// OpenSSL counts lengths in int; large inputs go through in chunks that keep
// the Base64 quads aligned (a multiple of 3 bytes in, of 4 characters out).
constexpr std::size_t kEncodeChunk = 3 * 256 * 1024;
// A full chunk decodes to 786432 bytes, and padding can only occur in the last one.
constexpr std::size_t kDecodeChunk = 4 * 256 * 1024;
constexpr std::size_t kLineLength = 64;

// Optional excuses missing padding only; any '=' present must still complete the last quad.
enum class Padding { Required, Optional };

// Explicit ranges keep the test independent of the locale and valid for negative char values,
// unlike isalnum.
bool isStandardDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

bool isWhiteSpace(char c) {
  return c == '\r' || c == '\n' || c == ' ' || c == '\t';
}

Unexpected<Error> notBase64(const char* why) {
  return cryptoFailure(CryptoErrorCode::InvalidInput, std::string("Base64: ") + why);
}

// Decodes standard-alphabet text whose only extra characters may be final '='.
Expected<std::string> decodeStandard(std::string text, Padding padding) {
  const std::size_t digits = text.find_last_not_of('=') + 1;  // npos + 1 == 0 when all '='
  const std::size_t padCount = text.size() - digits;
  // An '=' between digits fails here too, as only the trailing run was split off. EVP_DecodeBlock
  // trims white space at the ends by itself, so it cannot be left to judge the text.
  if (!std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(digits),
                   isStandardDigit)) {
    return notBase64("invalid character");
  }
  // A single leftover digit carries 6 bits, too few for a byte. "QQ=" fails in both modes, while
  // "QQ" goes on to the padding check.
  if (padCount > 2 || digits % 4 == 1 || (padCount > 0 && text.size() % 4 != 0)) {
    return notBase64("wrong length or padding");
  }
  if (text.size() % 4 != 0) {
    if (padding == Padding::Required) return notBase64("missing padding");
    text.append(4 - text.size() % 4, '=');
  }

  std::string bytes(text.size() / 4 * 3, '\0');
  for (std::size_t in = 0, out = 0; in < text.size(); in += kDecodeChunk) {
    const std::size_t length = std::min(kDecodeChunk, text.size() - in);
    const int decoded = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data() + out),
                                        reinterpret_cast<const unsigned char*>(text.data() + in),
                                        static_cast<int>(length));
    if (decoded < 0) return notBase64("rejected by the decoder");
    out += static_cast<std::size_t>(decoded);
  }
  // EVP_DecodeBlock decodes padding as zero bytes; drop them.
  bytes.resize(bytes.size() - (text.size() - digits));
  return bytes;
}

}  // namespace

std::string base64Encode(std::string_view bytes, Base64Wrap wrap) {
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');  // + EVP_EncodeBlock's NUL
  std::size_t written = 0;
  for (std::size_t in = 0; in < bytes.size(); in += kEncodeChunk) {
    const std::size_t length = std::min(kEncodeChunk, bytes.size() - in);
    // The returned count leaves out the NUL, so the next chunk overwrites it and only the last one
    // needs the extra byte.
    written += static_cast<std::size_t>(EVP_EncodeBlock(
        reinterpret_cast<unsigned char*>(text.data() + written),
        reinterpret_cast<const unsigned char*>(bytes.data() + in), static_cast<int>(length)));
  }
  text.resize(written);
  if (wrap == Base64Wrap::None || text.size() <= kLineLength) return text;

  std::string wrapped;
  // Enough for every break: 130 characters make lines of 64, 64 and 2 with two breaks, 134 in all.
  wrapped.reserve(text.size() + text.size() / kLineLength * 2);
  for (std::size_t at = 0; at < text.size(); at += kLineLength) {
    if (at > 0) wrapped += "\r\n";
    wrapped.append(text, at, kLineLength);
  }
  return wrapped;
}

Expected<std::string> base64Decode(std::string_view text, Base64Decoding mode) {
  // White space is not skipped here, so text wrapped with Crlf64 needs the other mode.
  if (mode == Base64Decoding::Strict) return decodeStandard(std::string(text), Padding::Required);
  std::string compact;
  compact.reserve(text.size());
  std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
               [](char c) { return !isWhiteSpace(c); });
  return decodeStandard(std::move(compact), Padding::Optional);
}

std::string base64UrlEncode(std::string_view bytes) {
  std::string text = base64Encode(bytes);
  text.erase(text.find_last_not_of('=') + 1);
  std::replace(text.begin(), text.end(), '+', '-');
  std::replace(text.begin(), text.end(), '/', '_');
  return text;
}

Expected<std::string> base64UrlDecode(std::string_view text) {
  std::string standard(text);
  for (char& c : standard) {
    // Must come before the translation, after which a foreign '+' would look the same as a
    // converted '-'.
    if (c == '+' || c == '/') return notBase64("standard-alphabet character in URL-safe text");
    if (c == '-') c = '+';
    if (c == '_') c = '/';
  }
  return decodeStandard(std::move(standard), Padding::Optional);
}

}  // namespace platform
