#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "platform/net/HttpClient.h"
#include "platform/values/JsonText.h"

using namespace devserver;
using namespace std::chrono_literals;
using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResult;

namespace {

// Each test gets a running server with an empty scenario and journal of its own. Routes are added
// afterwards, while the server runs.
class HttpStandInTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start().has_value()); }

  // The base URL depends on the port, which changes when the server is started again, so ask for
  // the URL after the start and do not keep an old one.
  std::string url(const std::string& path) const { return server.baseUrl() + path; }

  // The client blocks off the main thread, as fetchSync requires.
  HttpResult fetch(HttpRequest request) {
    // get() blocks until the call has ended, so the request captured by reference outlives its use
    // on the other thread.
    return std::async(std::launch::async, [&] { return client.fetchSync(request, 10); }).get();
  }

  // Scenario and journal are declared before the server because its initializer uses them, and
  // members are built in order of declaration.
  std::shared_ptr<Scenario> scenario = std::make_shared<Scenario>();
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  HttpStandIn server{"sdk", scenario, journal};
  HttpClient client;
};

}  // namespace

TEST_F(HttpStandInTest, JournalsWhatWasSent) {
  scenario->on("sdk", "POST", "/login/enter").replyJson({{"code", 200}});
  // The query writes a space as + while the form body below writes it as %20; both must decode to
  // a space.
  HttpRequest request = HttpRequest::postForm(url("/login/enter?from=menu&q=a+b%26c"),
                                              {{"username", "玩家 1"}, {"pwd", "x&y=z"}});
  request.addHeader("gameId", "101996").addHeader("Zeta", "last").addHeader("alpha", "");
  const HttpResult result = fetch(request);
  ASSERT_TRUE(result.has_value()) << result.error().description;
  EXPECT_EQ(result->status, 200);

  const auto entries = journal->withPath("sdk", "/login/enter");
  ASSERT_EQ(entries.size(), 1u);
  const JournalEntry& entry = entries[0];
  EXPECT_EQ(entry.sequence, 1u);
  EXPECT_EQ(entry.server, "sdk");
  EXPECT_EQ(entry.method, "POST");
  // The target stays as sent, while query holds the decoded pairs: q=a+b%26c is read as "a b&c".
  // The encoded ampersand must not split the pair.
  EXPECT_EQ(entry.target, "/login/enter?from=menu&q=a+b%26c");
  EXPECT_EQ(entry.query, (FieldList{{"from", "menu"}, {"q", "a b&c"}}));
  EXPECT_EQ(entry.body, "username=%E7%8E%A9%E5%AE%B6%201&pwd=x%26y%3Dz");
  EXPECT_EQ(entry.form, (FieldList{{"username", "玩家 1"}, {"pwd", "x&y=z"}}));
  // One lookup covers both sources: pwd is found in the form and from in the query.
  EXPECT_EQ(entry.field("pwd"), "x&y=z");
  EXPECT_EQ(entry.field("from"), "menu");
  EXPECT_NE(entry.time, platform::WallTime{});
  // No inspector is set in this test, so nothing has judged the signature.
  EXPECT_EQ(entry.sign, SignCheck::NotSigned);

  // Names as spelt, in the order sent, the empty one included.
  FieldList own;
  // The client adds headers of its own, so only the three set above are picked out for comparison.
  for (const auto& header : entry.headers) {
    if (header.first == "gameId" || header.first == "Zeta" || header.first == "alpha")
      own.push_back(header);
  }
  EXPECT_EQ(own, (FieldList{{"gameId", "101996"}, {"Zeta", "last"}, {"alpha", ""}}));
  // The lookup ignores case, although the list keeps the spelling that was sent.
  EXPECT_EQ(entry.header("GAMEID"), "101996");
}

TEST_F(HttpStandInTest, InspectorFillsSlotsOrAnswersFirst) {
  // The inspector sees a request before the routes do. Returning a reply ends the matter there;
  // returning nullopt lets the routes answer. It gets the entry by reference, so what it writes
  // there shows up in the journal.
  server.setInspector([](JournalEntry& request) -> std::optional<Reply> {
    if (request.formField("sign") == "bad") {
      request.sign = SignCheck::Invalid;
      request.signNote = "fields: game_id, random";
      return Reply::json({{"code", 400}, {"msg", "sign error"}});
    }
    if (auto parsed = platform::parseJson(request.body); parsed.has_value()) {
      request.decryptedJson = std::make_shared<platform::Json>(std::move(parsed.value()));
      request.sign = SignCheck::Valid;
    }
    return std::nullopt;
  });
  // The narrower route is added first. Its "9" is text while the body carries the number 9, so the
  // match must not depend on the JSON type.
  scenario->on("sdk", "POST", "/order/index").whenBody("good_id", "9").replyText("order 9");
  scenario->on("sdk", "POST", "/order/index").replyText("order other");

  auto order9 =
      fetch(HttpRequest::postBody(url("/order/index"), R"({"good_id": 9})", "application/json"));
  ASSERT_TRUE(order9.has_value());
  EXPECT_EQ(order9->body, "order 9");
  // The scenario's second route would match this form, but the inspector's reply comes first.
  auto badSign = fetch(HttpRequest::postForm(url("/order/index"), {{"sign", "bad"}}));
  ASSERT_TRUE(badSign.has_value());
  EXPECT_EQ(badSign->body, R"({"code":400,"msg":"sign error"})");

  const auto entries = journal->snapshot();
  ASSERT_EQ(entries.size(), 2u);
  ASSERT_TRUE(entries[0].decryptedJson);
  EXPECT_EQ((*entries[0].decryptedJson)["good_id"], 9);
  EXPECT_EQ(entries[0].sign, SignCheck::Valid);
  EXPECT_EQ(entries[1].sign, SignCheck::Invalid);
  EXPECT_EQ(entries[1].signNote, "fields: game_id, random");
  // A request answered by the inspector still takes the next sequence number.
  EXPECT_EQ(entries[1].sequence, entries[0].sequence + 1);
}

TEST_F(HttpStandInTest, BuiltInRoutesTakePrecedenceOrFallBack) {
  // A built-in route with the default precedence is asked before the scenario. Returning nullopt,
  // as for /built-in/pass, hands the request on to it.
  server.addRoute("GET", "/built-in/*", [](const JournalEntry& request) -> std::optional<Reply> {
    if (request.path == "/built-in/pass") return std::nullopt;
    return Reply::text("built-in " + request.path);
  });
  // The empty method matches any method. As the route comes after the scenario, POST /fallback
  // gets the scenario's reply, and GET /fallback, which the scenario does not know, ends here.
  server.addRoute(
      "", "/fallback",
      [](const JournalEntry&) { return std::optional<Reply>(Reply::text("fallback")); },
      HttpStandIn::Precedence::AfterScenario);
  // An exception in a handler must become a 500 with its text instead of ending the server; the
  // cases after it need the server alive.
  server.addRoute("GET", "/throws", [](const JournalEntry&) -> std::optional<Reply> {
    throw std::runtime_error("handler bug");
  });
  scenario->on("sdk", "GET", "/built-in/x").replyText("scenario x");
  scenario->on("sdk", "GET", "/built-in/pass").replyText("scenario pass");
  scenario->on("sdk", "POST", "/fallback").replyText("scenario fallback");

  struct Case {
    HttpRequest request;
    int status;
    std::string body;
  };
  const Case cases[] = {
      {HttpRequest::get(url("/built-in/x")), 200, "built-in /built-in/x"},
      {HttpRequest::get(url("/built-in/pass")), 200, "scenario pass"},
      {HttpRequest::postForm(url("/fallback"), {}), 200, "scenario fallback"},
      {HttpRequest::get(url("/fallback")), 200, "fallback"},
      {HttpRequest::get(url("/throws")), 500, "stand-in handler failed: handler bug"},
      {HttpRequest::get(url("/nothing")), 404, "no route for GET /nothing"},
  };
  for (const auto& c : cases) {
    const HttpResult result = fetch(c.request);
    ASSERT_TRUE(result.has_value()) << c.request.url;
    EXPECT_EQ(result->status, c.status) << c.request.url;
    EXPECT_EQ(result->body, c.body) << c.request.url;
  }
  // All six requests are journaled, including the one whose handler threw and the one that matched
  // no route.
  EXPECT_EQ(journal->size(), std::size(cases));
}

TEST_F(HttpStandInTest, ServersShareOneJournalAndScenario) {
  // The name given here selects the scenario routes: the same path is answered on "operations" and
  // gives 404 on "sdk".
  HttpStandIn operations("operations", scenario, journal);
  ASSERT_TRUE(operations.start().has_value());
  EXPECT_NE(operations.port(), server.port());
  scenario->on("operations", "GET", "/notice/index").replyText("notice");

  const HttpResult onSdk = fetch(HttpRequest::get(url("/notice/index")));
  const HttpResult onOperations = fetch(HttpRequest::get(operations.baseUrl() + "/notice/index"));
  ASSERT_TRUE(onSdk.has_value() && onOperations.has_value());
  EXPECT_EQ(onSdk->status, 404);
  EXPECT_EQ(onOperations->body, "notice");
  EXPECT_EQ(journal->withPath("operations", "/notice/index").size(), 1u);
  // Without a server name the lookup covers both servers, so it also finds the request that got
  // the 404.
  EXPECT_EQ(journal->withPath("/notice/index").size(), 2u);
}

TEST_F(HttpStandInTest, StopEndsHeldAndDelayedRequestsAndIsIdempotent) {
  scenario->on("sdk", "GET", "/never").reply(Reply::never());
  // The reply's delay of 60 s and the client's limit of 30 s are both far longer than the test
  // should take, so only the stop can end these requests early.
  scenario->on("sdk", "GET", "/slow").reply(Reply::text("late").withDelay(60));
  auto held = std::async(std::launch::async,
                         [&] { return client.fetchSync(HttpRequest::get(url("/never")), 30); });
  auto slow = std::async(std::launch::async,
                         [&] { return client.fetchSync(HttpRequest::get(url("/slow")), 30); });
  // Both requests must have reached the server before the stop. Otherwise they could fail to
  // connect at all, which is a different error from a lost connection.
  ASSERT_TRUE(
      journal->waitFor([](const JournalEntry& e) { return e.path == "/never"; }, 10s).has_value());
  ASSERT_TRUE(
      journal->waitFor([](const JournalEntry& e) { return e.path == "/slow"; }, 10s).has_value());

  server.stop();
  EXPECT_FALSE(server.isRunning());
  const HttpResult heldResult = held.get();
  const HttpResult slowResult = slow.get();
  ASSERT_FALSE(heldResult.has_value());
  EXPECT_EQ(heldResult.error().code, platform::kHttpErrorNetworkConnectionLost);
  ASSERT_FALSE(slowResult.has_value());
  EXPECT_EQ(slowResult.error().code, platform::kHttpErrorNetworkConnectionLost);
  // A second stop on a stopped server must return without harm.
  server.stop();

  // It starts again, on a port of its own.
  ASSERT_TRUE(server.start().has_value());
  EXPECT_TRUE(server.isRunning());
  // The scenario survives the restart, so routes can still be added to the same object.
  scenario->on("sdk", "GET", "/again").replyText("again");
  const HttpResult again = fetch(HttpRequest::get(url("/again")));
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->body, "again");
}

TEST_F(HttpStandInTest, AGatedReplyWaitsForItsGateWithoutHoldingAWorker) {
  // The fixture has already started the server, so it is stopped while the limits change and then
  // started with them.
  server.stop();
  // With a single worker, a held reply that kept its thread would block the second held request
  // and the free one.
  server.setLimits({.readTimeoutSeconds = 5, .workers = 1, .maxConnections = 512});
  ASSERT_TRUE(server.start().has_value());
  auto gate = std::make_shared<ReplyGate>();
  scenario->on("sdk", "GET", "/held").reply(Reply::text("released").heldBy(gate));
  scenario->on("sdk", "GET", "/free").replyText("free");
  auto first = std::async(std::launch::async,
                          [&] { return client.fetchSync(HttpRequest::get(url("/held")), 10); });
  auto second = std::async(std::launch::async,
                           [&] { return client.fetchSync(HttpRequest::get(url("/held")), 10); });
  // Waiting for two held requests shows that the one worker took up the second while the first was
  // still waiting.
  ASSERT_TRUE(gate->waitUntilHolding(2, 10s));
  // A wait of zero only looks at the present count.
  EXPECT_FALSE(gate->waitUntilHolding(3, 0ms)) << "two held, not three";
  EXPECT_EQ(journal->withPath("sdk", "/held").size(), 2u);

  // The one worker is free for other requests meanwhile.
  const HttpResult free = fetch(HttpRequest::get(url("/free")));
  ASSERT_TRUE(free.has_value()) << free.error().description;
  EXPECT_EQ(free->body, "free");

  gate->open();
  // The count drops to zero as soon as the gate opens, before the clients have been seen to
  // receive their replies.
  EXPECT_EQ(gate->holding(), 0u);
  for (auto* held : {&first, &second}) {
    const HttpResult result = held->get();
    ASSERT_TRUE(result.has_value()) << result.error().description;
    EXPECT_EQ(result->body, "released");
  }
  // An open gate holds nothing back.
  const HttpResult later = fetch(HttpRequest::get(url("/held")));
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ(later->body, "released");
}

TEST_F(HttpStandInTest, StopEndsARequestHeldByItsGateUnanswered) {
  auto gate = std::make_shared<ReplyGate>();
  scenario->on("sdk", "GET", "/held").reply(Reply::text("released").heldBy(gate));
  auto held = std::async(std::launch::async,
                         [&] { return client.fetchSync(HttpRequest::get(url("/held")), 30); });
  // The stop must meet a request that is already held, not one still on its way.
  ASSERT_TRUE(gate->waitUntilHolding(1, 10s));

  server.stop();
  const HttpResult result = held.get();
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().code, platform::kHttpErrorNetworkConnectionLost);
  // Opening the gate after the stop sends nothing and starts nothing.
  gate->open();
  // Opening a gate whose server has stopped must not bring the server back.
  EXPECT_FALSE(server.isRunning());
}

TEST_F(HttpStandInTest, StartingTwiceOrOnATakenPortFails) {
  // SetUp has started this server, so this is the second start.
  const auto twice = server.start();
  ASSERT_FALSE(twice.has_value());
  EXPECT_EQ(twice.error().code, kStandInAlreadyRunning);

  // The port passed here is the one the fixture's server is listening on, so the second server
  // cannot bind it.
  HttpStandIn clash("clash", scenario, journal, server.port());
  const auto taken = clash.start();
  ASSERT_FALSE(taken.has_value());
  EXPECT_EQ(taken.error().code, kStandInCannotListen);
  EXPECT_FALSE(clash.isRunning());
}

TEST(Journal, WaitsForAnEntryOrGivesUp) {
  Journal journal;
  // The journal is empty, so this wait runs its 20 ms and returns nothing.
  EXPECT_FALSE(journal.waitForPath("/later", 20ms).has_value());
  JournalEntry entry;
  entry.path = "/earlier";
  journal.record(entry);
  // The writer records "/later" once the waiter has looked at "/earlier":
  // the waiter holds the journal's lock from that look until it waits, so
  // the entry it waits for comes while it waits.
  std::promise<void> lookedAtEarlier;
  // The predicate may see "/earlier" again when the journal is scanned anew, and a second
  // set_value on the same promise would throw. The flag lets it happen once.
  bool looked = false;
  std::thread writer([&] {
    lookedAtEarlier.get_future().wait();
    JournalEntry later;
    later.path = "/later";
    journal.record(later);
  });
  const auto later = journal.waitFor(
      [&](const JournalEntry& seen) {
        if (seen.path == "/earlier" && !looked) {
          looked = true;
          lookedAtEarlier.set_value();
        }
        return seen.path == "/later";
      },
      10s);
  // A waiter that never looked still lets the writer end.
  if (!looked) lookedAtEarlier.set_value();
  // Joining before the assertions matters: a return with the thread still joinable would end the
  // whole program.
  writer.join();
  EXPECT_TRUE(looked);
  ASSERT_TRUE(later.has_value());
  EXPECT_EQ(later->sequence, 2u);
  EXPECT_EQ(journal.last()->path, "/later");
  // Entries already there count.
  EXPECT_EQ(journal.waitForPath("/earlier", 0ms)->sequence, 1u);
  journal.clear();
  EXPECT_EQ(journal.size(), 0u);
  EXPECT_FALSE(journal.last().has_value());
}

namespace {

// Linux lists one folder per thread of the process under this path, so counting the entries counts
// the threads.
size_t threadCount() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<size_t>(std::distance(begin(tasks), end(tasks)));
}

// A loopback connection that sends the start of a post and never the rest;
// reads on it give up after ten seconds.
int openHalfSentRequest(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const timeval limit{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  // The header promises 100 bytes and only three follow, so the server is left waiting for 97
  // more.
  const std::string start =
      "POST /order/index HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\nabc";
  // A send that takes only part of the text counts as a failure too. MSG_NOSIGNAL makes a closed
  // peer an error return instead of a SIGPIPE that would end the test program.
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::send(fd, start.data(), start.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(start.size())) {
    ::close(fd);
    return -1;
  }
  // The caller owns the descriptor and must close it.
  return fd;
}

}  // namespace

TEST(HttpStandInLimitsTest, HalfSentRequestsHoldNoThreadAndCloseAfterTheReadTimeOut) {
  constexpr size_t kWorkers = 4;
  constexpr int kHalfSent = 200;
  auto scenario = std::make_shared<Scenario>();
  auto journal = std::make_shared<Journal>();
  scenario->on("sdk", "GET", "/hello").replyText("hi");
  HttpStandIn server{"sdk", scenario, journal};
  // The connection limit of 512 leaves room for the 200 half-sent requests and the normal one, so
  // none is turned away for being too many. The read limit of one second is far below the ten that
  // the test's sockets wait.
  server.setLimits({.readTimeoutSeconds = 1, .workers = kWorkers, .maxConnections = 512});
  ASSERT_TRUE(server.start().has_value());
  HttpClient client;
  // Counted after the start, so threads the server already has are part of the base.
  const size_t threadsBefore = threadCount();

  std::vector<int> halfSent;
  for (int i = 0; i < kHalfSent; ++i) {
    const int fd = openHalfSentRequest(server.port());
    ASSERT_GE(fd, 0);
    halfSent.push_back(fd);
  }
  // A normal request is served meanwhile.
  const HttpResult result =
      std::async(std::launch::async, [&] {
        return client.fetchSync(HttpRequest::get(server.baseUrl() + "/hello"), 10);
      }).get();
  ASSERT_TRUE(result.has_value()) << result.error().description;
  EXPECT_EQ(result->body, "hi");
  // One thread per connection would add about 200, while the bound allows four more than before.
  EXPECT_LE(threadCount(), threadsBefore + kWorkers);

  // Each half-sent request is closed without an answer once its time is up.
  for (const int fd : halfSent) {
    char byte = 0;
    // errno is cleared so that a value left from an earlier call cannot pass for ECONNRESET.
    errno = 0;
    // Zero means the server closed the connection in order, and a reset is accepted as well. A
    // byte received would be an answer, and running into the socket's own ten-second limit gives
    // another errno; both fail.
    const ssize_t got = ::recv(fd, &byte, 1, 0);
    EXPECT_TRUE(got == 0 || (got < 0 && errno == ECONNRESET))
        << "recv " << got << " errno " << errno;
    ::close(fd);
  }
  // A request whose body never arrived in full is not journaled.
  EXPECT_TRUE(journal->withPath("sdk", "/order/index").empty());
}
