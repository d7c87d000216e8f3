#ifndef CHANNEL_API_VLLOGINAPI_H_
#define CHANNEL_API_VLLOGINAPI_H_
// The channel's account requests: account and phone-code login,
// registration, SMS code, real-name check, login notice, logout, role and
// online-time reports, and the token login and account history that no
// road reaches. Each builds its dictionary from its arguments and the
// session (ShareVale.h) at the moment of the call, sends it through one
// transport, tests its own status key and answers through exactly one of
// its callbacks on the main queue (the logout and online-time reports may
// answer nothing).
//
// Messages and codes are handed on as the reply holds them (a text, a
// number, or null for a missing key or an undecodable reply). The caller
// binds its callbacks weakly (platform/dispatch/WeakBind.h). No log line
// holds a parameter.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/values/Json.h"

namespace channel {

class LoginResult;
class RegisterResult;
class rzResult;
class GetNotice;
class VLBaseResponse;

class VLLoginAPI {
 public:
  VLLoginAPI() = delete;

  // (message, code).
  using LoginFailure =
      std::function<void(const platform::Json& message, const platform::Json& code)>;
  using Failure = std::function<void(const platform::Json& message)>;
  using LoginSuccess = std::function<void(std::shared_ptr<LoginResult>)>;

  // "login/dologin". Success sets ShareVale::iosWapBoxUrl to the reply's
  // "url" first.
  static void LonginWithUsername(const std::string& username, const std::string& password,
                                 LoginSuccess success, LoginFailure failed);
  // "Login/telregister". Success stores the reply's "tk" as the login token
  // and its "url" as iosWapBoxUrl first.
  static void doPhoneYzmLoginWithNumber(const std::string& number, const std::string& code,
                                        LoginSuccess success, LoginFailure failed);
  // "login/register".
  static void registerNewWithUsername(const std::string& username, const std::string& password,
                                      std::function<void(std::shared_ptr<RegisterResult>)> success,
                                      Failure failed);
  // "Sdkhome/yzm" on the form transport.
  static void getSdkCodeWithNumber(const std::string& number, const std::string& name,
                                   const std::string& type,
                                   std::function<void(std::shared_ptr<VLBaseResponse>)> success,
                                   Failure failed);
  // "login/idcheck".
  static void postRealNameToServerWithRealName(
      const std::string& realName, const std::string& userNumber,
      std::function<void(std::shared_ptr<rzResult>)> success, Failure failed);
  // "Sdkmsg/getmsg". A refusal's message is "获取失败".
  static void GetNoticeWithSuccess(std::function<void(std::shared_ptr<GetNotice>)> success,
                                   LoginFailure failed);
  // "login/logout": any reply (even an undecodable one) empties the stored
  // user name; no reply keeps it.
  static void LonginOutSendToService();
  // "User/setRole" with the role dictionary's "roleId", "roleName",
  // "roleLevel", "zoneId", "zoneName" and "ext".
  static void SetRoleInfoWithInfoDic(const platform::Json& info, std::function<void()> success,
                                     Failure failed);
  // "login/setTime": the callback runs only when the player's time is used
  // up ("z" -2), with the reply's "b".
  static void doUploadUserOlineTimeBlock(std::function<void(const platform::Json& message)> block);

  // No road reaches these.
  // "Login/auto_login" with the stored login token.
  static void doNoPwdLoginWithSuccess(LoginSuccess success, LoginFailure failed);
  // The account history: [user name, password] pairs, the latest last, one
  // per user name. Kept in the keychain item "VL_accounts", never in the
  // user defaults, since it holds passwords.
  static void userLoginInfoWriteToLocal(const LoginResult& result);
  static platform::Json localAccounts();
};

}  // namespace channel

#endif  // CHANNEL_API_VLLOGINAPI_H_
