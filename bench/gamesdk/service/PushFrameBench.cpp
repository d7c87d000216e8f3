// One large booked-games frame ("10003") pushed by the stand-in over
// loopback and handled as the app handles it (the socket's thread reads it
// once into its record, the client applies the last booked game, the pop-up
// queue runs a second later). The frame is 14.6 MB, under the push socket's
// bound of 16 MB: of full entries as the server writes them (lean:0, about
// 40,000 games), or of lean entries of three short members (lean:1, about
// 250,000 games, the most parsing a byte asks for). Counters:
//   longest turn ms  the longest main-queue slice driven as the shell drives
//                    it, from the push to the queue's run (target: at most
//                    100 ms)
//   growth MB        resident memory at its highest, less before the push
//                    (target: at most 300 MB)
// The targets are flagged as bench/Target.h flags them.
//   frame MB         the frame's size
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "bench/MainTurns.h"
#include "bench/Smoke.h"
#include "bench/Target.h"
#include "bench/gamesdk/service/BookedGamesPush.h"
#include "devserver/lib/WebSocketStandInCommands.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/DataFolder.h"

namespace {

using Commands = devserver::WebSocketStandInCommands;

// A booked-games frame, `bytes` long at least, of full entries as the
// server writes them or of lean ones (three short members: the most entries
// to a byte); the last entry's id is `lastId`.
std::string bookedGamesFrame(std::size_t bytes, bool lean, std::string& lastId) {
  devserver::BookedGameMessage message;
  message.messageId = "@ID@";
  const std::string one =
      lean ? std::string(
                 R"({"commandId":"10003","code":"200","msg":"success","data":{)"
                 R"("gameAppointmentMessageList":[{"messageId":"@ID@","messageTypeId":"1100",)"
                 R"("gameId":"101996"}]}})")
           : Commands::bookedGames({message});
  const std::size_t open = one.find('[') + 1, close = one.rfind(']');
  const std::string entry = one.substr(open, close - open);
  const std::size_t at = entry.find("@ID@");
  std::string frame = one.substr(0, open);
  for (long i = 1; frame.size() < bytes; ++i) {
    if (i > 1) frame += ',';
    lastId = std::to_string(i);
    frame += entry.substr(0, at) + lastId + entry.substr(at + 4);
  }
  frame += one.substr(close);
  return frame;
}

void BM_LargeBookedGamesFrame(benchmark::State& state) {
  const std::size_t frameBytes = bench::measuredOrSmoke<std::size_t>(14600000, 100000);
  auto queue = platform::mainQueue();
  queue->bindToCurrentThread();
  char folderPattern[] = "/tmp/push-frame-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(folderPattern);
  platform::setDataDirectory(folder);
  bench::MainTurns turns;
  double growth = 0, frameMegabytes = 0;
  {
    bench::BookedGamesPush push(state);
    if (!push.connected()) return;
    std::string lastId;
    const std::string frame = bookedGamesFrame(frameBytes, state.range(0) != 0, lastId);
    frameMegabytes = static_cast<double>(frame.size()) / 1e6;
    for (auto _ : state) {
      push.clear();
      ::malloc_trim(0);
      double pushGrowth = 0;
      const bool done = push.push(frame, lastId, turns, pushGrowth);
      growth = std::max(growth, pushGrowth);
      if (!done) state.SkipWithError("the frame's last booked game is not the queue's");
    }
  }
  queue->discardPending();
  std::filesystem::remove_all(folder);
  state.counters["longest turn ms"] = turns.longestMs();
  state.counters["growth MB"] = growth;
  state.counters["frame MB"] = frameMegabytes;
  bench::Targets targets(state, "BM_LargeBookedGamesFrame/lean:" + std::to_string(state.range(0)));
  targets.atMost("longest turn ms", turns.longestMs(), 100);
  targets.atMost("growth MB", growth, 300);
}
BENCHMARK(BM_LargeBookedGamesFrame)
    ->ArgName("lean")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(bench::iterations(3));

}  // namespace
