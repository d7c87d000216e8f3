/*
 * Turns scenario JSON or builder calls into routes, then picks and fills in the reply for a
 * journaled request. The read helpers each check one level of the JSON, from route to reply to
 * headers, and hand an error upward with the place it occurred. Routes, flags and the id counter
 * live in State behind one mutex. A request goes through chosenFor, which asks routeTakes about
 * each route; the route's serve count then selects a reply, and withSecondsLeft fills in a copy,
 * so the stored reply keeps its tokens for the next request.
 */
#include "devserver/lib/Scenario.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string_view>

#include "devserver/lib/Journal.h"
#include "devserver/lib/TextMatch.h"
#include "platform/dispatch/Clock.h"
#include "platform/values/JsonText.h"
#include "platform/values/TextOf.h"

namespace devserver {

namespace {

constexpr const char* kJsonContentType = "application/json; charset=utf-8";
constexpr const char* kTextContentType = "text/plain; charset=utf-8";

// A builder route exists before its first reply, so `replies` may be empty. routeTakes refuses
// such a route, and that lets replyFor and peekReplyFor compute replies.size() - 1 without
// wrapping below zero.
struct Route {
  uint64_t id = 0;
  std::string server;
  std::string method;
  std::string path;
  std::vector<FieldCondition> conditions;
  FlagNames whenSet;
  std::vector<Reply> replies;
  // Keeps counting past the end of `replies`; readers clamp it, so with 3 replies a count of 7
  // still means index 2.
  size_t served = 0;
  // When the route was added: "${secondsLeft:N}" counts from here.
  platform::TimePoint addedAt{};

  // Fields and flags weigh the same: two field conditions and one flag make 3. A condition given
  // twice counts twice.
  size_t conditionCount() const { return conditions.size() + whenSet.size(); }
};

std::optional<std::string> sourceValue(const JournalEntry& request,
                                       const FieldCondition& condition) {
  switch (condition.source) {
    case FieldSource::Any: return request.field(condition.name);
    case FieldSource::Form: return request.formField(condition.name);
    case FieldSource::Query: return request.queryField(condition.name);
    case FieldSource::Body: return request.bodyField(condition.name);
    case FieldSource::Header: return request.header(condition.name);
  }
  // Reached only for a value outside the enumerators; routeTakes then treats the condition as
  // unmet.
  return std::nullopt;
}

// Flags are judged as they stand before this request's reply sets its own. Server and method are
// compared exactly, so a route for "get" does not take a "GET" request.
bool routeTakes(const Route& route, const JournalEntry& request, const ScenarioFlags& flags) {
  if (route.replies.empty()) return false;
  if (!flags.allSet(route.whenSet)) return false;
  if (!route.server.empty() && route.server != request.server) return false;
  if (!route.method.empty() && route.method != "*" && route.method != request.method) return false;
  if (!pathMatches(route.path, request.path)) return false;
  for (const auto& condition : route.conditions) {
    const auto value = sourceValue(request, condition);
    // An absent field fails even a condition whose wanted value is empty: that one needs the field
    // present and empty.
    if (!value || *value != condition.value) return false;
  }
  return true;
}

constexpr std::string_view kSecondsLeft = "${secondsLeft:";

// `reply` with each "${secondsLeft:N}" of its body written as the whole
// seconds left, on the clock in force, until N seconds after `addedAt`
// (never below 0); a token without a number stays as it is.
Reply withSecondsLeft(Reply reply, platform::TimePoint addedAt) {
  // For the body {"t":"${secondsLeft:90}"} on a route added 30 seconds ago, the token starts at 6,
  // its number at 20 and its brace is at 22; "60" replaces the whole token and copying resumes at
  // 23.
  const std::string& body = reply.body;
  if (body.find(kSecondsLeft) == std::string::npos) return reply;
  // The cast drops the fraction, so 30.9 seconds elapsed count as 30 and the time left is rounded
  // up. It is taken once, so all tokens of one body agree.
  const long long elapsed =
      std::chrono::duration_cast<std::chrono::seconds>(platform::now() - addedAt).count();
  // Built aside because `body` refers to reply.body, which is read up to the last append and
  // replaced only after it.
  std::string out;
  out.reserve(body.size());
  std::size_t from = 0;
  for (std::size_t at = body.find(kSecondsLeft); at != std::string::npos;
       at = body.find(kSecondsLeft, at + 1)) {
    const std::size_t digits = at + kSecondsLeft.size();
    const std::size_t close = body.find('}', digits);
    // With no brace after this token there is none after a later one either, so the rest is copied
    // as it is.
    if (close == std::string::npos) break;
    long long total = 0;
    const auto parsed = std::from_chars(body.data() + digits, body.data() + close, total);
    // The number must fill everything up to the brace: "60" passes, "60s" and "" do not. Skipping
    // leaves `from` alone, so the token's text goes out with the next piece, and the search
    // resumes one character on, which still finds a good token inside a bad one.
    if (close == digits || parsed.ec != std::errc() || parsed.ptr != body.data() + close) continue;
    out.append(body, from, at - from);
    out += std::to_string(std::max(0LL, total - elapsed));
    from = close + 1;
    // The loop step searches from at + 1, so this continues just behind the brace.
    at = close;
  }
  // `from` equals the body's size when a token ends the body; append accepts that and adds
  // nothing.
  out.append(body, from, std::string::npos);
  reply.body = std::move(out);
  return reply;
}

platform::Unexpected<platform::Error> shapeError(std::string message) {
  return platform::unexpected(kScenarioBadShape, std::move(message));
}

// Header values go through textOf, so they need not be strings in the file, but names in the list
// form must be. Only the list form can carry one name twice, such as two Set-Cookie headers.
platform::Expected<FieldList> readHeaders(const platform::Json& headers, const std::string& where) {
  FieldList list;
  if (headers.is_object()) {
    for (const auto& [name, value] : headers.items())
      list.emplace_back(name, platform::textOf(value));
    return list;
  }
  if (headers.is_array()) {
    for (const auto& pair : headers) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string()) {
        return shapeError(where + ": each header is a [name, value] pair");
      }
      list.emplace_back(pair[0].get<std::string>(), platform::textOf(pair[1]));
    }
    return list;
  }
  return shapeError(where + ": \"headers\" is an object or a list of pairs");
}

// Starts from a default Reply and overwrites what the item gives, so {} is a 200 answer with no
// body. `gate` is not read here: only code can hold a reply. Unknown keys are ignored.
platform::Expected<Reply> readReply(const platform::Json& item, const std::string& where) {
  if (!item.is_object()) return shapeError(where + " is not an object");
  Reply reply;
  if (const auto action = item.find("action"); action != item.end()) {
    // An action that is not a text becomes "" and so ends in the unknown action error below.
    const std::string name = action->is_string() ? action->get<std::string>() : "";
    if (name == "answer")
      reply.action = Reply::Action::Answer;
    else if (name == "drop")
      reply.action = Reply::Action::Drop;
    else if (name == "dropMidBody")
      reply.action = Reply::Action::DropMidBody;
    else if (name == "never")
      reply.action = Reply::Action::Never;
    else if (name == "trickle")
      reply.action = Reply::Action::Trickle;
    else
      return shapeError(where + ": unknown action (answer, drop, dropMidBody, never, trickle)");
  }
  if (const auto status = item.find("status"); status != item.end()) {
    // The type test comes first because get would convert other numbers: 200.0 is refused here
    // rather than quietly taken as 200.
    if (!status->is_number_integer() || status->get<int64_t>() < 100 ||
        status->get<int64_t>() > 999) {
      return shapeError(where + ": \"status\" is a number from 100 to 999");
    }
    reply.status = static_cast<int>(status->get<int64_t>());
  }
  const auto json = item.find("json");
  const auto text = item.find("text");
  if (json != item.end() && text != item.end()) {
    return shapeError(where + ": give \"json\" or \"text\", not both");
  }
  if (json != item.end()) {
    reply.body = platform::dumpJson(*json);
    reply.contentType = kJsonContentType;
  } else if (text != item.end()) {
    if (!text->is_string()) return shapeError(where + ": \"text\" is a text");
    reply.body = text->get<std::string>();
    reply.contentType = kTextContentType;
  }
  // Read after the body, so that it replaces the type that "json" or "text" has just filled in.
  if (const auto type = item.find("contentType"); type != item.end()) {
    if (!type->is_string()) return shapeError(where + ": \"contentType\" is a text");
    reply.contentType = type->get<std::string>();
  }
  if (const auto headers = item.find("headers"); headers != item.end()) {
    auto list = readHeaders(*headers, where);
    if (!list.has_value()) return platform::unexpected(list.error());
    reply.headers = std::move(list.value());
  }
  if (const auto delay = item.find("delay"); delay != item.end()) {
    if (!delay->is_number() || delay->get<double>() < 0) {
      return shapeError(where + ": \"delay\" is a number of seconds, not negative");
    }
    reply.delaySeconds = delay->get<double>();
  }
  // Needs the action read above. For other actions "interval" is not looked at, so a wrong one
  // there raises no error.
  if (reply.action == Reply::Action::Trickle) {
    const auto interval = item.find("interval");
    if (interval == item.end() || !interval->is_number() || interval->get<double>() <= 0) {
      return shapeError(where + ": a trickle needs \"interval\", a number of seconds above 0");
    }
    reply.trickleSeconds = interval->get<double>();
  }
  auto sets = readFlagNames(item, "sets", where);
  if (!sets.has_value()) return platform::unexpected(sets.error());
  reply.sets = std::move(sets.value());
  return reply;
}

// Appends to `out` instead of replacing it, so conditions from several keys add up and must all
// hold. An absent key adds nothing and is no error.
platform::Expected<void> readConditions(const platform::Json& route, const char* key,
                                        FieldSource source, const std::string& where,
                                        std::vector<FieldCondition>& out) {
  const auto found = route.find(key);
  if (found == route.end()) return {};
  if (!found->is_object()) return shapeError(where + ": \"" + key + "\" is an object");
  for (const auto& [name, value] : found->items()) {
    out.push_back(FieldCondition{source, name, platform::textOf(value)});
  }
  return {};
}

// Leaves `id` and `addedAt` at their defaults; loadJson fills them once the whole document has
// been read. `where` grows on the way down, so an error deep inside starts like "route 0 reply 1:
// ".
platform::Expected<Route> readRoute(const platform::Json& item, const std::string& where) {
  if (!item.is_object()) return shapeError(where + " is not an object");
  Route route;
  for (const auto& [key, target] :
       {std::pair{"server", &route.server}, std::pair{"method", &route.method},
        std::pair{"path", &route.path}}) {
    const auto found = item.find(key);
    if (found == item.end()) continue;
    if (!found->is_string()) return shapeError(where + ": \"" + key + "\" is a text");
    *target = found->get<std::string>();
  }
  // Catches an absent path and an empty one alike. An empty server or method is accepted and means
  // the same as leaving it out.
  if (route.path.empty()) return shapeError(where + ": \"path\" is missing");
  const std::pair<const char*, FieldSource> sources[] = {{"match", FieldSource::Any},
                                                         {"matchForm", FieldSource::Form},
                                                         {"matchQuery", FieldSource::Query},
                                                         {"matchBody", FieldSource::Body},
                                                         {"matchHeader", FieldSource::Header}};
  for (const auto& [key, source] : sources) {
    auto read = readConditions(item, key, source, where, route.conditions);
    if (!read.has_value()) return platform::unexpected(read.error());
  }
  auto whenSet = readFlagNames(item, "whenSet", where);
  if (!whenSet.has_value()) return platform::unexpected(whenSet.error());
  route.whenSet = std::move(whenSet.value());
  const auto replies = item.find("replies");
  const auto single = item.find("reply");
  if (replies != item.end() && single != item.end()) {
    return shapeError(where + ": give \"replies\" or \"reply\", not both");
  }
  if (single != item.end()) {
    auto reply = readReply(*single, where + " reply");
    if (!reply.has_value()) return platform::unexpected(reply.error());
    route.replies.push_back(std::move(reply.value()));
  } else if (replies != item.end()) {
    if (!replies->is_array() || replies->empty()) {
      return shapeError(where + ": \"replies\" is a list of at least one reply");
    }
    for (size_t i = 0; i < replies->size(); ++i) {
      auto reply = readReply((*replies)[i], where + " reply " + std::to_string(i));
      if (!reply.has_value()) return platform::unexpected(reply.error());
      route.replies.push_back(std::move(reply.value()));
    }
  } else {
    return shapeError(where + ": \"replies\" is missing");
  }
  return route;
}

}  // namespace

// Reply ---------------------------------------------------------------------

Reply Reply::json(const platform::Json& value, int status) {
  Reply reply;
  reply.status = status;
  reply.body = platform::dumpJson(value);
  reply.contentType = kJsonContentType;
  return reply;
}

Reply Reply::text(std::string body, int status, std::string contentType) {
  Reply reply;
  reply.status = status;
  reply.body = std::move(body);
  reply.contentType = std::move(contentType);
  return reply;
}

Reply Reply::empty(int status) {
  Reply reply;
  reply.status = status;
  return reply;
}

Reply Reply::drop() {
  Reply reply;
  reply.action = Action::Drop;
  return reply;
}

// Built through text(), so the reply is announced as plain text unless contentType is changed
// afterwards.
Reply Reply::dropMidBody(std::string body) {
  Reply reply = text(std::move(body));
  reply.action = Action::DropMidBody;
  return reply;
}

Reply Reply::never() {
  Reply reply;
  reply.action = Action::Never;
  return reply;
}

// Takes the interval as given, while the file reader insists on one above 0; callers pass a
// positive number.
Reply Reply::trickle(std::string body, double intervalSeconds) {
  Reply reply = text(std::move(body));
  reply.action = Action::Trickle;
  reply.trickleSeconds = intervalSeconds;
  return reply;
}

// This and the setters below change the reply in place and return a reference. On a temporary such
// as Reply::json(...) that reference lasts only until the end of the full expression, so pass the
// chain on or copy it into a Reply.
Reply& Reply::withHeader(std::string name, std::string value) {
  headers.emplace_back(std::move(name), std::move(value));
  return *this;
}

Reply& Reply::withDelay(double seconds) {
  delaySeconds = seconds;
  return *this;
}

// Copies of a reply share the gate. Each serving of a repeated reply therefore waits behind the
// same one, and opening it once lets all of them through.
Reply& Reply::heldBy(std::shared_ptr<ReplyGate> replyGate) {
  gate = std::move(replyGate);
  return *this;
}

Reply& Reply::setting(std::string flag) {
  sets.push_back(std::move(flag));
  return *this;
}

// Scenario ------------------------------------------------------------------

struct Scenario::State {
  // Guards every member below. find and chosenFor do not lock, so callers hold it, and keep
  // holding it while they use the returned pointer: adding a route may move the whole vector.
  mutable std::mutex mutex;
  std::vector<Route> routes;
  ScenarioFlags flags;
  // Not reset by Scenario::clear, so an id is never given to a second route.
  uint64_t nextId = 1;

  Route* find(uint64_t id) {
    for (auto& route : routes) {
      if (route.id == id) return &route;
    }
    return nullptr;
  }

  // The route that answers a request, or null.
  Route* chosenFor(const JournalEntry& request) {
    // With matching routes of 1, 2 and 1 conditions, in the order added, the second is kept: the
    // third has fewer. With 1, 2 and 2 the third replaces it.
    Route* chosen = nullptr;
    for (auto& route : routes) {
      // Later routes win ties, so ">=".
      if (routeTakes(route, request, flags) &&
          (!chosen || route.conditionCount() >= chosen->conditionCount())) {
        chosen = &route;
      }
    }
    return chosen;
  }
};

Scenario::Scenario() : state_(std::make_unique<State>()) {}
Scenario::~Scenario() = default;

// The builder gets the id rather than a pointer, since later routes may move this one in memory.
// The route is visible to servers at once but takes nothing until it has a reply.
Scenario::RouteBuilder Scenario::on(std::string server, std::string method, std::string path) {
  std::lock_guard lock(state_->mutex);
  Route route;
  route.id = state_->nextId++;
  route.server = std::move(server);
  route.method = std::move(method);
  route.path = std::move(path);
  route.addedAt = platform::now();
  state_->routes.push_back(std::move(route));
  return RouteBuilder(*this, state_->routes.back().id);
}

// Each builder call locks for itself, so requests may be answered between two calls of a chain.
// Give conditions before the reply, or the route may briefly take requests it is not meant for.
// After Scenario::clear the id finds nothing and the call does nothing.
Scenario::RouteBuilder& Scenario::RouteBuilder::when(std::string field, std::string value) {
  std::lock_guard lock(scenario_->state_->mutex);
  if (auto* route = scenario_->state_->find(routeId_)) {
    route->conditions.push_back(
        FieldCondition{FieldSource::Any, std::move(field), std::move(value)});
  }
  return *this;
}

Scenario::RouteBuilder& Scenario::RouteBuilder::whenForm(std::string field, std::string value) {
  std::lock_guard lock(scenario_->state_->mutex);
  if (auto* route = scenario_->state_->find(routeId_)) {
    route->conditions.push_back(
        FieldCondition{FieldSource::Form, std::move(field), std::move(value)});
  }
  return *this;
}

Scenario::RouteBuilder& Scenario::RouteBuilder::whenQuery(std::string field, std::string value) {
  std::lock_guard lock(scenario_->state_->mutex);
  if (auto* route = scenario_->state_->find(routeId_)) {
    route->conditions.push_back(
        FieldCondition{FieldSource::Query, std::move(field), std::move(value)});
  }
  return *this;
}

Scenario::RouteBuilder& Scenario::RouteBuilder::whenBody(std::string field, std::string value) {
  std::lock_guard lock(scenario_->state_->mutex);
  if (auto* route = scenario_->state_->find(routeId_)) {
    route->conditions.push_back(
        FieldCondition{FieldSource::Body, std::move(field), std::move(value)});
  }
  return *this;
}

Scenario::RouteBuilder& Scenario::RouteBuilder::whenHeader(std::string name, std::string value) {
  std::lock_guard lock(scenario_->state_->mutex);
  if (auto* route = scenario_->state_->find(routeId_)) {
    route->conditions.push_back(
        FieldCondition{FieldSource::Header, std::move(name), std::move(value)});
  }
  return *this;
}

Scenario::RouteBuilder& Scenario::RouteBuilder::whenSet(std::string flag) {
  std::lock_guard lock(scenario_->state_->mutex);
  if (auto* route = scenario_->state_->find(routeId_)) route->whenSet.push_back(std::move(flag));
  return *this;
}

Scenario::RouteBuilder& Scenario::RouteBuilder::reply(Reply reply) {
  std::lock_guard lock(scenario_->state_->mutex);
  if (auto* route = scenario_->state_->find(routeId_)) route->replies.push_back(std::move(reply));
  return *this;
}

// Takes no lock, because reply() does and std::mutex must not be locked twice by one thread.
Scenario::RouteBuilder& Scenario::RouteBuilder::replyJson(const platform::Json& value, int status) {
  return reply(Reply::json(value, status));
}

Scenario::RouteBuilder& Scenario::RouteBuilder::replyText(std::string body, int status) {
  return reply(Reply::text(std::move(body), status));
}

// Opened as binary so that the bytes reach the parser without newline translation.
platform::Expected<void> Scenario::loadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return platform::unexpected(kScenarioFileUnreadable, "cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad())
    return platform::unexpected(kScenarioFileUnreadable, "cannot read " + file.string());
  return loadText(text.str());
}

platform::Expected<void> Scenario::loadText(std::string_view jsonText) {
  auto document = platform::parseJson(jsonText);
  if (!document.has_value()) {
    return platform::unexpected(kScenarioNotJson,
                                "scenario is not JSON: " + document.error().message);
  }
  return loadJson(document.value());
}

platform::Expected<void> Scenario::loadJson(const platform::Json& document) {
  if (!document.is_object()) return shapeError("scenario is not a JSON object");
  const auto routes = document.find("routes");
  if (routes == document.end() || !routes->is_array()) {
    return shapeError("scenario has no \"routes\" list");
  }
  // Read every route first so a bad file adds nothing.
  std::vector<Route> read;
  for (size_t i = 0; i < routes->size(); ++i) {
    auto route = readRoute((*routes)[i], "route " + std::to_string(i));
    if (!route.has_value()) return platform::unexpected(route.error());
    read.push_back(std::move(route.value()));
  }
  // One time for the whole document, so the countdowns of all its routes start together. The lock
  // comes only now, so requests are not held up while the document is read.
  const platform::TimePoint now = platform::now();
  std::lock_guard lock(state_->mutex);
  for (auto& route : read) {
    // Ids and positions follow the file's order, and that order decides ties in chosenFor.
    route.id = state_->nextId++;
    route.addedAt = now;
    state_->routes.push_back(std::move(route));
  }
  return {};
}

std::optional<Reply> Scenario::replyFor(const JournalEntry& request) {
  std::lock_guard lock(state_->mutex);
  Route* chosen = state_->chosenFor(request);
  if (!chosen) return std::nullopt;
  // With two replies, counts 0, 1, 2 and 3 give indexes 0, 1, 1 and 1. Read before the increment,
  // or the first reply would be skipped.
  const size_t index = std::min(chosen->served, chosen->replies.size() - 1);
  ++chosen->served;
  // Comes after the route was chosen, so a reply's flags affect the next request and not the one
  // that sets them.
  state_->flags.set(chosen->replies[index].sets);
  return withSecondsLeft(chosen->replies[index], chosen->addedAt);
}

// The answer holds only for this moment: once the lock is released, another request may advance
// the route or set a flag that changes the choice.
std::optional<Reply> Scenario::peekReplyFor(const JournalEntry& request) const {
  std::lock_guard lock(state_->mutex);
  const Route* chosen = state_->chosenFor(request);
  if (!chosen) return std::nullopt;
  return withSecondsLeft(chosen->replies[std::min(chosen->served, chosen->replies.size() - 1)],
                         chosen->addedAt);
}

void Scenario::clear() {
  std::lock_guard lock(state_->mutex);
  state_->routes.clear();
  state_->flags.clear();
}

// Routes keep their `addedAt`, so "${secondsLeft:N}" countdowns run on and do not start over.
void Scenario::rewind() {
  std::lock_guard lock(state_->mutex);
  for (auto& route : state_->routes) route.served = 0;
  state_->flags.clear();
}

size_t Scenario::routeCount() const {
  std::lock_guard lock(state_->mutex);
  return state_->routes.size();
}

}  // namespace devserver
