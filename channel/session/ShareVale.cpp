/*
 * Reads and writes the session's values against the user defaults, the keychain and the bundle's
 * property lists. Plain values go through storedText, storeText and storeObject, the last two
 * flushing after each write; the password and the login token go through secret and storeSecret,
 * which both run migrateSecret first, so even a getter may write. Configuration lookups end in
 * textMember and fill a member cache on the first hit. A getter and its setter meet through the
 * same key constant.
 */
#include "channel/session/ShareVale.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "channel/session/VLKeyChain.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/log/Log.h"
#include "platform/values/TextOf.h"

namespace channel {
namespace {

// Changing one of these strings cuts installed apps off from the value they already stored under
// it. VL_pwd and VL_loginToken serve twice, as the old user-defaults key and as the name of the
// keychain item.
constexpr const char* kLoginStyle = "VL_LoginStyle";
constexpr const char* kUserName = "VL_username";
constexpr const char* kPassWord = "VL_pwd";
constexpr const char* kSid = "VL_sid";
constexpr const char* kIsRz = "VL_isRz";
constexpr const char* kSubUserName = "VL_subUserName";
constexpr const char* kNoticeId = "VL_noticeId";
constexpr const char* kLoginToken = "VL_loginToken";
constexpr const char* kIsNotAutoLogin = "VL_isNotAutoLogin";
constexpr const char* kPtbValue = "VL_ptbValue";
constexpr const char* kSuHomeCount = "VL_suHomeCount";
constexpr const char* kSuGiftCount = "VL_suGiftCount";
constexpr const char* kSuCouponCount = "VL_suCouponCount";

platform::UserDefaults& defaults() {
  return platform::UserDefaults::standardUserDefaults();
}

// A stored text: a text as it is, a number as its text; nothing otherwise.
ShareVale::Text storedText(const char* key) {
  return defaults().stringForKey(key);
}

// An absent value removes the key, while an empty text is stored as a value.
void storeText(const char* key, const ShareVale::Text& value) {
  if (value)
    defaults().setString(*value, key);
  else
    defaults().removeObjectForKey(key);
  defaults().synchronize();
}

void storeObject(const char* key, const platform::Json& value) {
  defaults().setObject(value, key);
  defaults().synchronize();
}

// A secret an older version kept in the user defaults moves to its keychain
// item (unless the item already holds a newer one) and leaves the defaults;
// it stays there only when the keychain cannot take it.
void migrateSecret(const char* key) {
  if (defaults().objectForKey(key).is_null()) return;
  const auto stored = defaults().stringForKey(key);
  // Evaluated left to right: with an old text in the defaults and a readable item, the save is
  // skipped and the item survives; with no readable item the old text is saved, and a failed save
  // returns before the removal below, so the next use tries again. An entry with no text form is
  // dropped without being saved.
  if (stored && !VLKeyChain::load(key) && !VLKeyChain::save(key, *stored)) return;
  defaults().removeObjectForKey(key);
  defaults().synchronize();
  platform::log::info("channel: moved {} from the user defaults to the keychain", key);
}

ShareVale::Text secret(const char* key) {
  migrateSecret(key);
  return VLKeyChain::load(key);
}

void storeSecret(const char* key, const ShareVale::Text& value) {
  // Migrating first matters for a removal: deleting just the keychain item would leave an old copy
  // in the defaults, and the next secret call would move it back.
  migrateSecret(key);
  if (value)
    VLKeyChain::save(key, *value);
  else
    VLKeyChain::deleteKeyData(key);
}

// A configuration value taken as its text; nothing when absent or empty.
ShareVale::Text textMember(const platform::Json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  const auto it = object.find(key);
  // Null, objects and arrays count as absent; numbers and booleans go on to textOf.
  if (it == object.end() || it->is_null() || it->is_structured()) return std::nullopt;
  return platform::textOf(*it);
}

// The first entry of the bundle's channel folder ("" when there is none);
// entries are taken in name order so the answer does not depend on the
// file system.
std::string channelFolderEntry() {
  const auto folder = platform::Bundle::mainBundle().bundlePath() / "VLAppInfo" / "Channel";
  std::error_code error;
  // The error_code overload turns a missing or unreadable folder into an empty answer instead of
  // an exception.
  if (!std::filesystem::is_directory(folder, error)) return {};
  std::vector<std::string> entries;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error))
    entries.push_back(std::filesystem::relative(it->path(), folder, error).generic_string());
  if (entries.empty()) return {};
  // The walk is recursive, so paths like "a/x.txt" compete too, but their folder "a" sorts before
  // them. The comparison is by byte: "B" comes before "a".
  return *std::min_element(entries.begin(), entries.end());
}

}  // namespace

ShareVale& ShareVale::sharedInstance() {
  // The constructor is private, so std::make_shared could not call it; a lambda inside the member
  // function can.
  return platform::ApplicationContext::current().service<ShareVale>(
      [] { return std::shared_ptr<ShareVale>(new ShareVale()); });
}

ShareVale::ShareVale() = default;
ShareVale::~ShareVale() = default;

std::optional<platform::Json> ShareVale::getVLPlist() {
  auto plist = platform::Bundle::mainBundle().propertyListResource("VL");
  if (!plist.has_value() || !plist->is_object()) return std::nullopt;
  return std::move(plist).value();
}

std::uint64_t ShareVale::loginStyle() const {
  const auto value = defaults().integerForKey(kLoginStyle);
  // A negative stored number becomes 0; the bare cast would turn -1 into 18446744073709551615.
  return value < 0 ? 0 : static_cast<std::uint64_t>(value);
}
void ShareVale::setLoginStyle(std::uint64_t style) {
  defaults().setInteger(static_cast<std::int64_t>(style), kLoginStyle);
  defaults().synchronize();
}

ShareVale::Text ShareVale::userName() const {
  return storedText(kUserName);
}
void ShareVale::setUserName(const Text& name) {
  storeText(kUserName, name);
}

ShareVale::Text ShareVale::passWord() const {
  return secret(kPassWord);
}
void ShareVale::setPassWord(const Text& password) {
  storeSecret(kPassWord, password);
}

ShareVale::Text ShareVale::sid() const {
  return storedText(kSid);
}
void ShareVale::setSid(const Text& sid) {
  storeText(kSid, sid);
}

platform::Json ShareVale::isRz() const {
  return defaults().objectForKey(kIsRz);
}
void ShareVale::setIsRz(const platform::Json& state) {
  storeObject(kIsRz, state);
}

ShareVale::Text ShareVale::subUserName() const {
  return storedText(kSubUserName);
}
void ShareVale::setSubUserName(const Text& name) {
  storeText(kSubUserName, name);
}

ShareVale::Text ShareVale::noticeId() const {
  return storedText(kNoticeId);
}
void ShareVale::setNoticeId(const Text& id) {
  storeText(kNoticeId, id);
}

ShareVale::Text ShareVale::loginToken() const {
  return secret(kLoginToken);
}
void ShareVale::setLoginToken(const Text& token) {
  storeSecret(kLoginToken, token);
}

bool ShareVale::isNotAutoLogin() const {
  return defaults().boolForKey(kIsNotAutoLogin);
}
void ShareVale::setIsNotAutoLogin(bool value) {
  defaults().setBool(value, kIsNotAutoLogin);
  defaults().synchronize();
}

platform::Json ShareVale::ptbValue() const {
  return defaults().objectForKey(kPtbValue);
}
void ShareVale::setPtbValue(const platform::Json& value) {
  storeObject(kPtbValue, value);
}

std::int64_t ShareVale::suHomeCount() const {
  return defaults().integerForKey(kSuHomeCount);
}
void ShareVale::setSuHomeCount(std::int64_t count) {
  defaults().setInteger(count, kSuHomeCount);
  defaults().synchronize();
}
std::int64_t ShareVale::suGiftCount() const {
  return defaults().integerForKey(kSuGiftCount);
}
void ShareVale::setSuGiftCount(std::int64_t count) {
  defaults().setInteger(count, kSuGiftCount);
  defaults().synchronize();
}
std::int64_t ShareVale::suCouponCount() const {
  return defaults().integerForKey(kSuCouponCount);
}
void ShareVale::setSuCouponCount(std::int64_t count) {
  defaults().setInteger(count, kSuCouponCount);
  defaults().synchronize();
}

ShareVale::Text ShareVale::configuration(const char* key, Text& cache) {
  if (!cache) {
    if (const auto plist = getVLPlist()) cache = textMember(*plist, key);
  }
  return cache;
}

ShareVale::Text ShareVale::appID() {
  return configuration("VORLIN_APPID", appID_);
}
ShareVale::Text ShareVale::gameID() {
  return configuration("VORLIN_GAMEID", gameID_);
}
ShareVale::Text ShareVale::appKey() {
  return configuration("VORLIN_APPKEY", appKey_);
}

ShareVale::Text ShareVale::chanelid() {
  if (chanelid_) return chanelid_;
  if (std::string entry = channelFolderEntry(); !entry.empty()) {
    chanelid_ = std::move(entry);
    return chanelid_;
  }
  const platform::Json info = platform::Bundle::mainBundle().infoDictionary();
  // Unlike VORLIN_AGENT below, an empty channel is passed over and the lookup goes on.
  if (auto channel = textMember(info, "channel"); channel && !channel->empty()) {
    chanelid_ = std::move(channel);
    return chanelid_;
  }
  if (const auto plist = getVLPlist()) {
    if (auto agent = textMember(*plist, "VORLIN_AGENT")) {
      // Just spaces and line feeds go, wherever they stand: " 12 3\n" becomes "123", while a tab
      // or carriage return stays. The result is cached even if nothing is left of it.
      std::erase_if(*agent, [](char c) { return c == ' ' || c == '\n'; });
      chanelid_ = std::move(agent);
    }
  }
  return chanelid_;
}

std::string ShareVale::version() {
  // The operating system's version, not the app's.
  if (!version_) version_ = platform::DeviceInfo::current().systemVersion();
  return *version_;
}

std::string ShareVale::idfaStr() {
  // Whichever identifier the first call picks stays for the life of the object, so a tracking
  // permission given or withdrawn later does not change the value during this run.
  if (!idfaStr_) {
    auto& device = platform::DeviceInfo::current();
    idfaStr_ =
        device.trackingAuthorizationStatus() == platform::TrackingAuthorizationStatus::authorized
            ? device.advertisingIdentifier()
            : createUUID();
  }
  return *idfaStr_;
}

}  // namespace channel
