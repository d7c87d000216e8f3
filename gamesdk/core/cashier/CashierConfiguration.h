#ifndef GAMESDK_CORE_CASHIER_CASHIERCONFIGURATION_H_
#define GAMESDK_CORE_CASHIER_CASHIERCONFIGURATION_H_
// Where the H5 cashier's pages and pictures live, read from the deployment's
// settings when a cashier is built:
//  - the SDK server's base address (the signed pay page, the order check)
//    and its host name (the WeChat return address and the Referer);
//  - WeChat Pay's H5 check page, on the payment-page host (PayPageBaseURL);
//  - the two pay-way marks, files on the SDK server's storage.
// No secret is kept here: the pay page's signing key is read when a page is
// signed.
#include <string>

namespace gamesdk {

struct CashierConfiguration {
  std::string sdkBaseUrl;
  // The SDK server's host name ("sdk.example.com", "127.0.0.1"), no port.
  std::string sdkHostName;
  // The check page's address without its query
  // (".../cgi-bin/mmpayweb-bin/checkmweb").
  std::string weChatCheckPage;
  std::string weChatImageUrl;
  std::string alipayImageUrl;

  static constexpr const char* kWeChatCheckPagePath = "/cgi-bin/mmpayweb-bin/checkmweb";
  static constexpr const char* kWeChatImagePath = "/images/cashier/wechat.png";
  static constexpr const char* kAlipayImagePath = "/images/cashier/alipay.png";

  // From the installed settings; a missing address leaves its members empty
  // (logged), and a cashier built so still opens and closes.
  static CashierConfiguration fromSettings();
  // The host name part of an absolute address; empty when it has none.
  static std::string hostNameOf(const std::string& address);
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_CASHIER_CASHIERCONFIGURATION_H_
