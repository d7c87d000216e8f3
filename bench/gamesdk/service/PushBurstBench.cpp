// A burst of booked-game frames ("10003", one message of type 1100 each)
// written in one go by the stand-in push server over loopback, handled by
// the push client as the app handles it: the socket's events on the main
// queue, the frame's notification, the frame handler and the pop-up queue
// in the user defaults of a temporary data folder. The main queue is driven
// as the desktop shell drives it (wait on its wake descriptor, then run a
// slice of what is pending): "longest turn" is the longest of those slices, "file writes"
// counts the defaults file's replacements (inotify), "per frame" the wall
// time from the write to the last frame handled, divided by the frames.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/Smoke.h"
#include "devserver/lib/WebSocketStandIn.h"
#include "devserver/lib/WebSocketStandInCommands.h"
#include "gamesdk/service/PushSocket.h"
#include "gamesdk/service/ZRJHTool.h"
#include "gamesdk/service/push/ZRJHWebSocketUtility.h"
#include "gamesdk/service/push/ZRPushClient.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

using namespace std::chrono_literals;

namespace {

using Commands = devserver::WebSocketStandInCommands;

// The slice the desktop shell gives the main queue per dispatch.
constexpr auto kShellSlice = 8ms;

std::string bookedGameBurst(int frames) {
  std::string burst;
  for (int i = 1; i <= frames; ++i) {
    devserver::BookedGameMessage message;
    message.messageId = std::to_string(i);
    burst += devserver::WebSocketStandIn::textFrameBytes(Commands::bookedGames({message}));
  }
  return burst;
}

// Counts the replacements of one file in a folder (an atomic write renames
// a temporary file over it).
class FileReplacements {
 public:
  FileReplacements(const std::filesystem::path& folder, std::string name) : name_(std::move(name)) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~FileReplacements() { ::close(fd_); }
  // The replacements since the last call.
  int take() {
    int count = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if ((event->mask & IN_MOVED_TO) && event->len && name_ == event->name) ++count;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return count;
  }

 private:
  int fd_ = -1;
  std::string name_;
};

}  // namespace

static void BM_BookedGameBurst(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  auto queue = platform::mainQueue();
  queue->bindToCurrentThread();
  char folderPattern[] = "/tmp/push-burst-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(folderPattern);
  platform::setDataDirectory(folder);
  double longestTurn = 0, writes = 0, perFrame = 0;
  {
    platform::ScopedApplicationContext context;
    devserver::WebSocketStandIn server;
    if (!server.start().has_value()) return state.SkipWithError("stand-in did not start");
    auto transport = gamesdk::ZRJHWebSocketUtility::create();
    int received = 0;
    auto handled = platform::NotificationCenter::defaultCenter().addObserverForName(
        gamesdk::kZRWebSocketdidReceiveMessageNote,
        [&received](const platform::Notification& notification) {
          if (notification.userInfo.is_string())
            gamesdk::ZRPushClient::handleServerFrame(notification.userInfo.get<std::string>());
          ++received;
        });
    transport->openPushSocketWithURLString(server.url());
    if (!queue->runUntil([&] { return server.connectionCount() == 1; }, 10s))
      return state.SkipWithError("no connection");
    queue->runUntil([] { return false; }, 100ms);
    const auto connection = server.connections().front();
    const std::string burst = bookedGameBurst(frames);
    FileReplacements replacements(folder, "UserDefaults.json");

    for (auto _ : state) {
      state.PauseTiming();
      gamesdk::ZRJHTool::writePopQueue({});
      platform::UserDefaults::standardUserDefaults().synchronize();
      queue->runPending();
      replacements.take();
      const int target = received + frames;
      state.ResumeTiming();

      const auto start = std::chrono::steady_clock::now();
      server.pushRaw(connection, burst);
      while (received < target) {
        const auto before = std::chrono::steady_clock::now();
        const size_t ran = queue->runPendingFor(kShellSlice);
        const std::chrono::duration<double, std::milli> turn =
            std::chrono::steady_clock::now() - before;
        if (ran) longestTurn = std::max(longestTurn, turn.count());
        if (received >= target) break;
        pollfd wake{queue->wakeFd(), POLLIN, 0};
        ::poll(&wake, 1, 1);
      }
      const std::chrono::duration<double, std::milli> total =
          std::chrono::steady_clock::now() - start;
      perFrame = std::max(perFrame, total.count() / frames);
      // The turns after the burst (where the queue reaches the file).
      while (queue->hasPending()) {
        const auto before = std::chrono::steady_clock::now();
        queue->runPendingFor(kShellSlice);
        const std::chrono::duration<double, std::milli> turn =
            std::chrono::steady_clock::now() - before;
        longestTurn = std::max(longestTurn, turn.count());
      }
      writes = std::max(writes, double(replacements.take()));
      if (gamesdk::ZRJHTool::popQueue() != std::vector<std::string>{"212"})
        state.SkipWithError("the queue does not hold the booked game");
    }
    transport->closePushSocket();
    queue->runUntil([] { return false; }, 100ms);
  }
  queue->discardPending();
  std::filesystem::remove_all(folder);
  state.counters["longest turn ms"] = longestTurn;
  state.counters["file writes"] = writes;
  state.counters["per frame ms"] = perFrame;
}
BENCHMARK(BM_BookedGameBurst)
    ->Arg(bench::measuredOrSmoke(1000, 10))
    ->Arg(bench::measuredOrSmoke(10000, 100))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(bench::iterations(3));
