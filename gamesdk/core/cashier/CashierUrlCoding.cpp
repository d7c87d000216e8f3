/*
 * Offers whole-value percent coding through the platform's coder, and a byte-by-byte escape of its
 * own for addresses already put together.
 */
#include "gamesdk/core/cashier/CashierUrlCoding.h"

#include "platform/net/PercentEncoding.h"

namespace gamesdk {
namespace {

bool isLegalInUrl(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  // "%" is in the list, so an existing %20 stays as it is and does not become %2520.
  constexpr std::string_view kLegal = "-._~!*'();:@&=+$,/?%#[]";
  return kLegal.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string cashierUrlEncoded(std::string_view text) {
  return platform::percentEncode(text, platform::UrlCharacters::Unreserved);
}

std::string cashierUrlDecoded(std::string_view text) {
  return platform::percentDecode(text, platform::PlusSign::Literal);
}

std::string escapeIllegalUrlCharacters(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Unsigned, so that a byte from 0x80 up gives a digit index of 8 to 15 below, not a negative
    // one.
    const auto c = static_cast<unsigned char>(ch);
    if (isLegalInUrl(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

}  // namespace gamesdk
