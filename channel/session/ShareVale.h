#ifndef CHANNEL_SESSION_SHAREVALE_H_
#define CHANNEL_SESSION_SHAREVALE_H_
// The channel session: configuration from "VL.plist" in the main bundle,
// the channel id, device values sent with every request, the logged-in
// account kept across launches, and values that live while the process
// runs. A process-wide singleton of the application context, used on the
// main queue.
//
// Stored values are read afresh at every get and written through at every
// set (nothing is cached): the "VL_" keys of the user defaults, except the
// password and the phone-login token, which live in keychain items named
// after their keys ("VL_pwd", "VL_loginToken"); a value an older version
// left in the user defaults is moved to the keychain at first use and
// deleted there. Setting nothing removes a value.
//
// Configuration values are cached once found (a missing one is looked up
// again at the next call); device values are computed once.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"

namespace channel {

class ShareVale {
 public:
  using Text = std::optional<std::string>;

  static ShareVale& sharedInstance();

  // The whole "VL.plist" of the main bundle, or nothing when it is missing
  // or unreadable.
  static std::optional<platform::Json> getVLPlist();

  // Stored values.
  std::uint64_t loginStyle() const;  // "VL_LoginStyle"; 0 when absent
  void setLoginStyle(std::uint64_t style);
  Text userName() const;  // "VL_username"
  void setUserName(const Text& name);
  Text passWord() const;  // keychain "VL_pwd"
  void setPassWord(const Text& password);
  Text sid() const;  // "VL_sid"
  void setSid(const Text& sid);
  platform::Json isRz() const;  // "VL_isRz", as the login reply gave it; null when absent
  void setIsRz(const platform::Json& state);
  Text subUserName() const;  // "VL_subUserName"
  void setSubUserName(const Text& name);
  Text noticeId() const;  // "VL_noticeId"
  void setNoticeId(const Text& id);
  Text loginToken() const;  // keychain "VL_loginToken"
  void setLoginToken(const Text& token);
  bool isNotAutoLogin() const;  // "VL_isNotAutoLogin"; false when absent
  void setIsNotAutoLogin(bool value);
  platform::Json ptbValue() const;  // "VL_ptbValue"
  void setPtbValue(const platform::Json& value);
  std::int64_t suHomeCount() const;  // "VL_suHomeCount"
  void setSuHomeCount(std::int64_t count);
  std::int64_t suGiftCount() const;  // "VL_suGiftCount"
  void setSuGiftCount(std::int64_t count);
  std::int64_t suCouponCount() const;  // "VL_suCouponCount"
  void setSuCouponCount(std::int64_t count);

  // Configuration.
  Text appID();   // "VORLIN_APPID"
  Text gameID();  // "VORLIN_GAMEID"
  Text appKey();  // "VORLIN_APPKEY"
  // The first entry of the bundle folder "VLAppInfo/Channel", else a
  // non-empty Info.plist "channel", else "VORLIN_AGENT" without spaces and
  // line feeds.
  Text chanelid();

  // Device values.
  std::string phoneType() const { return "3"; }
  std::string version();
  // The advertising identifier while tracking is authorised, else the
  // keychain device UUID (createUUID).
  std::string idfaStr();

  // Memory-only values.
  bool isHideSuspend = false;
  Text iosWapBoxUrl;
  platform::JsonBox xiaohao_id;
  Text xiaohao_nickName;
  Text userID;
  Text productName;
  Text productDesc;

  ShareVale(const ShareVale&) = delete;
  ShareVale& operator=(const ShareVale&) = delete;
  ~ShareVale();

 private:
  ShareVale();
  Text configuration(const char* key, Text& cache);

  Text appID_;
  Text gameID_;
  Text appKey_;
  Text chanelid_;
  Text version_;
  Text idfaStr_;
};

}  // namespace channel

#endif  // CHANNEL_SESSION_SHAREVALE_H_
