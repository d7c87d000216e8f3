#ifndef BENCH_GAMESDK_SERVICE_BOOKEDGAMESPUSH_H_
#define BENCH_GAMESDK_SERVICE_BOOKEDGAMESPUSH_H_
// A booked-games frame pushed by the stand-in over loopback and handled as
// the app handles it, for the benchmarks of large push frames: the push
// socket and the operations service installed in a context of their own,
// the socket's messages handed to the service as it observes them once a
// role is reported, the socket connected to the stand-in. Its end closes
// the socket and uninstalls both. Main queue bound to this thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/MainTurns.h"
#include "bench/Memory.h"
#include "devserver/lib/WebSocketStandIn.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/PropsService.h"
#include "gamesdk/service/PushSocket.h"
#include "gamesdk/service/ZRJHTool.h"
#include "gamesdk/service/push/ZRJHWebSocketUtility.h"
#include "gamesdk/service/push/ZRPushClient.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ObserverHandle.h"

namespace bench {

class BookedGamesPush {
 public:
  // A stand-in that does not start or a socket that does not connect skips
  // the run with an error, and connected() answers false.
  explicit BookedGamesPush(benchmark::State& state) {
    using namespace std::chrono_literals;
    if (!server_.start().has_value()) {
      state.SkipWithError("stand-in did not start");
      return;
    }
    transport_ = gamesdk::ZRJHWebSocketUtility::create();
    gamesdk::installPushSocket(std::make_shared<gamesdk::ZRPushClient>(transport_));
    service_ = gamesdk::PropsService::create();
    gamesdk::ZRPropsSDK::installImplementation(service_);
    handled_ = platform::NotificationCenter::defaultCenter().addObserverForName(
        gamesdk::kZRWebSocketdidReceiveMessageNote, [](const platform::Notification& notification) {
          gamesdk::ZRPropsSDK::sharedInstance().pushSocketDidReceiveMsg(
              notification.sharedUserInfo());
        });
    transport_->openPushSocketWithURLString(server_.url());
    const auto queue = platform::mainQueue();
    if (!queue->runUntil([&] { return server_.connectionCount() == 1; }, 10s)) {
      state.SkipWithError("no connection");
      return;
    }
    queue->runUntil([] { return false; }, 100ms);
    connected_ = true;
  }
  ~BookedGamesPush() {
    using namespace std::chrono_literals;
    if (transport_) transport_->closePushSocket();
    platform::mainQueue()->runUntil([] { return false; }, 100ms);
    gamesdk::ZRPropsSDK::installImplementation(nullptr);
    gamesdk::installPushSocket(nullptr);
  }
  BookedGamesPush(const BookedGamesPush&) = delete;
  BookedGamesPush& operator=(const BookedGamesPush&) = delete;

  bool connected() const { return connected_; }
  devserver::WebSocketStandIn& server() { return server_; }

  // No booked game and an empty pop-up queue, what that leaves run.
  void clear() {
    gamesdk::ZRJHTool::sharedInstance().messageModel.reset();
    gamesdk::writePopQueue({});
    platform::mainQueue()->runPending();
  }

  // Pushes `frame` and drives the main queue (`turns`) until its last
  // booked game, `lastId`, is the tool's and the pop-up queue has run
  // since, for at most 120 s; answers whether it was, and sets `growth` to
  // the resident memory at its highest less before the push.
  bool push(const std::string& frame, const std::string& lastId, MainTurns& turns, double& growth) {
    using namespace std::chrono_literals;
    auto& tool = gamesdk::ZRJHTool::sharedInstance();
    const auto runs = tool.popLogicRuns();
    const double before = residentMegabytes();
    server_.pushTextToAll(frame);
    const bool done = turns.runUntil(
        [&] {
          return tool.messageModel && tool.messageModel->messageId == lastId &&
                 tool.popLogicRuns() > runs;
        },
        120s);
    growth = turns.peakMegabytes() - before;
    return done;
  }

 private:
  platform::ScopedApplicationContext context_;
  devserver::WebSocketStandIn server_;
  std::shared_ptr<gamesdk::ZRJHWebSocketUtility> transport_;
  std::shared_ptr<gamesdk::PropsService> service_;
  platform::ObserverHandle handled_;
  bool connected_ = false;
};

}  // namespace bench

#endif  // BENCH_GAMESDK_SERVICE_BOOKEDGAMESPUSH_H_
