/*
 * Hands orders to the wallet app by opening a URL and turns the wallet's return URL into a result
 * dictionary. The two halves are joined by no stored state: payOrder forgets its completion block
 * once the hand-off has opened, so the application must pass a block again to
 * processOrderWithPaymentResult when the return URL arrives. handOffAddress builds the outgoing
 * query, readReturnQuery takes the incoming one apart.
 */
#include "channel/alipay/AlipaySDK.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/URLOpener.h"
#include "platform/log/Log.h"
#include "platform/net/PercentEncoding.h"

namespace alipay {

namespace {

platform::Json readReturnQuery(const std::string& url) {
  platform::Json fields = platform::Json::object();
  const auto question = url.find('?');
  if (question == std::string::npos) return fields;
  std::string query = url.substr(question + 1);
  // A fragment is not part of the query; left in, it would be glued to the last value.
  if (const auto hash = query.find('#'); hash != std::string::npos) query.resize(hash);
  std::size_t start = 0;
  // `<=` lets an empty query or a trailing "&" take one more pass with an empty pair, which is
  // skipped. The last pass sets `start` to size + 1 and ends the loop.
  while (start <= query.size()) {
    auto end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(start, end - start);
    const auto equals = pair.find('=');
    if (!pair.empty()) {
      // Without "=", `equals` is npos and substr takes the whole pair as the key.
      const std::string key = platform::percentDecode(pair.substr(0, equals));
      const std::string value = equals == std::string::npos
                                    ? std::string()
                                    : platform::percentDecode(pair.substr(equals + 1));
      fields[key] = value;
    }
    start = end + 1;
  }
  return fields;
}

}  // namespace

AlipaySDK& AlipaySDK::defaultService() {
  static AlipaySDK service;
  return service;
}

std::string AlipaySDK::handOffAddress(const std::string& orderStr, const std::string& fromScheme) {
  // Both values are encoded because the order text may itself contain "&" and "=", which would
  // otherwise split it into extra fields.
  return std::string(kWalletAddress) +
         "?fromAppUrlScheme=" + platform::encodeQueryValue(fromScheme) +
         "&orderStr=" + platform::encodeQueryValue(orderStr);
}

void AlipaySDK::payOrder(const std::string& orderStr, const std::string& fromScheme,
                         CompletionBlock completionBlock) {
  const bool opened = platform::URLOpener::shared().openURL(handOffAddress(orderStr, fromScheme));
  if (opened) return;
  platform::log::info("wallet: not installed, order not handed off");
  // The block runs before payOrder returns, and this dictionary has no "result" key, unlike the
  // one built from a return URL.
  if (completionBlock) {
    platform::Json result = platform::Json::object();
    result["resultStatus"] = "6002";
    result["memo"] = "未安装支付宝";
    completionBlock(result);
  }
}

void AlipaySDK::processOrderWithPaymentResult(const std::string& resultUrl,
                                              CompletionBlock completionBlock) {
  platform::Json fields = readReturnQuery(resultUrl);
  if (!fields.contains("resultStatus")) {
    platform::log::warn("wallet: return address without a result dropped");
    return;
  }
  platform::Json result = platform::Json::object();
  result["resultStatus"] = fields["resultStatus"];
  // Missing fields get a default text, so the block can read all three keys without checking.
  result["memo"] = fields.contains("memo") ? fields["memo"] : platform::Json("");
  result["result"] = fields.contains("result") ? fields["result"] : platform::Json("");
  if (completionBlock) completionBlock(result);
}

}  // namespace alipay
