/*
 * Flattens a JSON object into text fields for a request and makes an address fit to send.
 * parameterText encodes the fields that parameterFields returns, so both keep the same members in
 * the same order.
 */
#include "gamesdk/common/RequestParameters.h"

#include <nlohmann/json.hpp>

#include "platform/net/FormEncoding.h"
#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Characters a URL may carry as they are: unreserved, the delimiters and
// the sub-delimiters of RFC 3986. "%" is handled apart.
bool mayAppearInUrl(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=";
  return kAllowed.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

platform::HttpFields parameterFields(const platform::Json& parameters) {
  platform::HttpFields fields;
  if (!parameters.is_object()) return fields;
  for (const auto& [key, value] : parameters.items()) {
    fields.emplace_back(key, platform::textOf(value));
  }
  return fields;
}

std::string parameterText(const platform::Json& parameters) {
  return platform::formEncode(parameterFields(parameters));
}

std::string encodeUrlText(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  for (std::size_t i = 0; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    // The bound keeps both digits inside the text. In "a%20b c%" the escape "%20" is copied whole,
    // the blank becomes "%20" and the final "%" becomes "%25", giving "a%20b%20c%25".
    if (c == '%' && i + 2 < url.size() && isHexDigit(url[i + 1]) && isHexDigit(url[i + 2])) {
      out.append(url.substr(i, 3));  // an escape already made stays as it is
      // Skips the two digits just copied; the loop's own step passes the "%".
      i += 2;
    } else if (c != '%' && mayAppearInUrl(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

}  // namespace gamesdk
