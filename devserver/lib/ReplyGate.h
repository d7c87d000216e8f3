#ifndef DEVSERVER_LIB_REPLYGATE_H_
#define DEVSERVER_LIB_REPLYGATE_H_
// A gate a stand-in reply waits behind until the test opens it, so a test
// decides when a reply leaves instead of betting on a delay:
//
//   auto gate = std::make_shared<ReplyGate>();
//   scenario.on("operations", "GET", "/newmenu/index").whenQuery("menu_id", "12")
//       .reply(Reply::json(record).heldBy(gate));
//   ... the request for 12 is made; other requests are answered meanwhile ...
//   gate->open();  // the reply for 12 leaves now
//
// A held request is journaled when it arrives and parked by the server
// without a thread; opening the gate hands every reply held behind it (and
// every later one) back to the server, which then sends it as it would have
// (its delay, drop or trickle included). A gate may hold replies of several
// routes and servers. stop() ends the connections still held, unanswered,
// as it ends "never" replies. Thread-safe.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace devserver {

class ReplyGate {
 public:
  ReplyGate() = default;
  ReplyGate(const ReplyGate&) = delete;
  ReplyGate& operator=(const ReplyGate&) = delete;

  // Releases the replies held now and lets later ones pass. Idempotent.
  void open();
  bool isOpen() const;
  // Replies waiting behind the gate now (their requests are in the journal).
  size_t holding() const;
  // Blocks until at least `count` replies wait behind the gate; false when
  // `limit` of real time passes first.
  bool waitUntilHolding(size_t count, std::chrono::milliseconds limit) const;

  // For the servers: parks a reply behind the gate. `release` runs once,
  // on the thread that opens the gate; `false` means the gate is open
  // already and the reply goes at once (`release` is not kept).
  bool hold(std::function<void()> release);

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable heldChanged_;
  bool open_ = false;
  std::vector<std::function<void()>> held_;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_REPLYGATE_H_
