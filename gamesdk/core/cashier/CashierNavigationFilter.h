#ifndef GAMESDK_CORE_CASHIER_CASHIERNAVIGATIONFILTER_H_
#define GAMESDK_CORE_CASHIER_CASHIERNAVIGATIONFILTER_H_
// What the H5 cashier does with each navigation of its hidden pay page.
// Let u be the address with its percent escapes removed and R the text
// "redirect_url=" + the SDK server's host name:
//  1. WeChat Pay's check page not ending with R: cancelled, and loaded again
//     with R as its redirect_url (replacing one it had, or appended without
//     "&"), the cancelled request's headers, a 30-second time-out and the
//     Referer "https://" + the SDK server's host name.
//  2. An address whose scheme is "weixin": allowed, and handed to WeChat.
//  3. An address whose scheme is "alipay" or "alipays": cancelled and handed
//     to Alipay; one that names "fromAppUrlScheme" is rewritten first to
//     return to the SDK server's host (alipay://alipayclient/?<encoded>).
//  4. Anything else, including an address that merely holds a wallet
//     address in its query or script: allowed, never handed off.
// Schemes compare without case.
#include <optional>
#include <string>

#include "platform/ui/URLRequest.h"
#include "platform/ui/WebNavigation.h"

namespace gamesdk {

struct CashierConfiguration;

struct CashierNavigationDecision {
  platform::NavigationActionPolicy policy = platform::NavigationActionPolicy::Allow;
  // A request for the hidden page to load instead.
  std::optional<platform::URLRequest> load;
  // An address to hand to another application.
  std::optional<std::string> open;
};

CashierNavigationDecision decideCashierNavigation(const platform::URLRequest& request,
                                                  const CashierConfiguration& configuration);

}  // namespace gamesdk

#endif  // GAMESDK_CORE_CASHIER_CASHIERNAVIGATIONFILTER_H_
