#ifndef GAMESDK_CORE_CASHIER_CASHIERPAYPAGE_H_
#define GAMESDK_CORE_CASHIER_CASHIERPAYPAGE_H_
// The SDK server's signed H5 pay page for one order and pay way:
//   BASE/pay/index?order_id=ID&pay_type=WAY&random=R&sign=S
// where S is the lower-case hex MD5 of ID, WAY, R and the SDK signing key
// run together. Each value is signed as it is and sent percent-encoded
// (UTF-8, every delimiter and space escaped), so the server decodes exactly
// what was signed; the base address loses its white space.
#include <string>
#include <string_view>

#include "platform/values/Expected.h"

namespace gamesdk {

enum class CashierPayWay {
  Alipay,  // pay_type "1"
  WeChat,  // pay_type "2"
};

// "1" or "2".
std::string payTypeOf(CashierPayWay way);

// With a given random text and key (tests sign with known ones).
std::string cashierPayPageAddress(std::string_view sdkBaseUrl, std::string_view orderId,
                                  CashierPayWay way, std::string_view random,
                                  std::string_view signingKey);

// With a fresh five-digit random and the deployment's SDK signing key; an
// error naming the setting when the key is missing.
platform::Expected<std::string> cashierPayPageAddress(std::string_view sdkBaseUrl,
                                                      std::string_view orderId, CashierPayWay way);

}  // namespace gamesdk

#endif  // GAMESDK_CORE_CASHIER_CASHIERPAYPAGE_H_
