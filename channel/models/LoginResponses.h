#ifndef CHANNEL_MODELS_LOGINRESPONSES_H_
#define CHANNEL_MODELS_LOGINRESPONSES_H_
// Replies of the account requests: login, registration, real-name check,
// notice and logout.
#include <memory>
#include <string>

#include "channel/models/VLBaseResponse.h"
#include "platform/values/JsonBox.h"
#include "platform/values/RecordFields.h"

namespace channel {

// "login/dologin", "Login/telregister".
class LoginResult : public VLBaseResponse {
 public:
  platform::JsonBox userName;   // "b"
  platform::JsonBox urserPwd;   // "c"
  platform::JsonBox sign;       // "d"
  platform::JsonBox sinceTime;  // "e"
  platform::JsonBox sid;
  platform::JsonBox rz;
  platform::JsonBox isCancel;  // "ic"
  platform::JsonBox isck;
  bool isMustRZ = false;       // the boolean value of "frz"
  platform::JsonBox rzStatus;  // "nrz"
  platform::JsonBox lmitTime;  // "lmit"

  static constexpr auto fields() {
    return platform::recordFields(
        platform::field("z", &LoginResult::code), platform::field("b", &LoginResult::userName),
        platform::field("c", &LoginResult::urserPwd), platform::field("d", &LoginResult::sign),
        platform::field("e", &LoginResult::sinceTime), platform::field("x", &LoginResult::mesage),
        PLATFORM_FIELD(LoginResult, sid), PLATFORM_FIELD(LoginResult, rz),
        platform::field("ic", &LoginResult::isCancel), PLATFORM_FIELD(LoginResult, isck),
        platform::field("nrz", &LoginResult::rzStatus),
        platform::field("lmit", &LoginResult::lmitTime));
  }
  static std::shared_ptr<LoginResult> responseWithDic(const platform::Json& dic);
};

// "login/register"; sign and sinceTime are never filled.
class RegisterResult : public VLBaseResponse {
 public:
  platform::JsonBox userName;  // "b"
  platform::JsonBox userPwd;   // "c"
  platform::JsonBox sign;
  platform::JsonBox sinceTime;

  static constexpr auto fields() {
    return platform::recordFields(platform::field("z", &RegisterResult::code),
                                  platform::field("b", &RegisterResult::userName),
                                  platform::field("c", &RegisterResult::userPwd),
                                  platform::field("d", &RegisterResult::mesage));
  }
  static std::shared_ptr<RegisterResult> responseWithDic(const platform::Json& dic);
};

// "login/idcheck".
class rzResult : public VLBaseResponse {
 public:
  bool isMustRZ = false;       // the boolean value of "frz"
  platform::JsonBox rzStatus;  // "nrz"
  platform::JsonBox lmitTime;  // "lmit"

  static constexpr auto fields() {
    return platform::recordFields(
        platform::field("z", &rzResult::code), platform::field("b", &rzResult::mesage),
        platform::field("nrz", &rzResult::rzStatus), platform::field("lmit", &rzResult::lmitTime));
  }
  static std::shared_ptr<rzResult> responseWithDic(const platform::Json& dic);
};

// "Sdkmsg/getmsg".
class GetNotice : public VLBaseResponse {
 public:
  platform::JsonBox content;   // "content" in "data"
  std::string status;          // "status" in "data" taken as its text ("(null)" when absent)
  platform::JsonBox noticeId;  // "id" in "data"

  // code "code", mesage "msg".
  static std::shared_ptr<GetNotice> responseWithDic(const platform::Json& dic);
};

// No request builds it.
class LoginOut : public VLBaseResponse {
 public:
  static constexpr auto fields() {
    return platform::recordFields(platform::field("z", &LoginOut::code),
                                  platform::field("b", &LoginOut::mesage));
  }
  static std::shared_ptr<LoginOut> responseWithDic(const platform::Json& dic);
};

}  // namespace channel

#endif  // CHANNEL_MODELS_LOGINRESPONSES_H_
