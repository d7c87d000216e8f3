/*
 * Forwards each channel operation to one replaceable implementation held in a context slot. An
 * operation asserts the main thread, fetches the implementation through current(), and calls the
 * method of the same name if there is one. The shared pointer fetched that way lives until the
 * forwarded call returns, so replacing the implementation during a call does not destroy the
 * object in use. Results and callbacks come from the implementation; nothing is kept here besides
 * the slot.
 */
#include "channel/VorlinSDK.h"

#include <utility>

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ContextSlot.h"
#include "platform/log/Log.h"

namespace channel {
namespace {

// Declared but never defined: it serves only as a template argument that makes this slot's type
// distinct from another slot holding the same pointer type.
struct InstalledTag;
using Installed = platform::ContextSlot<std::shared_ptr<VorlinSDKImplementation>, InstalledTag>;

// The implementation in force, or nothing (logged with the operation's name).
std::shared_ptr<VorlinSDKImplementation> current(const char* operation) {
  // Null here means nothing is installed, so callers must test the result before using it.
  auto implementation = VorlinSDK::implementation();
  if (!implementation)
    platform::log::warn("VorlinSDK: {} dropped, no channel installed", operation);
  return implementation;
}

}  // namespace

void VorlinSDK::installImplementation(std::shared_ptr<VorlinSDKImplementation> implementation) {
  // Replaces what was there. An operation already running keeps the old implementation alive
  // through its own shared pointer.
  Installed::set(std::move(implementation));
}

std::shared_ptr<VorlinSDKImplementation> VorlinSDK::implementation() {
  return Installed::get();
}

void VorlinSDK::didFinishLaunching() {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (auto channel = current("didFinishLaunching")) channel->didFinishLaunching();
}

void VorlinSDK::loadLoginViewResultSuccess(VorlinLoginSuccess success, VorlinLoginFailure failed) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // The callbacks are moved, so the implementation becomes their owner. Without one they are
  // destroyed uncalled when this method returns, and a caller waiting for either gets no answer.
  if (auto channel = current("loadLoginViewResultSuccess"))
    channel->loadLoginViewResultSuccess(std::move(success), std::move(failed));
}

void VorlinSDK::loadToPayVCWithroleid(const ChannelOrder& order, VorlinPaySuccess success,
                                      VorlinPayFailure faild) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // The order is passed on by reference and is only sure to live for this call; an implementation
  // that finishes the payment later needs its own copy.
  if (auto channel = current("loadToPayVCWithroleid"))
    channel->loadToPayVCWithroleid(order, std::move(success), std::move(faild));
}

void VorlinSDK::SetUserInfoDataWithRoleId(const std::string& roleId, const std::string& roleName,
                                          const std::string& roleLevel, const std::string& zoneId,
                                          const std::string& zoneName, const std::string& attach,
                                          VorlinRoleResult block) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Six parameters of the same type go through by position, so their order must match the
  // interface; the compiler cannot notice a swap.
  if (auto channel = current("SetUserInfoDataWithRoleId"))
    channel->SetUserInfoDataWithRoleId(roleId, roleName, roleLevel, zoneId, zoneName, attach,
                                       std::move(block));
}

void VorlinSDK::LoginOut() {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (auto channel = current("LoginOut")) channel->LoginOut();
}

void VorlinSDK::handleOpenURL(platform::Application& application, const std::string& url) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (auto channel = current("handleOpenURL")) channel->handleOpenURL(application, url);
}

void VorlinSDK::openURL(platform::Application& application, const std::string& url,
                        const std::string& sourceApplication) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Both openURL overloads log the same operation name, so a dropped call does not show in the log
  // which of them was used.
  if (auto channel = current("openURL")) channel->openURL(application, url, sourceApplication);
}

void VorlinSDK::openURL(platform::Application& application, const std::string& url,
                        const platform::OpenURLOptions& options) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (auto channel = current("openURL")) channel->openURL(application, url, options);
}

platform::InterfaceOrientationMask VorlinSDK::supportedInterfaceOrientationsForWindow(
    platform::Application& application, platform::Window* window) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (auto channel = current("supportedInterfaceOrientationsForWindow"))
    return channel->supportedInterfaceOrientationsForWindow(application, window);
  // Reached only with no implementation installed; the query must return some mask, unlike the
  // other operations, which can simply do nothing.
  return platform::InterfaceOrientationMask::Landscape;
}

}  // namespace channel
