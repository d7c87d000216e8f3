/*
 * Builds the refusal bodies: both error replies go through makerEnvelope and differ only in code
 * and text, while channelRefusal returns bare JSON rather than a Reply.
 */
#include "devserver/lib/ProtocolReplies.h"

#include <nlohmann/json.hpp>

namespace devserver {

Reply makerEnvelope(int code, const std::string& msg) {
  return Reply::json(
      platform::Json{{"code", code}, {"msg", msg}, {"data", platform::Json::array()}});
}

Reply signErrorReply() {
  return makerEnvelope(kSignErrorCode, kSignErrorText);
}

Reply bodyErrorReply() {
  return makerEnvelope(kBodyErrorCode, kBodyErrorText);
}

platform::Json channelRefusal(const std::string& msg) {
  return platform::Json{{"z", 0}, {"a", 0}, {"code", 0}, {"b", msg}, {"x", msg}, {"msg", msg}};
}

}  // namespace devserver
