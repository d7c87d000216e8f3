/*
 * Sends the channel's account requests and keeps the list of accounts used on this device. A
 * request fills its parameters from its arguments, the shared session or both, posts them, and
 * reads the answer by comparing one status key with an integer. Logins store what they keep from a
 * reply in the session before calling back, so the success callback already sees the new values.
 * Parameter letters and status keys differ from request to request and must not be carried over
 * from one to another.
 */
#include "channel/api/VLLoginAPI.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "channel/api/FailureTexts.h"
#include "channel/api/ReplyReading.h"
#include "channel/api/RequestContext.h"
#include "channel/api/RequestParameters.h"
#include "channel/models/LoginResponses.h"
#include "channel/session/ShareVale.h"
#include "channel/session/VLKeyChain.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/KVDTevNetTool.h"
#include "channel/wire/NetWorkManager.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/log/Log.h"
#include "platform/values/JsonText.h"

namespace channel {
namespace {

using platform::Json;

// localAccounts reads under this key and userLoginInfoWriteToLocal writes under it; changing it
// would leave stored lists unread.
constexpr const char* kAccountsKey = "VL_accounts";

using requests::failWith;
using requests::liveAdvertisingId;
using requests::session;

// The common way out for the requests here except getSdkCodeWithNumber, which posts through
// KVDTevNetTool.
void postEncoded(std::string_view path, const RequestParameters& parameters,
                 NetWorkManager::Success success, NetWorkManager::Failure failure) {
  NetWorkManager::sharedInstance().PostCouponURL(std::string(path), parameters.json(),
                                                 std::move(success), std::move(failure));
}

// The common login answer of the account, phone-code and token logins.
void answerLogin(const Json& reply, const VLLoginAPI::LoginSuccess& success,
                 const VLLoginAPI::LoginFailure& failed) {
  // A missing "z" counts as 0 and so as a refusal. The refusal passes message and code on as they
  // came: {"z": 3, "x": "no"} gives failed("no", 3), and a key the reply lacks arrives as null.
  if (reply::status(reply, "z") == 1) {
    if (success) success(LoginResult::responseWithDic(reply));
  } else if (failed) {
    failed(reply::value(reply, "x"), reply::value(reply, "z"));
  }
}

// A login's transport failure: `text` with the request-failed code.
NetWorkManager::Failure loginFailWith(VLLoginAPI::LoginFailure failed, const char* text) {
  // The code goes out as the text "501", while a refusal's code keeps whatever JSON type the
  // server used, so a callback must accept both. `text` is held as a pointer and must be a
  // constant.
  return [failed = std::move(failed), text](const platform::HttpError&) {
    if (failed) failed(Json(text), Json(texts::kRequestFailedCode));
  };
}

// A reply whose "z" 1 carries Record, else the refusal under `messageKey`.
template <typename Record>
NetWorkManager::Success recordAnswer(std::function<void(std::shared_ptr<Record>)> success,
                                     VLLoginAPI::Failure failed, const char* messageKey) {
  // The refusal key varies by request: sign-up passes "d", the identity check "b". Both are
  // literals, which matters because the handler keeps only the pointer.
  return [success = std::move(success), failed = std::move(failed), messageKey](const Json& reply) {
    if (reply::status(reply, "z") == 1) {
      if (success) success(Record::responseWithDic(reply));
    } else if (failed) {
      failed(reply::value(reply, messageKey));
    }
  };
}

// The account form of the logins and the sign-up: the account ("z"), the
// password ("b", left out when absent), then the device, game, advertising
// id, channel and app.
RequestParameters accountForm(const std::optional<std::string>& account,
                              const std::optional<std::string>& password) {
  auto& s = session();
  RequestParameters p;
  // The session is read now, while the form is built; later changes to it do not reach a request
  // already prepared.
  p.set("z", account)
      .set("b", password)
      .set("c", s.phoneType())
      .set("d", s.gameID())
      .set("e", liveAdvertisingId())
      .set("f", s.chanelid())
      .set("x", s.appID());
  return p;
}

}  // namespace

void VLLoginAPI::LonginWithUsername(const std::string& username, const std::string& password,
                                    LoginSuccess success, LoginFailure failed) {
  postEncoded(
      paths::kLoginDologin, accountForm(username, password),
      [success, failed](const Json& reply) {
        // Stored before answerLogin so the success callback can read it. A successful reply
        // without "url" clears the address of an earlier login; a refusal leaves it alone.
        if (reply::status(reply, "z") == 1) session().iosWapBoxUrl = reply::text(reply, "url");
        answerLogin(reply, success, failed);
      },
      loginFailWith(failed, texts::kServerError));
}

void VLLoginAPI::doPhoneYzmLoginWithNumber(const std::string& number, const std::string& code,
                                           LoginSuccess success, LoginFailure failed) {
  // With no password the form has no "b" key at all; the phone number takes the account's place
  // under "z" and the code goes under "i".
  auto p = accountForm(number, std::nullopt);
  p.set("h", session().version()).set("i", code);
  postEncoded(
      paths::kLoginTelregister, p,
      [success, failed](const Json& reply) {
        if (reply::status(reply, "z") == 1) {
          // The token is kept for doNoPwdLoginWithSuccess, which sends it as "tk" on a later
          // login.
          session().setLoginToken(reply::text(reply, "tk"));
          session().iosWapBoxUrl = reply::text(reply, "url");
        }
        answerLogin(reply, success, failed);
      },
      loginFailWith(failed, texts::kServerError));
}

void VLLoginAPI::registerNewWithUsername(
    const std::string& username, const std::string& password,
    std::function<void(std::shared_ptr<RegisterResult>)> success, Failure failed) {
  auto p = accountForm(username, password);
  p.set("h", session().version());
  // `success` can be moved since one handler uses it, but `failed` goes to both handlers and must
  // stay intact until both have their copy.
  postEncoded(paths::kLoginRegister, p, recordAnswer(std::move(success), failed, "d"),
              failWith(failed, texts::kServerError));
}

void VLLoginAPI::getSdkCodeWithNumber(const std::string& number, const std::string& name,
                                      const std::string& type,
                                      std::function<void(std::shared_ptr<VLBaseResponse>)> success,
                                      Failure failed) {
  RequestParameters p;
  p.set("sj", number).set("username", name).set("type", type);
  KVDTevNetTool::sharedTool().PostWithURLString(
      std::string(paths::kSdkhomeYzm), p.json(),
      [success, failed](const Json& reply) {
        // This reply has its status under "a" and its refusal message under "b", not under the "z"
        // and "x" of the logins.
        if (reply::status(reply, "a") == 1) {
          // The response is made here and carries a fixed text; nothing from the server's reply
          // reaches the success callback.
          auto response = std::make_shared<VLBaseResponse>();
          response->mesage = texts::kCodeSent;
          if (success) success(std::move(response));
        } else if (failed) {
          failed(reply::value(reply, "b"));
        }
      },
      failWith(failed, texts::kServerError));
}

void VLLoginAPI::postRealNameToServerWithRealName(
    const std::string& realName, const std::string& userNumber,
    std::function<void(std::shared_ptr<rzResult>)> success, Failure failed) {
  auto& s = session();
  RequestParameters p;
  // The arguments go in the other way round from the signature: `userNumber` under "id",
  // `realName` under "r".
  p.set("id", userNumber).set("r", realName).set("i", s.userName()).set("g", s.gameID());
  postEncoded(paths::kLoginIdcheck, p, recordAnswer(std::move(success), failed, "b"),
              failWith(failed, texts::kServerError));
}

void VLLoginAPI::GetNoticeWithSuccess(std::function<void(std::shared_ptr<GetNotice>)> success,
                                      LoginFailure failed) {
  auto& s = session();
  RequestParameters p;
  p.set("z", s.userName()).set("b", s.chanelid()).set("c", s.gameID());
  postEncoded(
      paths::kSdkmsgGetmsg, p,
      [success, failed](const Json& reply) {
        if (reply::status(reply, "code") == 1) {
          if (success) success(GetNotice::responseWithDic(reply));
        } else if (failed) {
          // The message is a fixed text, with only the code taken from the reply; {"code": 0}
          // gives the refusal text and 0.
          failed(Json(texts::kNoticeRefused), reply::value(reply, "code"));
        }
      },
      loginFailWith(failed, texts::kServerError));
}

void VLLoginAPI::LonginOutSendToService() {
  auto& s = session();
  RequestParameters p;
  // The letters are shifted against accountForm: the game id is "c" here and "d" there, the
  // channel "e" here and "f" there.
  p.set("z", s.userName())
      .set("b", s.phoneType())
      .set("c", s.gameID())
      .set("d", liveAdvertisingId())
      .set("e", s.chanelid())
      .set("f", s.appID())
      .set("h", s.version());
  postEncoded(
      paths::kLoginLogout, p, [](const Json&) { session().setUserName(std::string()); },
      [](const platform::HttpError&) {});
}

void VLLoginAPI::SetRoleInfoWithInfoDic(const platform::Json& info, std::function<void()> success,
                                        Failure failed) {
  auto& s = session();
  RequestParameters p;
  // setValue keeps the JSON type the caller used, so a roleLevel of 12 stays a number and "12"
  // stays a text. Keys that are missing or null in `info` are left out of the form.
  p.set("z", s.userName())
      .set("b", s.gameID())
      .setValue("c", reply::value(info, "roleId"))
      .setValue("d", reply::value(info, "roleName"))
      .setValue("e", reply::value(info, "roleLevel"))
      .setValue("f", reply::value(info, "zoneId"))
      .setValue("x", reply::value(info, "zoneName"))
      .setValue("h", reply::value(info, "ext"))
      .set("i", s.appID())
      .set("xh", s.subUserName());
  postEncoded(
      paths::kUserSetRole, p,
      [success, failed](const Json& reply) {
        if (reply::status(reply, "code") == 1) {
          if (success) success();
        } else if (failed) {
          // The server's own message and code are not passed on; a refusal reaches the caller as
          // one fixed text.
          failed(Json(texts::kRoleRefused));
        }
      },
      failWith(failed, texts::kServerError));
}

void VLLoginAPI::doUploadUserOlineTimeBlock(
    std::function<void(const platform::Json& message)> block) {
  auto& s = session();
  RequestParameters p;
  p.set("n", s.userName()).set("g", s.gameID());
  postEncoded(
      paths::kLoginSetTime, p,
      [block](const Json& reply) {
        // Only status -2 is reported, with the message under "b": {"z": -2, "b": "m"} calls
        // block("m"). Other replies and transport failures are silent, so the caller cannot take
        // silence as success.
        if (reply::status(reply, "z") == -2 && block) block(reply::value(reply, "b"));
      },
      [](const platform::HttpError&) {});
}

void VLLoginAPI::doNoPwdLoginWithSuccess(LoginSuccess success, LoginFailure failed) {
  // The password is empty but present, so "b" stays in the form, where std::nullopt would leave it
  // out.
  auto p = accountForm(session().userName(), std::string());
  p.set("tk", session().loginToken());
  postEncoded(
      paths::kLoginAutoLogin, p,
      [success, failed](const Json& reply) {
        // Each successful login replaces the token with the one from the reply, ready for the
        // next; a refusal leaves the stored one in place.
        if (reply::status(reply, "z") == 1) session().setLoginToken(reply::text(reply, "tk"));
        answerLogin(reply, success, failed);
      },
      loginFailWith(failed, texts::kCannotConnect));
}

platform::Json VLLoginAPI::localAccounts() {
  const auto stored = VLKeyChain::load(kAccountsKey);
  // Nothing stored, unreadable text and JSON that is not an array all give an empty array, so
  // callers can loop over the result without a check.
  if (!stored) return Json::array();
  auto list = platform::parseJson(*stored);
  if (!list.has_value() || !list->is_array()) return Json::array();
  return std::move(list).value();
}

// Moves the account to the end of the list with its newest password: writing "a" with "3" to
// [["a","1"],["b","2"]] gives [["b","2"],["a","3"]]. The last row is therefore the latest login
// written.
void VLLoginAPI::userLoginInfoWriteToLocal(const LoginResult& result) {
  Json accounts = localAccounts();
  for (auto it = accounts.begin(); it != accounts.end(); ++it) {
    // The type and size checks come first because stored rows may have another shape, and element
    // 0 can be read only from a non-empty array.
    if (it->is_array() && !it->empty() && (*it)[0] == result.userName) {
      accounts.erase(it);
      // erase invalidates `it`, so the loop must end here. One removal is enough, as each write
      // takes out the old row before adding a new one.
      break;
    }
  }
  // The user name must stay at position 0, where the search above looks for it.
  accounts.push_back(Json::array({*result.userName, *result.urserPwd}));
  // The whole list is written back each time. A failed save is only logged, so the caller does not
  // learn of it.
  if (!VLKeyChain::save(kAccountsKey, platform::dumpJson(accounts)))
    platform::log::warn("channel: the account history was not stored");
}

}  // namespace channel
