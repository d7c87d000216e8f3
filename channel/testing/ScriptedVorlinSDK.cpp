/*
 * Plays the channel in tests by noting each facade call and letting the test decide its outcome.
 * An operation first passes through record and then stores its arguments; login and pay callbacks
 * wait in logins_ and pays_ until a succeed or fail method marks the entry answered and runs a
 * copy of the callback. Entries are never removed, so the index of a pay request stays valid.
 */
#include "channel/testing/ScriptedVorlinSDK.h"

#include <algorithm>
#include <utility>

#include "platform/ui/ApplicationDelegate.h"

namespace channel::testing {

void ScriptedVorlinSDK::didFinishLaunching() {
  record("didFinishLaunching");
}

void ScriptedVorlinSDK::loadLoginViewResultSuccess(VorlinLoginSuccess success,
                                                   VorlinLoginFailure failed) {
  record("loadLoginViewResultSuccess");
  logins_.push_back(LoginRequest{std::move(success), std::move(failed), false});
}

void ScriptedVorlinSDK::loadToPayVCWithroleid(const ChannelOrder& order, VorlinPaySuccess success,
                                              VorlinPayFailure faild) {
  record("loadToPayVCWithroleid");
  pays_.push_back(PayRequest{order, std::move(success), std::move(faild), false});
}

void ScriptedVorlinSDK::SetUserInfoDataWithRoleId(
    const std::string& roleId, const std::string& roleName, const std::string& roleLevel,
    const std::string& zoneId, const std::string& zoneName, const std::string& attach,
    VorlinRoleResult block) {
  record("SetUserInfoDataWithRoleId");
  roles_.push_back(RoleRequest{roleId, roleName, roleLevel, zoneId, zoneName, attach});
  // The code is noted even without a block, so roleAnswers() lines up with roleRequests() entry by
  // entry.
  roleAnswers_.push_back(roleAnswer_);
  if (block) block(roleAnswer_);
}

void ScriptedVorlinSDK::LoginOut() {
  record("LoginOut");
}

void ScriptedVorlinSDK::handleOpenURL(platform::Application&, const std::string& url) {
  record("handleOpenURL");
  urls_.push_back(url);
}

void ScriptedVorlinSDK::openURL(platform::Application&, const std::string& url,
                                const std::string&) {
  // Both openURL overloads record the same name, so callCount("openURL") adds them up.
  record("openURL");
  urls_.push_back(url);
}

void ScriptedVorlinSDK::openURL(platform::Application&, const std::string& url,
                                const platform::OpenURLOptions&) {
  record("openURL");
  urls_.push_back(url);
}

platform::InterfaceOrientationMask ScriptedVorlinSDK::supportedInterfaceOrientationsForWindow(
    platform::Application&, platform::Window*) {
  record("supportedInterfaceOrientationsForWindow");
  return mask_;
}

void ScriptedVorlinSDK::record(const char* name) {
  // The name is in calls_ before the observer runs, but the operation's request is not stored yet,
  // so an observer finds the request lists as they were before this call.
  calls_.push_back(name);
  if (observer_) observer_(name);
}

std::size_t ScriptedVorlinSDK::callCount(const std::string& name) const {
  return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), name));
}

// The pointer goes into the vector and is valid until the next login is pushed.
ScriptedVorlinSDK::LoginRequest* ScriptedVorlinSDK::nextLogin() {
  for (auto& login : logins_)
    if (!login.answered) return &login;
  return nullptr;
}

ScriptedVorlinSDK::PayRequest* ScriptedVorlinSDK::pendingPay(std::size_t index) {
  // With requests 0 and 1 open, answering 1 and then 0 works; a second answer to 0 gets null, as
  // does index 2.
  if (index >= pays_.size() || pays_[index].answered) return nullptr;
  return &pays_[index];
}

bool ScriptedVorlinSDK::succeedLogin(std::optional<std::string> loginTime,
                                     std::optional<std::string> userName,
                                     std::optional<std::string> sign,
                                     std::optional<std::string> realNameStatus) {
  LoginRequest* login = nextLogin();
  if (!login) return false;
  // Marked before the callback runs, so that an answer given from inside it goes to the next open
  // login and not to this one again.
  login->answered = true;
  // Copied first: the callback may start another login, which grows the list.
  auto success = login->success;
  if (success) success(loginTime, userName, sign, realNameStatus);
  return true;
}

bool ScriptedVorlinSDK::failLogin(long code, const std::string& message) {
  LoginRequest* login = nextLogin();
  if (!login) return false;
  login->answered = true;
  auto failed = login->failed;
  if (failed) failed(code, message);
  return true;
}

bool ScriptedVorlinSDK::succeedPay(std::size_t index, const std::string& message) {
  PayRequest* pay = pendingPay(index);
  if (!pay) return false;
  pay->answered = true;
  auto success = pay->success;
  // The amount is the order's own text, copied before the callback, which may start another
  // payment and move the elements of pays_.
  const std::string money = pay->order.money;
  if (success) success(message, money);
  return true;
}

bool ScriptedVorlinSDK::failPay(std::size_t index, long code, const std::string& message) {
  PayRequest* pay = pendingPay(index);
  if (!pay) return false;
  pay->answered = true;
  auto faild = pay->faild;
  const std::string money = pay->order.money;
  // The pay failure takes the message before the code, the reverse of the login failure.
  if (faild) faild(message, code, money);
  return true;
}

}  // namespace channel::testing
