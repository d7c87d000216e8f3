#include "gamesdk/service/push/ZRPushClient.h"

#include <nlohmann/json.hpp>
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

void handleBookedGames(const Json& data) {
  auto list = data.find("gameAppointmentMessageList");
  if (list == data.end() || !list->is_array()) return;
  auto& tool = ZRJHTool::sharedInstance();
  for (const auto& entry : *list) {
    if (!entry.is_object()) continue;
    auto message = std::make_shared<ZRJHSuperMessageModel>();
    platform::fillRecord(*message, entry);
    if (platform::integerValue(message->messageTypeId) != kBookedGameMessageType) continue;
    tool.queueBookedGame(std::move(message));
  }
}

void handleCustomerServiceGift(const Json& data) {
  if (platform::textOfKey(data, "isHaveGift") != "1") return;
  auto items = ZRJHDataFormat::arrayWithJsonString(platform::textOfKey(data, "giftItems"));
  Json array = items && items->is_array() ? std::move(*items) : Json::array();
  ZRJHTool::sharedInstance().queueCustomerServiceGift(std::move(array));
}

}  // namespace

ZRPushClient::ZRPushClient(std::shared_ptr<ZRJHWebSocketUtility> transport)
    : transport_(transport ? std::move(transport) : ZRJHWebSocketUtility::instance()) {}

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

void ZRPushClient::pushSocketDidReceiveMsg(const Json& userInfo) {
  if (!userInfo.is_string()) return;
  handleServerFrame(userInfo.get<std::string>());
}

void ZRPushClient::handleServerFrame(const std::string& text) {
  const auto frame = ZRJHDataFormat::dictionaryWithJsonString(text);
  if (!frame || !frame->is_object()) {
    platform::log::info("push: a frame that is not a JSON object, ignored");
    return;
  }
  const std::string commandId = platform::textOfKey(*frame, "commandId");
  const std::string code = platform::textOfKey(*frame, "code");
  const std::string msg = platform::textOfKey(*frame, "msg");
  if (code != "200") {
    platform::log::info("push: command {} answered {} {}", commandId, code,
                        platform::log::sizeOf(msg));
    return;
  }
  const Json& data = pushDataOf(*frame);
  if (commandId == "10001") {
    if (platform::textOfKey(data, "haveMessageRemind") != "1") return;
    platform::mainQueue()->async([] {
      auto& badge = messageBadge();
      badge.show(1);
      badge.setUserInfo(ZRPropsSDK::sharedInstance().roleModel());
    });
  } else if (commandId == "10000") {
    showForcedLogoutLater(msg);
  } else if (commandId == "10005") {
    if (platform::textOfKey(data, "isForbidLogin") == "1")
      showForcedLogoutLater(platform::textOfKey(data, "forbidLoginStr"));
  } else if (commandId == "10003") {
    handleBookedGames(data);
  } else if (commandId == "10006") {
    handleCustomerServiceGift(data);
  }
}

}  // namespace gamesdk
