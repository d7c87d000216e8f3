#ifndef DEVSERVER_LIB_HTTPSTANDIN_H_
#define DEVSERVER_LIB_HTTPSTANDIN_H_
// A stand-in HTTP server on loopback: it journals every request, lets a
// protocol layer inspect it (fill the journal's slots, or answer at once,
// e.g. with an error envelope for a wrong sign), then answers from built-in
// routes or the scenario; unmatched requests get 404.
//
// Order for each request: inspector -> journal -> routes added with
// Precedence::BeforeScenario -> scenario -> routes added with
// Precedence::AfterScenario -> 404. A reply's gate, delay, "drop",
// "dropMidBody" and "never" apply whichever of these produced it; a reply
// held by its gate (ReplyGate.h) waits without a worker until the gate opens.
//
// Headers reach the journal in the order and spelling they were sent, which
// is why this server is built on Boost.Beast's parser (whose field list keeps
// arrival order) rather than cpp-httplib (whose header map is sorted).
// One I/O thread accepts connections and reads requests without blocking; a
// whole request is answered by one of a small pool of workers, so clients
// that send half a request (or nothing) hold no thread, and one that takes
// longer than the read time-out is closed. stop() closes the listener and
// every connection, wakes delayed, trickled and "never" replies, ends those
// held by a gate unanswered, and joins.
#include "devserver/lib/Scenario.h"
#include "platform/values/Expected.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace devserver {

class Journal;
struct JournalEntry;

// Error codes of HttpStandIn::start.
enum StandInErrorCode : int {
  kStandInCannotListen = 1,
  kStandInAlreadyRunning = 2,
};

// Bounds that keep a misbehaving client from exhausting the machine.
struct HttpStandInLimits {
  // A connection waiting for a request (idle, or with part of one) is closed
  // after this long.
  double readTimeoutSeconds = 5;
  // Requests answered at once (a delayed or trickled reply holds a worker).
  size_t workers = 16;
  // Open connections; more wait in the listener's backlog.
  size_t maxConnections = 512;
};

class HttpStandIn {
 public:
  // Runs before the journal entry is recorded; may fill its slots. A reply
  // answers the request at once (the scenario is not consulted).
  using Inspector = std::function<std::optional<Reply>(JournalEntry& request)>;
  // A built-in route; nothing means "not mine", and the request goes on.
  using Handler = std::function<std::optional<Reply>(const JournalEntry& request)>;
  enum class Precedence { BeforeScenario, AfterScenario };

  // `port` 0 takes an ephemeral port. The scenario and journal may be shared
  // by several servers; the journal tells them apart by `name`.
  HttpStandIn(std::string name, std::shared_ptr<Scenario> scenario,
              std::shared_ptr<Journal> journal, uint16_t port = 0);
  ~HttpStandIn();  // stops
  HttpStandIn(const HttpStandIn&) = delete;
  HttpStandIn& operator=(const HttpStandIn&) = delete;

  // Hooks may be set or added at any time, also while running.
  void setInspector(Inspector inspector);
  // `method` "" or "*" takes every method; `path` is exact or a prefix
  // ending in "*". Routes of one precedence are tried in the order added.
  void addRoute(std::string method, std::string path, Handler handler,
                Precedence precedence = Precedence::BeforeScenario);

  // Takes effect at the next start.
  void setLimits(HttpStandInLimits limits);

  // Binds 127.0.0.1 and starts serving.
  platform::Expected<void> start();
  // Idempotent; never hangs on a delayed or "never" reply.
  void stop();
  bool isRunning() const;

  const std::string& name() const;
  uint16_t port() const;        // the bound port once started
  std::string baseUrl() const;  // "http://127.0.0.1:PORT"
  const std::shared_ptr<Scenario>& scenario() const;
  const std::shared_ptr<Journal>& journal() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_HTTPSTANDIN_H_
