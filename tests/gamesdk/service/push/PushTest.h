#ifndef TESTS_GAMESDK_SERVICE_PUSH_PUSHTEST_H_
#define TESTS_GAMESDK_SERVICE_PUSH_PUSHTEST_H_
// A UI world on the manual clock with the stand-in servers, the operations
// service installed behind the facade, the push socket's WebSocket client
// (a fresh transport) installed, a recording unread-message badge,
// recording activity windows and queue pop-ups, a root
// view controller to present alerts, a delegate that counts logouts, and a
// role whose superrole_id differs from its role_id and whose game_id differs
// from the bundle's.
//
// The sockets' I/O stays real under the manual clock: waits run the main
// queue until the stand-in's state changes; the clock moves the heartbeat
// and the reconnect delays.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/DevServerPaths.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/OperationsServer.h"
#include "devserver/lib/Scenario.h"
#include "devserver/lib/StandInServers.h"
#include "devserver/lib/WebSocketStandIn.h"
#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/common/ZRPropsSDKDelegate.h"
#include "gamesdk/service/PropsService.h"
#include "gamesdk/service/PushSocket.h"
#include "gamesdk/service/push/MessageBadge.h"
#include "gamesdk/service/push/ZRJHWebSocketUtility.h"
#include "gamesdk/service/push/ZRPushClient.h"
#include "gamesdk/service/testing/RecordingActivityWindow.h"
#include "gamesdk/service/testing/RecordingMessageBadge.h"
#include "gamesdk/service/testing/RecordingQueuePopup.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/WebSocketClient.h"
#include "platform/testing/UITest.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/values/Json.h"
#include "platform/values/JsonText.h"
#include "tests/support/SettleLimit.h"
#include "tests/support/StandInRole.h"

namespace gamesdk::push_testing {

using namespace std::chrono_literals;
using platform::Json;

// The stand-in role with its server's name and a level, as a role report
// gives them.
inline ZRJSuperRoleModel pushRole() {
  ZRJSuperRoleModel role = test_support::standInRole();
  role.service_name = "一区";
  role.role_level = "10";
  return role;
}

class CountingPushDelegate : public ZRPropsSDKDelegate {
 public:
  void props_logout() override { ++logouts; }
  int logouts = 0;
};

class PushTest : public platform::testing::UITest {
 protected:
  explicit PushTest(
      const platform::testing::ScreenSetup& screen = platform::testing::ScreenSetup::landscape())
      : UITest(screen) {}

  void SetUp() override {
    auto started = devServer_.start();
    ASSERT_TRUE(started.has_value()) << started.error().message;
    window()->setRootViewController(std::make_shared<platform::ViewController>());
    client_ = std::make_shared<ZRPushClient>(ZRJHWebSocketUtility::create(socketOptions_));
    installPushSocket(client_);
    installMessageBadge(badge_);
    installActivityWindows(recordingActivityWindows());
    installQueuePopups(recordingQueuePopups());
    service_ = PropsService::create();
    ZRPropsSDK::installImplementation(service_);
    ZRPropsSDK::sharedInstance().setDelegate(delegate_);
    driver().settle();
  }

  void TearDown() override {
    transport().closePushSocket();
    ZRPropsSDK::installImplementation(nullptr);
    installPushSocket(nullptr);
    client_.reset();
    platform::mainQueue()->runPending();
    devServer_.stop();
  }

  // The sockets' options, for a fixture to set before SetUp.
  platform::WebSocketOptions socketOptions_;

  devserver::WebSocketStandIn& push() { return devServer_.servers().operations().push(); }
  devserver::Journal& journal() { return devServer_.journal(); }
  devserver::Scenario& scenario() { return devServer_.scenario(); }
  ZRJHWebSocketUtility& transport() { return *client_->transport(); }
  ZRPushClient& client() { return *client_; }
  RecordingMessageBadge& badge() { return *badge_; }
  CountingPushDelegate& delegate() { return *delegate_; }
  ZRPropsSDK& facade() { return ZRPropsSDK::sharedInstance(); }

  // Runs the main queue in real time until `done`, at most `limit`.
  bool waitFor(const std::function<bool()>& done,
               platform::Duration limit = ::test_support::kSettleLimit) {
    return platform::mainQueue()->runUntil(done, limit);
  }
  // The id a socket made now gets. Ids are handed out one by one as
  // sockets are made in the process, so a reading one more than the last
  // (this probe's own socket) shows that the client made none between.
  static platform::WebSocketId nextSocketId() {
    return platform::WebSocketClient::create("ws://127.0.0.1/probe")->id();
  }
  // Pushes a frame of no command through the stand-in's oldest open
  // connection and waits until the client has handled it: whatever the
  // stand-in sent that connection before has been handled too, in order.
  // That includes the answers to every frame it has recorded: it queues
  // them, on its one I/O thread, in the step that records the frame.
  void awaitServerMarker() {
    const auto connections = push().connections();
    ASSERT_FALSE(connections.empty()) << "no connection to send the marker through";
    const std::string marker = std::string(R"({"commandId":")") + kMarkerCommand +
                               R"(","serial":)" + std::to_string(++serverMarkers_) + "}";
    bool handled = false;
    auto watching = platform::NotificationCenter::defaultCenter().addObserverForName(
        kZRWebSocketdidReceiveMessageNote, [&](const platform::Notification& note) {
          if (note.userInfo.is_string() && note.userInfo.get<std::string>() == marker)
            handled = true;
        });
    ASSERT_TRUE(push().pushText(connections.front(), marker));
    // Frames are read off the main queue and applied back on it in order:
    // none in flight after the marker means every one before it applied.
    ASSERT_TRUE(waitFor([&] { return handled && client().framesInFlight() == 0; }))
        << "the client never handled the marker";
    driver().settle();
  }
  // Sends a frame the stand-in records and does not answer through the
  // current socket, and waits until it has arrived: whatever the client
  // sent before it (on that socket or an earlier one) has arrived too.
  void sendMarker() {
    const size_t before = countOf(kMarkerCommand);
    transport().sendData(std::string(R"({"commandId":")") + kMarkerCommand + "\"}");
    ASSERT_TRUE(waitFor([&] { return countOf(kMarkerCommand) > before; }));
    driver().settle();
  }
  static constexpr const char* kMarkerCommand = "marker";

  void reportRole(const ZRJSuperRoleModel& role = pushRole()) {
    facade().props_roleUpdateWithRoleModel(std::make_shared<const ZRJSuperRoleModel>(role));
    platform::mainQueue()->runPending();
  }

  // The text frames the stand-in received, parsed (null for non-JSON).
  std::vector<Json> receivedFrames() {
    std::vector<Json> frames;
    for (const auto& text : push().texts()) {
      auto parsed = platform::parseJson(text);
      frames.push_back(parsed.has_value() ? *parsed : Json());
    }
    return frames;
  }
  std::vector<std::string> receivedCommands() {
    std::vector<std::string> commands;
    for (const auto& frame : receivedFrames())
      commands.push_back(frame.is_object() && frame.contains("commandId")
                             ? frame["commandId"].get<std::string>()
                             : std::string("?"));
    return commands;
  }
  size_t countOf(const std::string& command) {
    size_t count = 0;
    for (const auto& id : receivedCommands()) count += id == command;
    return count;
  }

  // A role report, the socket open and its three requests received.
  void openAndGreet() {
    reportRole();
    ASSERT_TRUE(waitFor([&] { return push().texts().size() >= 3; })) << push().texts().size();
    driver().settle();
  }

 private:
  devserver::DevServerFixture devServer_;
  std::shared_ptr<ZRPushClient> client_;
  std::shared_ptr<RecordingMessageBadge> badge_ = std::make_shared<RecordingMessageBadge>();
  std::shared_ptr<CountingPushDelegate> delegate_ = std::make_shared<CountingPushDelegate>();
  std::shared_ptr<PropsService> service_;
  int serverMarkers_ = 0;
};

}  // namespace gamesdk::push_testing

#endif  // TESTS_GAMESDK_SERVICE_PUSH_PUSHTEST_H_
