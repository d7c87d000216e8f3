// A burst of booked-game frames ("10003", one message of type 1100 each)
// written in one go by the stand-in push server over loopback, over an
// empty queue and over one holding 10,000 distinct entries, handled by
// the push client as the app handles it: the socket's events on the main
// queue, the frame's notification, the frame handler and the pop-up queue
// in the user defaults of a temporary data folder. The main queue is driven
// as the desktop shell drives it (wait on its wake descriptor, then run a
// slice of what is pending): "longest turn" is the longest of those slices, "file writes"
// counts the defaults file's replacements (inotify), "per handled frame"
// the wall time from the write to the last frame handled, divided by the
// frames the handler saw (frames that wait give way to later ones, so most
// written frames are never handled; "frames handled" says how many were).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/MainTurns.h"
#include "bench/Memory.h"
#include "bench/Smoke.h"
#include "bench/Target.h"
#include "bench/gamesdk/service/BookedGamesPush.h"
#include "devserver/lib/WebSocketStandIn.h"
#include "devserver/lib/WebSocketStandInCommands.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/PropsService.h"
#include "gamesdk/service/PushSocket.h"
#include "gamesdk/service/ZRJHTool.h"
#include "gamesdk/service/push/MessageBadge.h"
#include "gamesdk/service/push/ZRJHWebSocketUtility.h"
#include "gamesdk/service/push/ZRPushClient.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/values/JsonText.h"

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
  // Distinct entries queued before the burst (as online reports leave
  // them): every queueing step reads and writes the whole queue.
  const int queued = static_cast<int>(state.range(1));
  std::vector<std::string> longQueue;
  for (int i = 0; i < queued; ++i) longQueue.push_back("m" + std::to_string(i));
  auto expectedQueue = longQueue;
  expectedQueue.push_back("212");
  const std::string lastMessage = std::to_string(frames);
  auto queue = platform::mainQueue();
  queue->bindToCurrentThread();
  char folderPattern[] = "/tmp/push-burst-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(folderPattern);
  platform::setDataDirectory(folder);
  double longestTurn = 0, writes = 0, perHandledFrame = 0, handledFrames = 0;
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
      auto& tool = gamesdk::ZRJHTool::sharedInstance();
      tool.messageModel.reset();
      gamesdk::writePopQueue(longQueue);
      platform::UserDefaults::standardUserDefaults().synchronize();
      queue->runPending();
      replacements.take();
      // Frames that wait give way to later ones: the burst is handled once
      // its last booked game is the queue's.
      const int receivedBefore = received;
      const auto done = [&] {
        return tool.messageModel && tool.messageModel->messageId == lastMessage;
      };
      state.ResumeTiming();

      const auto start = std::chrono::steady_clock::now();
      server.pushRaw(connection, burst);
      while (!done()) {
        const auto before = std::chrono::steady_clock::now();
        const size_t ran = queue->runPendingFor(kShellSlice);
        const std::chrono::duration<double, std::milli> turn =
            std::chrono::steady_clock::now() - before;
        if (ran) longestTurn = std::max(longestTurn, turn.count());
        if (done()) break;
        pollfd wake{queue->wakeFd(), POLLIN, 0};
        ::poll(&wake, 1, 1);
      }
      const std::chrono::duration<double, std::milli> total =
          std::chrono::steady_clock::now() - start;
      const int handledByTheLast = std::max(1, received - receivedBefore);
      perHandledFrame = std::max(perHandledFrame, total.count() / handledByTheLast);
      // The turns after the burst (where the queue reaches the file).
      while (queue->hasPending()) {
        const auto before = std::chrono::steady_clock::now();
        queue->runPendingFor(kShellSlice);
        const std::chrono::duration<double, std::milli> turn =
            std::chrono::steady_clock::now() - before;
        longestTurn = std::max(longestTurn, turn.count());
      }
      writes = std::max(writes, double(replacements.take()));
      handledFrames = std::max(handledFrames, double(received - receivedBefore));
      if (gamesdk::popQueue() != expectedQueue)
        state.SkipWithError("the queue does not hold the booked game");
    }
    transport->closePushSocket();
    queue->runUntil([] { return false; }, 100ms);
  }
  queue->discardPending();
  std::filesystem::remove_all(folder);
  state.counters["longest turn ms"] = longestTurn;
  state.counters["file writes"] = writes;
  state.counters["per handled frame ms"] = perHandledFrame;
  state.counters["frames handled"] = handledFrames;
}
BENCHMARK(BM_BookedGameBurst)
    ->Args({bench::measuredOrSmoke(1000, 10), 0})
    ->Args({bench::measuredOrSmoke(10000, 100), 0})
    ->Args({bench::measuredOrSmoke(10000, 100), bench::measuredOrSmoke(10000, 100)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(bench::iterations(3));

namespace {

// The badge as the stream shows it: counted, nothing kept.
class CountingBadge : public gamesdk::ZRMessageBadge {
 public:
  void show(std::int64_t) override { ++shows; }
  void setUserInfo(std::shared_ptr<const gamesdk::ZRJSuperRoleModel>) override {}
  long shows = 0;
};

}  // namespace

// A push server streaming valid frames as fast as the socket takes them
// (heartbeat answers with and without a remind, booked games, gifts, no
// ban) for a minute, while the main queue is driven as the shell drives it
// and another thread asks the main queue for a round trip every 10 ms (as
// the page's bridge messages do). "longest turn ms": the longest slice;
// "longest round trip ms": from a round trip's post to its run; "peak
// waiting": the most events of the socket waiting for the main queue;
// "peak growth MB" and "growth at end MB": the process's resident memory at
// its highest during the stream and when it ended, less what it held just
// before (with the memory earlier benchmarks freed given back to the
// system first, so the figures are the stream's own whatever ran before);
// "frames/s": what the server sent. Targets: round trips under 100 ms, the
// stream's growth under 300 MB.
static void BM_FullSpeedStream(benchmark::State& state) {
  const auto streamFor =
      bench::measuredOrSmoke(std::chrono::milliseconds(60000), std::chrono::milliseconds(300));
  auto queue = platform::mainQueue();
  queue->bindToCurrentThread();
  char folderPattern[] = "/tmp/push-stream-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(folderPattern);
  platform::setDataDirectory(folder);
  double longestTurn = 0, longestTrip = 0, peakWaiting = 0, peakGrowth = 0, endGrowth = 0;
  double framesPerSecond = 0;
  {
    platform::ScopedApplicationContext context;
    devserver::WebSocketStandIn server;
    if (!server.start().has_value()) return state.SkipWithError("stand-in did not start");
    auto badge = std::make_shared<CountingBadge>();
    gamesdk::installMessageBadge(badge);
    auto transport = gamesdk::ZRJHWebSocketUtility::create();
    auto handled = platform::NotificationCenter::defaultCenter().addObserverForName(
        gamesdk::kZRWebSocketdidReceiveMessageNote, [](const platform::Notification& notification) {
          if (notification.userInfo.is_string())
            gamesdk::ZRPushClient::handleServerFrame(notification.userInfo.get<std::string>());
        });
    transport->openPushSocketWithURLString(server.url());
    if (!queue->runUntil([&] { return server.connectionCount() == 1; }, 10s))
      return state.SkipWithError("no connection");
    const std::vector<std::string> chunk = Commands::stateRefreshBurst(40);

    for (auto _ : state) {
      ::malloc_trim(0);
      const double before = bench::residentMegabytes();
      double peakMegabytes = before;
      const auto repeatsBefore = server.streamedRepeats();
      std::atomic<bool> streaming{true};
      std::atomic<double> worstTrip{0};
      std::thread prober([&] {
        while (streaming.load()) {
          const auto posted = std::chrono::steady_clock::now();
          std::atomic<bool> ran{false};
          queue->async([&ran, &worstTrip, posted] {
            const double trip =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - posted)
                    .count();
            if (trip > worstTrip.load()) worstTrip.store(trip);
            ran.store(true);
          });
          while (!ran.load() && streaming.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
      });
      const auto start = std::chrono::steady_clock::now();
      server.startStreaming(server.connections().front(), chunk);
      auto nextSample = start;
      while (std::chrono::steady_clock::now() - start < streamFor) {
        const auto turnStart = std::chrono::steady_clock::now();
        const size_t ran = queue->runPendingFor(kShellSlice);
        const std::chrono::duration<double, std::milli> turn =
            std::chrono::steady_clock::now() - turnStart;
        if (ran) longestTurn = std::max(longestTurn, turn.count());
        peakWaiting = std::max(peakWaiting, double(transport->waitingEvents()));
        if (std::chrono::steady_clock::now() >= nextSample) {
          peakMegabytes = std::max(peakMegabytes, bench::residentMegabytes());
          nextSample += 100ms;
        }
        if (!queue->hasPending()) {
          pollfd wake{queue->wakeFd(), POLLIN, 0};
          ::poll(&wake, 1, 1);
        }
      }
      server.stopStreaming();
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      streaming.store(false);
      // The probe's last task may still wait: let it run before it goes.
      queue->runUntil([] { return false; }, 200ms);
      prober.join();
      longestTrip = std::max(longestTrip, worstTrip.load());
      const double atEnd = bench::residentMegabytes();
      peakGrowth = std::max(peakGrowth, std::max(peakMegabytes, atEnd) - before);
      endGrowth = std::max(endGrowth, atEnd - before);
      framesPerSecond =
          double(server.streamedRepeats() - repeatsBefore) * double(chunk.size()) / took.count();
    }
    transport->closePushSocket();
    queue->runUntil([] { return false; }, 200ms);
    gamesdk::installMessageBadge(nullptr);
  }
  queue->discardPending();
  std::filesystem::remove_all(folder);
  state.counters["longest turn ms"] = longestTurn;
  state.counters["longest round trip ms"] = longestTrip;
  state.counters["peak waiting"] = peakWaiting;
  state.counters["peak growth MB"] = peakGrowth;
  state.counters["growth at end MB"] = endGrowth;
  state.counters["frames/s"] = framesPerSecond;
  bench::Targets targets(state, "BM_FullSpeedStream");
  targets.atMost("longest round trip ms", longestTrip, 100);
  targets.atMost("peak growth MB", peakGrowth, 300);
}
BENCHMARK(BM_FullSpeedStream)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// One booked-games frame ("10003") listing N games of type 1100, pushed by
// the stand-in over loopback and handled as the app handles it: the
// socket's events on the main queue, the frame's notification through the
// facade to the operations service and its push client, the pop-up queue
// in the user defaults of a temporary data folder. "longest turn ms": the longest slice
// of the main queue driven as the shell drives it, from the push to the
// queue's run a second after the frame; "growth MB": resident memory at its
// highest, less before the push, the most over the iterations of this
// process (whose heap earlier runs have grown and the allocator reuses);
// "fresh process growth MB": the same for the first push of a process that
// ran nothing before (this program run again with the case alone, which
// reports its "first growth MB"), what an app that gets the frame sees.
// Target: the longest turn under 100 ms at 150,000 games (flagged in the
// output).
// Set in the process that runs the case alone for its fresh growth.
constexpr const char* kFreshProcessVariable = "GAMEHOST_BENCH_FRESH_PROCESS";

// Runs BM_BookedGamesInOneFrame/`games` alone in a fresh process (this
// program again) and answers the growth of its first push, or nothing.
std::optional<double> freshProcessGrowth(long games) {
  const std::string filter =
      "--benchmark_filter=^BM_BookedGamesInOneFrame/" + std::to_string(games) + "/";
  std::string program = "/proc/self/exe", format = "--benchmark_format=json";
  char* const argv[] = {program.data(), const_cast<char*>(filter.c_str()), format.data(), nullptr};
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  environment.push_back(std::string(kFreshProcessVariable) + "=1");
  std::vector<char*> envp;
  for (auto& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t got; spawned == 0 && (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<std::size_t>(got));
  ::close(pipeFds[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  ::waitpid(child, &status, 0);
  const auto report = platform::parseJson(output);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !report.has_value()) return std::nullopt;
  for (const auto& run : report->value("benchmarks", platform::Json::array()))
    if (run.contains("first growth MB")) return run["first growth MB"].get<double>();
  return std::nullopt;
}

static void BM_BookedGamesInOneFrame(benchmark::State& state) {
  const long games = state.range(0);
  const bool freshProcess = std::getenv(kFreshProcessVariable) != nullptr;
  auto queue = platform::mainQueue();
  queue->bindToCurrentThread();
  char folderPattern[] = "/tmp/push-booked-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(folderPattern);
  platform::setDataDirectory(folder);
  bench::MainTurns turns;
  double growth = 0, frameMegabytes = 0;
  std::optional<double> firstGrowth;
  {
    bench::BookedGamesPush push(state);
    if (!push.connected()) return;
    // Lean entries, so that the frame stays within the socket's message limit.
    std::string frame =
        R"({"commandId":"10003","code":"200","msg":"success","data":{"gameAppointmentMessageList":[)";
    for (long i = 1; i <= games; ++i) {
      if (i > 1) frame += ',';
      frame += R"({"messageId":")" + std::to_string(i) +
               R"(","messageTypeId":"1100","gameId":"101996"})";
    }
    frame += "]}}";
    frameMegabytes = static_cast<double>(frame.size()) / (1024.0 * 1024.0);
    const std::string lastMessage = std::to_string(games);

    for (auto _ : state) {
      push.clear();
      double pushGrowth = 0;
      const bool done = push.push(frame, lastMessage, turns, pushGrowth);
      growth = std::max(growth, pushGrowth);
      if (!firstGrowth) firstGrowth = pushGrowth;
      if (!done || gamesdk::popQueue() != std::vector<std::string>{"212"})
        state.SkipWithError("the frame's booked game is not the queue's");
    }
  }
  queue->discardPending();
  std::filesystem::remove_all(folder);
  state.counters["longest turn ms"] = turns.longestMs();
  state.counters["longest turn cpu ms"] = turns.longestCpuMs();
  state.counters["growth MB"] = growth;
  state.counters["frame MB"] = frameMegabytes;
  if (freshProcess) {
    state.counters["first growth MB"] = firstGrowth.value_or(0);
    return;
  }
  if (const auto fresh = freshProcessGrowth(games)) {
    state.counters["fresh process growth MB"] = *fresh;
  } else {
    state.SkipWithError("the case alone in a fresh process gave no growth");
  }
  bench::Targets(state, "BM_BookedGamesInOneFrame/" + std::to_string(games))
      .atMost("longest turn ms", turns.longestMs(), 100);
}
BENCHMARK(BM_BookedGamesInOneFrame)
    ->Arg(bench::measuredOrSmoke(150000L, 100L))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(bench::iterations(3));
