#include "gamesdk/service/push/ZRPushClient.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "gamesdk/service/ZRJHTool.h"
#include "gamesdk/service/push/ForcedLogoutAlert.h"
#include "gamesdk/service/push/MessageBadge.h"
#include "gamesdk/service/push/PushFrameReading.h"
#include "gamesdk/service/push/PushFrames.h"
#include "gamesdk/service/push/ZRJHWebSocketUtility.h"
#include "gamesdk/service/records/ZRJHSuperMessageModel.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Queue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/log/Log.h"
#include "platform/log/LogFields.h"
#include "platform/values/RecordMapper.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

using platform::Json;

void showForcedLogoutLater(std::string text) {
  platform::mainQueue()->async([text = std::move(text)] { presentForcedLogoutAlert(text); });
}

// What is left of a frame's record once its reason for doing nothing, if
// any, is in the log. Any thread.
std::optional<PushFrameEffect> effectToApply(PushFrameRecord&& record) {
  if (!record.ignored.empty()) platform::log::info("push: {}", record.ignored);
  return std::move(record.effect);
}

// Main queue. `role`: the role the client was given, which the badge
// belongs to.
void applyPushFrame(PushFrameEffect effect, std::shared_ptr<const ZRJSuperRoleModel> role) {
  if (effect.alert) showForcedLogoutLater(std::move(*effect.alert));
  if (effect.showBadge)
    platform::mainQueue()->async([role = std::move(role)] {
      auto& badge = messageBadge();
      badge.show(1);
      badge.setUserInfo(role);
    });
  auto& tool = ZRJHTool::sharedInstance();
  if (effect.bookedGame) tool.queueBookedGame(std::move(effect.bookedGame));
  if (effect.giftItems) tool.queueCustomerServiceGift(std::move(*effect.giftItems));
}

}  // namespace

ZRPushClient::ZRPushClient(std::shared_ptr<ZRJHWebSocketUtility> transport)
    : transport_(transport ? std::move(transport) : ZRJHWebSocketUtility::instance()),
      reader_(platform::SerialQueue::create("push-frames")) {}

void ZRPushClient::setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) {
  role_ = role;
  transport_->setUserInfo(std::move(role));
}

void ZRPushClient::openPushSocketWithURLString(const std::string& url) {
  transport_->openPushSocketWithURLString(url);
}

void ZRPushClient::closePushSocket() {
  transport_->closePushSocket();
}

void ZRPushClient::sendWebSocketDataWithCommandId(const std::string& commandId,
                                                  const std::optional<std::string>& messageId) {
  if (!role_) {
    platform::log::info("push: command {} not sent before a role report", commandId);
    return;
  }
  transport_->sendData(pushClientFrame(*role_, commandId, messageId));
}

void ZRPushClient::pushSocketDidOpen() {
  for (const char* command : {"10003", "10005", "10006"})
    sendWebSocketDataWithCommandId(command, std::nullopt);
}

void ZRPushClient::pushSocketDidReceiveMsg(std::shared_ptr<const Json> userInfo) {
  if (!userInfo || !userInfo->is_string()) return;
  // A frame the socket's thread has read comes with its record: nothing is
  // read again. Any other text is read on the client's queue from the text
  // shared with the notification (the main queue copies none of it, and
  // lets it go there). Either way what is left to do comes back to the main
  // queue through the client's queue, in the frames' order (one serial
  // queue), and does nothing once the client is gone.
  ++framesInFlight_;
  auto apply =
      platform::bindWeak(this, [](ZRPushClient& self, std::optional<PushFrameEffect>& effect) {
        --self.framesInFlight_;
        if (effect) applyPushFrame(std::move(*effect), self.role_);
      });
  if (auto record = transport_->takeFrameRecord(userInfo->get_ref<const std::string&>())) {
    reader_->async([record = std::move(record), apply = std::move(apply)]() mutable {
      auto effect = effectToApply(std::move(*record));
      record.reset();
      platform::mainQueue()->async(
          [apply = std::move(apply), effect = std::move(effect)]() mutable { apply(effect); });
    });
    return;
  }
  reader_->async([frame = std::move(userInfo), apply = std::move(apply)]() mutable {
    auto effect = effectToApply(readPushFrame(frame->get_ref<const std::string&>()));
    frame.reset();
    platform::mainQueue()->async(
        [apply = std::move(apply), effect = std::move(effect)]() mutable { apply(effect); });
  });
}

void ZRPushClient::handleServerFrame(const std::string& text) {
  if (auto effect = effectToApply(readPushFrame(text))) applyPushFrame(std::move(*effect), nullptr);
}

}  // namespace gamesdk
