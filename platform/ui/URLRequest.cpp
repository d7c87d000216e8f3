/*
 * Looks up and replaces a request's header fields and takes its address apart. Reading and setting
 * a header share one case-blind comparison, so they agree on which fields match. Nothing is
 * cached: the host and port come from parsing the url text again on each call, while the scheme is
 * read straight from the text before the first colon.
 */
#include "platform/ui/URLRequest.h"

#include "platform/net/Url.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<Url> parsed(const std::string& text) {
  auto url = Url::parse(text);
  if (!url.has_value()) return std::nullopt;
  return std::move(url).value();
}

}  // namespace

std::optional<std::string> URLRequest::valueForHTTPHeaderField(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    // The first matching field wins when a name occurs more than once.
    if (sameName(key, name)) return value;
  }
  return std::nullopt;
}

void URLRequest::setValueForHTTPHeaderField(std::string_view name, std::string value) {
  // Erasing before appending leaves at most one field of this name, and moves a replaced field to
  // the end.
  std::erase_if(headers, [&](const auto& field) { return sameName(field.first, name); });
  if (!value.empty()) headers.emplace_back(std::string(name), std::move(value));
}

std::string URLRequest::scheme() const {
  // Schemes without an authority ("about:blank", "alipay:x") still have one.
  const auto colon = url.find(':');
  // No colon, or nothing before it (":x"), means no scheme.
  if (colon == std::string::npos || colon == 0) return {};
  std::string out = url.substr(0, colon);
  for (char c : out) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
  }
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

std::string URLRequest::host() const {
  const auto url_ = parsed(url);
  return url_ ? url_->host : std::string();
}

std::optional<std::uint16_t> URLRequest::port() const {
  const auto url_ = parsed(url);
  return url_ ? url_->port : std::nullopt;
}

}  // namespace platform
