#ifndef DEVSERVER_LIB_PROTOCOLREPLIES_H_
#define DEVSERVER_LIB_PROTOCOLREPLIES_H_
// The error answers the stand-ins give when a protocol layer refuses a
// request before the scenario is asked, shaped as the real servers shape
// them.
#include <string>

#include "devserver/lib/Scenario.h"
#include "platform/values/Json.h"

namespace devserver {

// The maker's servers' envelope {"code", "msg", "data": []}, HTTP status 200.
Reply makerEnvelope(int code, const std::string& msg);

// A wrong or missing sign.
inline constexpr int kSignErrorCode = 403;
inline constexpr const char* kSignErrorText = "签名错误";
// An encrypted body that does not decrypt to a JSON object.
inline constexpr int kBodyErrorCode = 400;
inline constexpr const char* kBodyErrorText = "参数解析失败";

Reply signErrorReply();
Reply bodyErrorReply();

// The channel server's refusal, readable whichever status and message key a
// request looks at: "z", "a" and "code" 0; "b", "x" and "msg" the text.
platform::Json channelRefusal(const std::string& msg);

}  // namespace devserver

#endif  // DEVSERVER_LIB_PROTOCOLREPLIES_H_
