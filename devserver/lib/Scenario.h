#ifndef DEVSERVER_LIB_SCENARIO_H_
#define DEVSERVER_LIB_SCENARIO_H_
// Canned replies for the stand-in servers. A route names a server, a method,
// a path and optional field conditions, and holds a list of replies served in
// order; once the list is used up its last reply repeats. A request that no
// route takes gets 404.
//
// Which route answers: among the routes whose server, method, path and every
// condition match, the one with the most conditions; among equals, the one
// added last (so a test can override a route loaded from a file). A route
// without replies takes nothing.
//
// Scenario file (JSON):
//   {"routes": [
//     {"server": "sdk",                  optional; absent: every server
//      "method": "POST",                 optional; absent or "*": every method
//      "path": "/init",                  exact, or a prefix ending in "*": "/api/v1/*"
//      "match": {"game_id": "101996"},   form, query or decoded body field
//      "matchForm": {...}, "matchQuery": {...}, "matchBody": {...},
//      "matchHeader": {...},             conditions on one source only
//      "whenSet": ["claimed"],           only while these flags are set
//                                        (ScenarioFlags.h; each counts as a condition)
//      "replies": [                      or "reply": {...} for a single one
//        {"status": 200, "json": {"code": 200, "msg": "ok", "data": {}}},
//        {"status": 500, "text": "<html>...</html>", "contentType": "text/html"},
//        {"headers": {"X-Trace": "1"}, "text": "...", "delay": 0.5},
//        {"json": {...}, "sets": "claimed"}, sets flags when served
//        {"action": "drop"},             close without answering
//        {"action": "dropMidBody", "text": "...."},
//                                        announce the whole body, send half, close
//                                        (1024 bytes announced when no body is given)
//        {"action": "never"},            hold the connection open, never answer
//        {"action": "trickle", "text": "....", "interval": 0.5}
//                                        headers at once, then one byte of the
//                                        body per interval (seconds)
//      ]}
//   ]}
// In a reply's body, "${secondsLeft:N}" is served as the whole seconds left
// until N seconds after the route was added, on the clock in force (never
// below 0): a countdown that every fetch runs down from one end time, as
// "refresh_time": "${secondsLeft:50460}".
// Condition values are texts; a number or boolean in the file is taken as
// its text. Reply "delay" is in seconds; "headers" is an object (sent in its
// order) or a list of [name, value] pairs.
//
// A test that needs one reply to come after something else (another reply,
// a tap, a close) holds it rather than delaying it "long enough": in code,
// `Reply::json(...).heldBy(gate)` keeps the reply behind a `ReplyGate`
// (ReplyGate.h) until the test opens the gate; the request is in the journal
// as soon as it arrives, so the test can wait for that first. A delay is for
// what a slow server does (a deadline, a trickle), never for ordering.
#include "devserver/lib/FieldList.h"
#include "devserver/lib/ReplyGate.h"
#include "devserver/lib/ScenarioFlags.h"
#include "platform/values/Expected.h"
#include "platform/values/Json.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

struct JournalEntry;

// Error codes of Scenario::load*.
enum ScenarioErrorCode : int {
  kScenarioFileUnreadable = 1,
  kScenarioNotJson = 2,
  kScenarioBadShape = 3,
};

struct Reply {
  enum class Action {
    Answer,       // status, headers and body
    Drop,         // close the connection without answering
    DropMidBody,  // headers announcing the whole body, half of it, then close
                  // (an empty body is taken as 1024 bytes)
    Never,        // keep the connection open and never answer (until stop)
    Trickle,      // headers at once, then one body byte per `trickleSeconds`
  };

  Action action = Action::Answer;
  int status = 200;
  FieldList headers;  // sent in this order
  std::string body;
  // Sent as Content-Type unless `headers` holds one; none when empty.
  std::string contentType;
  double delaySeconds = 0;
  double trickleSeconds = 0;  // Trickle's interval between bytes
  FlagNames sets;             // flags set when this reply is served
  // Held until this gate opens (then sent as above); none: sent at once.
  std::shared_ptr<ReplyGate> gate;

  static Reply json(const platform::Json& value, int status = 200);
  static Reply text(std::string body, int status = 200,
                    std::string contentType = "text/plain; charset=utf-8");
  static Reply empty(int status);
  static Reply drop();
  static Reply dropMidBody(std::string body);
  static Reply never();
  static Reply trickle(std::string body, double intervalSeconds);

  Reply& withHeader(std::string name, std::string value);
  Reply& withDelay(double seconds);
  Reply& heldBy(std::shared_ptr<ReplyGate> gate);
  Reply& setting(std::string flag);
};

enum class FieldSource { Any, Form, Query, Body, Header };

struct FieldCondition {
  FieldSource source = FieldSource::Any;
  std::string name;
  std::string value;
};

class Scenario {
 public:
  // Adds conditions and replies to one route of the scenario, while servers
  // may already be running.
  class RouteBuilder {
   public:
    RouteBuilder& when(std::string field, std::string value);  // form, query or body
    RouteBuilder& whenForm(std::string field, std::string value);
    RouteBuilder& whenQuery(std::string field, std::string value);
    RouteBuilder& whenBody(std::string field, std::string value);
    RouteBuilder& whenHeader(std::string name, std::string value);
    RouteBuilder& whenSet(std::string flag);
    RouteBuilder& reply(Reply reply);
    RouteBuilder& replyJson(const platform::Json& value, int status = 200);
    RouteBuilder& replyText(std::string body, int status = 200);

   private:
    friend class Scenario;
    RouteBuilder(Scenario& scenario, uint64_t routeId) : scenario_(&scenario), routeId_(routeId) {}
    Scenario* scenario_;
    uint64_t routeId_;
  };

  Scenario();
  ~Scenario();
  Scenario(const Scenario&) = delete;
  Scenario& operator=(const Scenario&) = delete;

  // A new route; server "" takes every server, method "" or "*" every method.
  RouteBuilder on(std::string server, std::string method, std::string path);

  // Adds the routes of a scenario file (format above) to those present.
  platform::Expected<void> loadFile(const std::filesystem::path& file);
  platform::Expected<void> loadText(std::string_view jsonText);
  platform::Expected<void> loadJson(const platform::Json& document);

  // The reply for a request, advancing the chosen route; nothing when no
  // route takes it (the server answers 404).
  std::optional<Reply> replyFor(const JournalEntry& request);
  // The reply replyFor would give now, without advancing the route or
  // setting its flags: what the server knows without being asked.
  std::optional<Reply> peekReplyFor(const JournalEntry& request) const;

  // Removes every route and drops every flag.
  void clear();
  // Starts every route's reply list from its first reply again and drops
  // every flag.
  void rewind();
  size_t routeCount() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_SCENARIO_H_
