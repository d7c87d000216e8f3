#include "gamesdk/service/push/ZRPushClient.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/service/ZRJHTool.h"
#include "gamesdk/service/helpers/ZRJHDataFormat.h"
#include "gamesdk/service/push/ForcedLogoutAlert.h"
#include "gamesdk/service/push/MessageBadge.h"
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

constexpr std::int64_t kBookedGameMessageType = 1100;

const Json& pushEmptyObject() {
  static const Json empty = Json::object();
  return empty;
}

const Json& pushDataOf(const Json& frame) {
  auto data = frame.find("data");
  if (data == frame.end() || !data->is_object()) return pushEmptyObject();
  return *data;
}

void showForcedLogoutLater(std::string text) {
  platform::mainQueue()->async([text = std::move(text)] { presentForcedLogoutAlert(text); });
}

// What a server frame asks of the app once read: all that the main queue
// has left to do.
struct PushFrameEffect {
  std::optional<std::string> alert;  // "10000"; "10005" with a ban
  bool showBadge = false;            // "10001" with a message remind
  // "10003": the last message of type 1100 (it becomes the queue's booked
  // game; "212" is queued once, the queue runs once).
  std::shared_ptr<ZRJHSuperMessageModel> bookedGame;
  std::optional<Json> giftItems;  // "10006" with a gift: its items, an array
};

std::shared_ptr<ZRJHSuperMessageModel> lastBookedGame(const Json& data) {
  auto list = data.find("gameAppointmentMessageList");
  if (list == data.end() || !list->is_array()) return nullptr;
  const Json* last = nullptr;
  for (const auto& entry : *list)
    if (entry.is_object() && platform::integerValue(platform::textOfKey(entry, "messageTypeId")) ==
                                 kBookedGameMessageType)
      last = &entry;
  if (!last) return nullptr;
  auto message = std::make_shared<ZRJHSuperMessageModel>();
  platform::fillRecord(*message, *last);
  return message;
}

// Reads the frame's text: nothing when it asks nothing. Any thread.
std::optional<PushFrameEffect> readPushFrame(const std::string& text) {
  const auto frame = ZRJHDataFormat::dictionaryWithJsonString(text);
  if (!frame || !frame->is_object()) {
    platform::log::info("push: a frame that is not a JSON object, ignored");
    return std::nullopt;
  }
  const std::string commandId = platform::textOfKey(*frame, "commandId");
  const std::string code = platform::textOfKey(*frame, "code");
  const std::string msg = platform::textOfKey(*frame, "msg");
  if (code != "200") {
    platform::log::info("push: command {} answered {} {}", commandId, code,
                        platform::log::sizeOf(msg));
    return std::nullopt;
  }
  const Json& data = pushDataOf(*frame);
  PushFrameEffect effect;
  if (commandId == "10001") {
    if (platform::textOfKey(data, "haveMessageRemind") != "1") return std::nullopt;
    effect.showBadge = true;
  } else if (commandId == "10000") {
    effect.alert = msg;
  } else if (commandId == "10005") {
    if (platform::textOfKey(data, "isForbidLogin") != "1") return std::nullopt;
    effect.alert = platform::textOfKey(data, "forbidLoginStr");
  } else if (commandId == "10003") {
    effect.bookedGame = lastBookedGame(data);
    if (!effect.bookedGame) return std::nullopt;
  } else if (commandId == "10006") {
    if (platform::textOfKey(data, "isHaveGift") != "1") return std::nullopt;
    auto items = ZRJHDataFormat::arrayWithJsonString(platform::textOfKey(data, "giftItems"));
    effect.giftItems = items && items->is_array() ? std::move(*items) : Json::array();
  } else {
    return std::nullopt;
  }
  return effect;
}

// Main queue.
void applyPushFrame(PushFrameEffect effect) {
  if (effect.alert) showForcedLogoutLater(std::move(*effect.alert));
  if (effect.showBadge)
    platform::mainQueue()->async([] {
      auto& badge = messageBadge();
      badge.show(1);
      badge.setUserInfo(ZRPropsSDK::sharedInstance().roleModel());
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
  const auto role = ZRPropsSDK::sharedInstance().roleModel();
  if (!role) {
    platform::log::info("push: command {} not sent before a role report", commandId);
    return;
  }
  transport_->sendData(pushClientFrame(*role, commandId, messageId));
}

void ZRPushClient::pushSocketDidOpen() {
  for (const char* command : {"10003", "10005", "10006"})
    sendWebSocketDataWithCommandId(command, std::nullopt);
}

void ZRPushClient::pushSocketDidReceiveMsg(std::shared_ptr<const Json> userInfo) {
  if (!userInfo || !userInfo->is_string()) return;
  // Read on the client's queue from the text shared with the notification
  // (the main queue copies none of it, and lets it go there); what is left
  // to do comes back to the main queue, in the frames' order (one serial
  // queue), and does nothing once the client is gone.
  ++framesInFlight_;
  auto apply =
      platform::bindWeak(this, [](ZRPushClient& self, std::optional<PushFrameEffect>& effect) {
        --self.framesInFlight_;
        if (effect) applyPushFrame(std::move(*effect));
      });
  reader_->async([frame = std::move(userInfo), apply = std::move(apply)]() mutable {
    auto effect = readPushFrame(frame->get_ref<const std::string&>());
    frame.reset();
    platform::mainQueue()->async(
        [apply = std::move(apply), effect = std::move(effect)]() mutable { apply(effect); });
  });
}

void ZRPushClient::handleServerFrame(const std::string& text) {
  if (auto effect = readPushFrame(text)) applyPushFrame(std::move(*effect));
}

}  // namespace gamesdk
