#ifndef CHANNEL_ALIPAY_ALIPAYSDK_H_
#define CHANNEL_ALIPAY_ALIPAYSDK_H_
// A stand-in of the wallet's closed client library: the two operations the
// channel uses. Paying an order hands it to the wallet app by opening
// "alipay://alipayclient/?<order>" through the URL opener (the test or the
// desktop shell sees the hand-off) and waits; the result comes back later as
// a return address "<scheme>://safepay/?resultStatus=...&memo=..." that the
// application hands to processOrderWithPaymentResult.
#include <functional>
#include <string>

#include "platform/values/Json.h"

namespace alipay {

class AlipaySDK {
 public:
  using CompletionBlock = std::function<void(const platform::Json& resultDic)>;

  static constexpr const char* kWalletAddress = "alipay://alipayclient/";

  static AlipaySDK& defaultService();

  // Hands the order text to the wallet app with the scheme it returns
  // through. `completionBlock` runs only when the wallet is not installed
  // (a result of status "6002" and memo "未安装支付宝").
  void payOrder(const std::string& orderStr, const std::string& fromScheme,
                CompletionBlock completionBlock);
  // Reads "resultStatus" and "memo" (and "result") from the return
  // address's query into a dictionary and hands it to `completionBlock`.
  // An address without "resultStatus" gives nothing.
  void processOrderWithPaymentResult(const std::string& resultUrl, CompletionBlock completionBlock);

  // The hand-off address of an order (for tests and the shell).
  static std::string handOffAddress(const std::string& orderStr, const std::string& fromScheme);
};

}  // namespace alipay

#endif  // CHANNEL_ALIPAY_ALIPAYSDK_H_
