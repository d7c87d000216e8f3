/*
 * Turns an order and a pay way into the signed address of the pay page. The five-argument form
 * signs and joins what it is given; the three-argument form looks up the key, draws a random text
 * and passes both to it.
 */
#include "gamesdk/core/cashier/CashierPayPage.h"

#include <algorithm>
#include <array>

#include "gamesdk/common/ServerAddress.h"
#include "gamesdk/common/SignedForm.h"
#include "gamesdk/core/ZRJHDaxDataFormat.h"
#include "gamesdk/core/cashier/CashierUrlCoding.h"
#include "platform/net/FormEncoding.h"

namespace gamesdk {
namespace {

bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string payTypeOf(CashierPayWay way) {
  // Any value other than WeChat gives "1".
  return way == CashierPayWay::WeChat ? "2" : "1";
}

std::string cashierPayPageAddress(std::string_view sdkBaseUrl, std::string_view orderId,
                                  CashierPayWay way, std::string_view random,
                                  std::string_view signingKey) {
  const std::string type = payTypeOf(way);
  // The same type text is signed here and sent in the query below, so the two cannot drift apart.
  const std::array<std::string, 2> signedValues{std::string(orderId), type};
  const std::string sign = signOf(signedValues, random, signingKey);

  // The deployment's address loses its white space; each value is
  // percent-encoded whole, so no id can add a field or start a fragment.
  std::string base(trimmed(sdkBaseUrl));
  std::erase(base, ' ');
  const platform::HttpFields query{{"order_id", std::string(orderId)},
                                   {"pay_type", type},
                                   {"random", std::string(random)},
                                   {"sign", sign}};
  // The query is added after the escape, as formEncode has already encoded it.
  return escapeIllegalUrlCharacters(joinUrl(base, "/pay/index")) + "?" +
         platform::formEncode(query);
}

platform::Expected<std::string> cashierPayPageAddress(std::string_view sdkBaseUrl,
                                                      std::string_view orderId, CashierPayWay way) {
  auto key = signingKeyFor(SigningServer::Sdk);
  // A missing key ends the call before a random text is drawn, and its error goes to the caller
  // unchanged.
  if (!key.has_value()) return platform::unexpected(std::move(key).error());
  return cashierPayPageAddress(sdkBaseUrl, orderId, way, ZRJHDaxDataFormat::ZRJHMD5GetRandomStr(),
                               *key);
}

}  // namespace gamesdk
