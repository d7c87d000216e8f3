/*
 * Decides what the cashier's web page may do with a navigation: go on, be replaced by another
 * load, or be handed to a wallet app. The WeChat check page is tested first, on the decoded
 * address, and is loaded again with a return address on the SDK server's host. Otherwise the
 * scheme of the address as it arrived selects the WeChat or Alipay hand-off, and other addresses
 * keep the default decision.
 */
#include "gamesdk/core/cashier/CashierNavigationFilter.h"

#include "gamesdk/core/cashier/CashierConfiguration.h"
#include "gamesdk/core/cashier/CashierUrlCoding.h"

namespace gamesdk {
namespace {

constexpr double kCheckPageTimeoutSeconds = 30;
constexpr std::string_view kRedirectKey = "redirect_url";
constexpr std::string_view kAlipayClient = "alipay://alipayclient/?";

std::string replacingAll(std::string text, std::string_view from, std::string_view to) {
  // An empty search text would be found at the same position for ever, and the loop would not end.
  if (from.empty()) return text;
  std::string out;
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start);
    out += to;
    // The search goes on behind the match in the original text, so a replacement that contains the
    // searched text is not replaced again.
    start = at + from.size();
  }
  out.append(text, start);
  return out;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The address's scheme in lower case, or "" when it does not start with one
// (a letter, then letters, digits, "+", "-" or ".", then ":").
std::string schemeOf(std::string_view address) {
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0 || !isAsciiLetter(address.front())) return {};
  std::string scheme;
  for (const char c : address.substr(0, colon)) {
    const bool allowed =
        isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!allowed) return {};
    scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return scheme;
}

// Rule 1: the check page again, returning to the SDK server's host.
platform::URLRequest checkPageReturningHome(const std::string& decoded, const std::string& redirect,
                                            const platform::URLRequest& cancelled,
                                            const CashierConfiguration& configuration) {
  std::string address = decoded;
  if (contains(address, std::string(kRedirectKey) + "=")) address.erase(address.find(kRedirectKey));
  address += redirect;

  platform::URLRequest request(address, platform::URLRequestCachePolicy::UseProtocolCachePolicy,
                               kCheckPageTimeoutSeconds);
  request.headers = cancelled.headers;
  // Set after the headers are copied, because the copy would overwrite it.
  request.setValueForHTTPHeaderField("Referer", "https://" + configuration.sdkHostName);
  return request;
}

// Rule 3: the Alipay hand-off address.
std::string alipayHandOff(const std::string& address, const CashierConfiguration& configuration) {
  const std::string decoded = cashierUrlDecoded(address);
  if (!contains(decoded, "fromAppUrlScheme")) return address;
  // The client prefix is taken off before encoding and put back in front unencoded, so that only
  // the payload is escaped.
  std::string payload = replacingAll(decoded, kAlipayClient, "");
  payload = replacingAll(std::move(payload), "alipays", configuration.sdkHostName);
  return std::string(kAlipayClient) + cashierUrlEncoded(payload);
}

}  // namespace

CashierNavigationDecision decideCashierNavigation(const platform::URLRequest& request,
                                                  const CashierConfiguration& configuration) {
  using Policy = platform::NavigationActionPolicy;
  const std::string& address = request.url;
  const std::string decoded = cashierUrlDecoded(address);
  const std::string redirect = std::string(kRedirectKey) + "=" + configuration.sdkHostName;

  CashierNavigationDecision decision;
  // Every text starts with an empty one, so without the first test a missing check page would
  // match each navigation. The last test ends the cycle: the replacement load ends with the
  // redirect text and is let past this rule when it comes through here.
  if (!configuration.weChatCheckPage.empty() &&
      decoded.starts_with(configuration.weChatCheckPage) && !decoded.ends_with(redirect)) {
    decision.policy = Policy::Cancel;
    decision.load = checkPageReturningHome(decoded, redirect, request, configuration);
    return decision;
  }
  // Only an address of the wallet apps' own schemes is handed off; one that
  // merely names such an address (in a query, a script) stays in the page.
  const std::string scheme = schemeOf(address);
  if (scheme == "weixin") {
    decision.policy = Policy::Allow;
    decision.open = address;
  } else if (scheme == "alipay" || scheme == "alipays") {
    decision.policy = Policy::Cancel;
    decision.open = alipayHandOff(address, configuration);
  }
  return decision;
}

}  // namespace gamesdk
