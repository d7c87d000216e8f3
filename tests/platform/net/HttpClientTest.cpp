/*
 * Drives HttpClient against a scripted server on loopback and checks both sides of each exchange:
 * the result handed to the completion, and the request as the server recorded it. A test scripts
 * its routes in the scenario first, sends through a client, then reads the result and, where the
 * wire matters, the journal. Completions meant for the main queue run only while the test thread
 * runs that queue, so waiting there always means pumping it; completions on the session queue run
 * on the client's worker and hand their values over through promises or atomics. Tests that loop
 * over rows and count requests clear the journal before each row.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "devserver/lib/SilentListener.h"
#include "platform/crypto/Gzip.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/net/HttpClient.h"

using namespace platform;
using namespace std::chrono_literals;
using devserver::Reply;

namespace {

class HttpClientTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a server that
  // did not start.
  void SetUp() override { ASSERT_TRUE(server.start().has_value()); }

  std::string url(const std::string& path) const { return server.baseUrl() + path; }

  // Sends on the main queue and runs it until the completion arrives.
  HttpResult fetch(HttpClient& client, HttpRequest request) {
    std::optional<HttpResult> result;
    // The completion writes to a local by reference, which works because this same frame then
    // waits for it.
    client.send(std::move(request), DeliverOn::MainQueue,
                [&](HttpResult r) { result = std::move(r); });
    EXPECT_TRUE(mainQueue()->runUntil([&] { return result.has_value(); }, 10s));
    // After a timeout the callers still get a failure they can inspect, so their own assertions
    // report it instead of reading an empty optional.
    return result.value_or(httpFailure(kHttpErrorUnknown, "no completion"));
  }
  // Goes through the fixture's client, so connections and statistics add up over the calls of one
  // test; the connection reuse tests count on that.
  HttpResult fetch(HttpRequest request) { return fetch(client, std::move(request)); }

  // The order of these members matters. The server's initializer reads scenario and journal, so
  // they must come before it, and destruction runs in reverse, so the client goes first, while the
  // server it may still be talking to is alive.
  std::shared_ptr<devserver::Scenario> scenario = std::make_shared<devserver::Scenario>();
  std::shared_ptr<devserver::Journal> journal = std::make_shared<devserver::Journal>();
  devserver::HttpStandIn server{"sdk", scenario, journal};
  HttpClient client;
};

}  // namespace

TEST_F(HttpClientTest, AnswersCarryStatusHeadersAndBody) {
  scenario->on("sdk", "GET", "/hello").replyJson({{"code", 200}, {"msg", "ok"}});
  scenario->on("sdk", "POST", "/login/index")
      .reply(Reply::text("welcome", 201).withHeader("X-Trace", "7"));
  scenario->on("sdk", "GET", "/empty").reply(Reply::empty(204));

  struct Case {
    HttpRequest request;
    int status;
    std::string body;
  };
  // The last two rows show that a route matches on method as well as path: /hello is scripted for
  // GET only, so a post to it gets the 404 text. A 404 is still a response with a status and a
  // body, not a failure.
  const Case cases[] = {
      {HttpRequest::get(url("/hello")), 200, R"({"code":200,"msg":"ok"})"},
      {HttpRequest::postForm(url("/login/index"), {{"a", "1"}}), 201, "welcome"},
      {HttpRequest::get(url("/empty")), 204, ""},
      {HttpRequest::get(url("/nowhere")), 404, "no route for GET /nowhere"},
      {HttpRequest::postForm(url("/hello"), {}), 404, "no route for POST /hello"},
  };
  for (const auto& c : cases) {
    const HttpResult result = fetch(c.request);
    ASSERT_TRUE(result.has_value()) << c.request.url << ": " << result.error().description;
    EXPECT_EQ(result->status, c.status) << c.request.url;
    EXPECT_EQ(result->body, c.body) << c.request.url;
  }
  const HttpResult traced = fetch(HttpRequest::postForm(url("/login/index"), {}));
  ASSERT_TRUE(traced.has_value());
  // The server sent "X-Trace"; the lookup by "x-trace" shows that header names are matched without
  // regard to case.
  EXPECT_EQ(traced->header("x-trace"), "7");
  EXPECT_EQ(traced->header("Content-Type"), "text/plain; charset=utf-8");
}

TEST_F(HttpClientTest, ServerErrorWithHtmlBodyIsAResponseNotAFailure) {
  const std::string page = "<html><body><h1>500 Internal Server Error</h1></body></html>";
  scenario->on("sdk", "POST", "/init").reply(Reply::text(page, 500, "text/html"));
  const HttpResult result = fetch(HttpRequest::postForm(url("/init"), {{"game_id", "101996"}}));
  // A result holds a value whenever the server answered, whatever the status, so callers have to
  // look at the status themselves; the error side is for exchanges that produced no usable answer.
  ASSERT_TRUE(result.has_value()) << result.error().description;
  EXPECT_EQ(result->status, 500);
  EXPECT_EQ(result->body, page);
}

TEST_F(HttpClientTest, TransportFailuresCarryThePlatformNumbers) {
  scenario->on("sdk", "GET", "/drop-mid-body").reply(Reply::dropMidBody(std::string(4096, 'b')));
  scenario->on("sdk", "GET", "/drop").reply(Reply::drop());
  scenario->on("sdk", "GET", "/never").reply(Reply::never());
  // Ten seconds of body at a byte per 50 ms: only a whole-request deadline
  // ends it sooner.
  scenario->on("sdk", "GET", "/trickle").reply(Reply::trickle(std::string(200, 't'), 0.05));
  devserver::SilentListener silent;
  ASSERT_NE(silent.port(), 0);
  // Nothing listens on this port, so the connection is refused at once and does not run into a
  // timeout.
  const std::string refused =
      "http://127.0.0.1:" + std::to_string(devserver::unusedLoopbackPort()) + "/init";
  const std::string blackHole = "http://127.0.0.1:" + std::to_string(silent.port()) + "/init";

  struct Case {
    const char* what;
    HttpRequest request;
    int code;
  };
  // The short timeouts of 0.3 and 0.5 s lie far below the 10 s that fetch() waits, so it is the
  // client's own deadline that ends those requests. The malformed address has a port above 65535,
  // so it is rejected as an address before any connection is tried.
  const Case cases[] = {
      {"refused port", HttpRequest::get(refused), kHttpErrorCannotConnectToHost},
      {"listener that never answers", HttpRequest::get(blackHole).setTimeout(0.3),
       kHttpErrorTimedOut},
      {"server that holds the request", HttpRequest::get(url("/never")).setTimeout(0.3),
       kHttpErrorTimedOut},
      {"server that trickles its answer", HttpRequest::get(url("/trickle")).setTimeout(0.5),
       kHttpErrorTimedOut},
      {"connection dropped mid-body", HttpRequest::get(url("/drop-mid-body")),
       kHttpErrorNetworkConnectionLost},
      {"connection closed without an answer", HttpRequest::get(url("/drop")),
       kHttpErrorNetworkConnectionLost},
      {"unsupported scheme", HttpRequest::get("ftp://127.0.0.1/file"), kHttpErrorUnsupportedURL},
      {"malformed address", HttpRequest::get("http://127.0.0.1:99999999/"), kHttpErrorBadURL},
      {"empty address", HttpRequest::get(""), kHttpErrorBadURL},
  };
  for (const auto& c : cases) {
    const HttpResult result = fetch(c.request);
    ASSERT_FALSE(result.has_value()) << c.what;
    EXPECT_EQ(result.error().code, c.code) << c.what << ": " << result.error().description;
    // Callers log the description, so a failure must not come with an empty one.
    EXPECT_FALSE(result.error().description.empty());
  }
}

TEST_F(HttpClientTest, HeadersArriveInTheCallersOrderIncludingAnEmptyOne) {
  scenario->on("sdk", "GET", "/notice/index").replyJson({{"code", 200}});
  HttpRequest request = HttpRequest::get(url("/notice/index"));
  // An empty value must still be sent as a header, not dropped. The last value carries a line
  // break which, sent as it stands, would end the header and start a new one named Injected.
  request.addHeader("gameId", "101996")
      .addHeader("platformId", "")
      .addHeader("packageName", "com.example.game")
      .addHeader("osType", "2")
      .addHeader("devicesInfo", "line\r\nInjected: yes");
  request.referer = "http://game.example/page";
  request.cachePolicy = CachePolicy::ReloadIgnoringCache;
  ASSERT_TRUE(fetch(request).has_value());

  const auto entry = journal->last();
  ASSERT_TRUE(entry.has_value());
  std::vector<std::pair<std::string, std::string>> sent;
  // The outer loop walks the headers as the server received them, so the collected list keeps the
  // order on the wire and would also show a header sent twice.
  for (const auto& header : entry->headers) {
    for (const char* name : {"gameId", "platformId", "packageName", "osType", "devicesInfo"}) {
      // Compares the exact spelling, so a name whose letter case was changed on the way would be
      // missing from the list.
      if (header.first == name) sent.push_back(header);
    }
  }
  // The carriage return and the line feed each become one space, hence the two spaces in "line
  // Injected: yes".
  EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{
                      {"gameId", "101996"},
                      {"platformId", ""},
                      {"packageName", "com.example.game"},
                      {"osType", "2"},
                      {"devicesInfo", "line  Injected: yes"}}));
  // Confirms from the server's side that the line break did not produce a second header.
  EXPECT_FALSE(entry->header("Injected").has_value());
  EXPECT_EQ(entry->header("Referer"), "http://game.example/page");
  // The reload policy reaches the server as this header; the test never adds it by hand.
  EXPECT_EQ(entry->header("Cache-Control"), "no-cache");
  EXPECT_FALSE(entry->header("Expect").has_value());
}

TEST_F(HttpClientTest, FormAndQueryValuesArriveIntact) {
  scenario->on("sdk", "", "/role/index").replyJson({{"code", 200}});
  // Each value breaks a careless encoder: non-ASCII text, the separators & and =, a plus sign that
  // a form decoder would read as a space, an empty value and a real space.
  const HttpFields fields = {
      {"role_name", "角色名"}, {"remark", "a&b=c+d"}, {"blank", ""}, {"space", "x y"}};

  ASSERT_TRUE(fetch(HttpRequest::postForm(url("/role/index"), fields)).has_value());
  auto posted = journal->last();
  ASSERT_TRUE(posted.has_value());
  EXPECT_EQ(posted->form, fields);
  EXPECT_EQ(posted->header("Content-Type"), "application/x-www-form-urlencoded");

  // The same fields now travel in the address instead of the body, so both encoders are held to
  // the same values.
  ASSERT_TRUE(fetch(HttpRequest::get(url("/role/index"), fields)).has_value());
  auto queried = journal->last();
  ASSERT_TRUE(queried.has_value());
  EXPECT_EQ(queried->query, fields);
}

TEST_F(HttpClientTest, RawBodyArrivesByteForByte) {
  scenario->on("sdk", "POST", "/api/v1/Game/OpenService/list").replyJson({{"code", 200}});
  std::string body(2 * 1024 * 1024, '\0');
  // The values run from 0 to 250 and repeat every 251 bytes: 0, 31, 62 and so on up to 248, then
  // 28. As 251 does not divide the usual power-of-two block sizes, a lost or swapped block changes
  // the content, and the zero bytes catch code that treats the body as a C string.
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 31 % 251);
  ASSERT_TRUE(
      fetch(HttpRequest::postBody(url("/api/v1/Game/OpenService/list"), body, "application/json"))
          .has_value());
  auto entry = journal->last();
  ASSERT_TRUE(entry.has_value());
  // Comparing inside EXPECT_TRUE keeps a failure from printing two strings of 2 MiB.
  EXPECT_TRUE(entry->body == body);
  EXPECT_EQ(entry->header("Content-Type"), "application/json");
  // The length is declared up front: 2 * 1024 * 1024 = 2097152.
  EXPECT_EQ(entry->header("Content-Length"), std::to_string(body.size()));
}

TEST_F(HttpClientTest, CompletionRunsOnTheQueueTheCallerChose) {
  scenario->on("sdk", "GET", "/where").replyText("here");
  // The optional separates a completion that has not run from one that ran in the wrong place.
  std::optional<bool> onMain;
  client.send(HttpRequest::get(url("/where")), DeliverOn::MainQueue,
              [&](HttpResult) { onMain = isMainThread() && !client.sessionQueue()->isCurrent(); });
  ASSERT_TRUE(mainQueue()->runUntil([&] { return onMain.has_value(); }, 10s));
  EXPECT_TRUE(*onMain);

  // This completion runs on the worker thread, so a promise carries both answers back; the main
  // queue need not run for it.
  std::promise<std::pair<bool, bool>> onSession;
  client.send(HttpRequest::get(url("/where")), DeliverOn::SessionQueue, [&](HttpResult) {
    onSession.set_value({client.sessionQueue()->isCurrent(), isMainThread()});
  });
  // Taking the future after the send is fine, since the promise keeps a value that was set
  // earlier.
  auto future = onSession.get_future();
  ASSERT_EQ(future.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(future.get(), std::make_pair(true, false));
}

// The loop is quiet once every answer has arrived and what it started has
// run: a late answer (held until the chain has sent its request), and a
// chain of a session-queue answer that hops to the main queue and sends
// again, are waited for; an answer that never comes is not.
TEST_F(HttpClientTest, TheLoopIsQuietOnlyOnceEveryAnswerAndWhatItStartedHaveRun) {
  auto gate = std::make_shared<devserver::ReplyGate>();
  scenario->on("sdk", "GET", "/late").reply(Reply::text("late").heldBy(gate));
  scenario->on("sdk", "GET", "/first").replyText("first");
  scenario->on("sdk", "GET", "/never").reply(Reply::never());
  std::vector<std::string> answers;
  // This callback and the hop below both run on the main queue, so the list is touched by one
  // thread only and needs no lock.
  const auto record = [&](HttpResult r) { answers.push_back(r.has_value() ? r->body : "failed"); };
  client.send(HttpRequest::get(url("/late")), DeliverOn::MainQueue, record);
  client.send(HttpRequest::get(url("/first")), DeliverOn::SessionQueue, [&](HttpResult) {
    mainQueue()->async([&] {
      answers.push_back("hop");
      client.send(HttpRequest::get(url("/late")), DeliverOn::MainQueue, record);
    });
  });
  // Both late answers leave only once the chain's request is held too, while
  // the loop waits for quiet.
  std::thread opener([&] {
    // The second held request exists only after the hop has run and sent it. Opening the gate at
    // two therefore guarantees that "hop" comes before both "late" answers; opening it at one
    // could let the first answer overtake the hop.
    gate->waitUntilHolding(2, 10s);
    gate->open();
  });
  // Has to run while the opener waits: the hop that sends the second request is a main queue task,
  // so without this the gate would never hold two.
  EXPECT_TRUE(mainQueue()->runUntilQuiet(10s));
  opener.join();
  EXPECT_EQ(answers, (std::vector<std::string>{"hop", "late", "late"}));

  client.send(HttpRequest::get(url("/never")), DeliverOn::MainQueue, record);
  // The request is still outstanding, so the wait gives up after 50 ms and reports that the loop
  // is not quiet.
  EXPECT_FALSE(mainQueue()->runUntilQuiet(50ms));
  client.cancelAll();
  // Cancelling gives the outstanding request its completion, and once that has been delivered the
  // loop can become quiet.
  EXPECT_TRUE(mainQueue()->runUntilQuiet(10s));
  EXPECT_EQ(answers.back(), "failed");
}

TEST_F(HttpClientTest, SessionQueueRunsTasksInOrderOnTheWorker) {
  // Not locked: only tasks on the session queue append to it, and the test reads it after the
  // future is ready, which the last task triggers after its own append.
  std::vector<int> order;
  std::promise<void> done;
  auto queue = client.sessionQueue();
  for (int i = 0; i < 5; ++i) {
    queue->async([&, i] {
      EXPECT_TRUE(queue->isCurrent());
      order.push_back(i);
      if (i == 4) done.set_value();
    });
  }
  ASSERT_EQ(done.get_future().wait_for(10s), std::future_status::ready);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  // The test thread is not the worker, so the same check must be false here.
  EXPECT_FALSE(queue->isCurrent());
}

TEST_F(HttpClientTest, BodiesOverTheCapFail) {
  scenario->on("sdk", "GET", "/big").replyText(std::string(4000, 'x'));
  // A body of exactly the cap is allowed; the limit is broken only above it.
  scenario->on("sdk", "GET", "/exact").replyText(std::string(1000, 'x'));
  client.setMaxBodyBytes(1000);
  EXPECT_EQ(client.maxBodyBytes(), 1000u);

  // 4000 bytes against a cap of 1000 fail the whole request; the caller does not get a shortened
  // body.
  const HttpResult big = fetch(HttpRequest::get(url("/big")));
  ASSERT_FALSE(big.has_value());
  EXPECT_EQ(big.error().code, kHttpErrorDataLengthExceedsMaximum);

  const HttpResult exact = fetch(HttpRequest::get(url("/exact")));
  ASSERT_TRUE(exact.has_value());
  EXPECT_EQ(exact->body.size(), 1000u);

  // A compressed body is counted as it decodes, past its declared length.
  auto packed = gzip(std::string(100000, 'z'));
  ASSERT_TRUE(packed.has_value());
  // Guards the test itself: if the packed form were over the cap, the request could fail on its
  // compressed size and say nothing about counting decoded bytes.
  ASSERT_LT(packed->size(), 1000u);
  scenario->on("sdk", "GET", "/packed")
      .reply(Reply::text(*packed).withHeader("Content-Encoding", "gzip"));
  const HttpResult inflated = fetch(HttpRequest::get(url("/packed")));
  ASSERT_FALSE(inflated.has_value());
  EXPECT_EQ(inflated.error().code, kHttpErrorDataLengthExceedsMaximum);
}

TEST_F(HttpClientTest, ContentCodingIsDecoded) {
  auto packed = gzip("{\"code\":200}");
  ASSERT_TRUE(packed.has_value());
  scenario->on("sdk", "GET", "/packed")
      .reply(Reply::text(*packed).withHeader("Content-Encoding", "gzip"));
  // Plain text labelled as gzip must end in a decoding failure and not be passed on as if it were
  // the body.
  scenario->on("sdk", "GET", "/broken")
      .reply(Reply::text("not gzip at all").withHeader("Content-Encoding", "gzip"));

  const HttpResult decoded = fetch(HttpRequest::get(url("/packed")));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->body, "{\"code\":200}");

  const HttpResult broken = fetch(HttpRequest::get(url("/broken")));
  ASSERT_FALSE(broken.has_value());
  EXPECT_EQ(broken.error().code, kHttpErrorCannotDecodeContentData);
}

TEST_F(HttpClientTest, CancelCompletesOnceWithCancelled) {
  scenario->on("sdk", "GET", "/never").reply(Reply::never());
  std::vector<HttpResult> results;
  const HttpRequestId id = client.send(HttpRequest::get(url("/never")), DeliverOn::MainQueue,
                                       [&](HttpResult r) { results.push_back(std::move(r)); });
  // Waits until the server has the request, so that the cancel hits a transfer under way and not
  // one still waiting to be sent.
  ASSERT_TRUE(journal->waitForPath("/never", 10s).has_value());
  client.cancel(id);
  // Cancelling the same id again must be harmless and must not bring a second completion.
  client.cancel(id);
  ASSERT_TRUE(mainQueue()->runUntil([&] { return !results.empty(); }, 10s));
  // A second completion would be queued before the client counts the
  // request as answered.
  ASSERT_TRUE(mainQueue()->runUntilQuiet(10s));
  ASSERT_EQ(results.size(), 1u);
  ASSERT_FALSE(results[0].has_value());
  EXPECT_EQ(results[0].error().code, kHttpErrorCancelled);
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsOutstandingRequestsOnce) {
  scenario->on("sdk", "GET", "/never").reply(Reply::never());
  // Atomic because the session queue completion writes them on the worker thread. The main queue
  // pair can be plain integers, since this thread runs that queue itself.
  std::atomic<int> sessionCompletions{0};
  std::atomic<int> sessionCode{0};
  int mainCompletions = 0;
  int mainCode = 0;
  {
    // The inner scope ends the client's life at its closing brace; that destructor is what the
    // test exercises.
    HttpClient doomed;
    doomed.send(HttpRequest::get(url("/never")), DeliverOn::SessionQueue, [&](HttpResult r) {
      // Puts status and error code into one number, so an unexpected answer would show up as its
      // status in the comparison below.
      sessionCode = r.has_value() ? r->status : r.error().code;
      ++sessionCompletions;
    });
    doomed.send(HttpRequest::get(url("/never")), DeliverOn::MainQueue, [&](HttpResult r) {
      mainCode = r.has_value() ? r->status : r.error().code;
      ++mainCompletions;
    });
    // Any journaled request will do, so only one of the two is known to have reached the server;
    // both must be cancelled wherever they stand.
    ASSERT_TRUE(journal->waitFor([](const auto&) { return true; }, 10s).has_value());
  }
  // Session-queue completions have run by the time the destructor returns.
  EXPECT_EQ(sessionCompletions.load(), 1);
  EXPECT_EQ(sessionCode.load(), kHttpErrorCancelled);
  // The main queue completion is delivered only when the queue runs again, by which time the
  // client is gone.
  ASSERT_TRUE(mainQueue()->runUntil([&] { return mainCompletions > 0; }, 10s));
  ASSERT_TRUE(mainQueue()->runUntilQuiet(10s));
  EXPECT_EQ(mainCompletions, 1);
  EXPECT_EQ(mainCode, kHttpErrorCancelled);
  // Checked once more after the loop has gone quiet, to catch a duplicate that arrives late.
  EXPECT_EQ(sessionCompletions.load(), 1);
}

TEST_F(HttpClientTest, ClientDestroyedByItsOwnCompletionFinishesCleanly) {
  scenario->on("sdk", "GET", "/hello").replyText("hi");
  // The extra shared layer lets the completion hold the owner of the client and empty it from
  // inside, so the destructor runs on the client's own session queue.
  auto owned = std::make_shared<std::unique_ptr<HttpClient>>(std::make_unique<HttpClient>());
  std::promise<int> status;
  (*owned)->send(HttpRequest::get(url("/hello")), DeliverOn::SessionQueue,
                 [owned, &status](HttpResult r) {
                   owned->reset();
                   // Set only after the reset, so the future becomes ready only if the destructor
                   // returned. The result is still readable then, because it is the completion's
                   // own parameter.
                   status.set_value(r.has_value() ? r->status : r.error().code);
                 });
  auto future = status.get_future();
  ASSERT_EQ(future.wait_for(10s), std::future_status::ready);
  EXPECT_EQ(future.get(), 200);
}

TEST_F(HttpClientTest, FetchSyncBlocksOffTheMainThread) {
  scenario->on("sdk", "GET", "/hello").replyText("hi");
  scenario->on("sdk", "GET", "/slow").reply(Reply::never());
  std::optional<HttpResult> quick;
  std::optional<HttpResult> slow;
  std::thread worker([&] {
    quick = client.fetchSync(HttpRequest::get(url("/hello")), 10);
    slow = client.fetchSync(HttpRequest::get(url("/slow")), 0.3);
  });
  // The join blocks the main thread without running its queue, so both calls have to finish
  // without any help from the main queue.
  worker.join();
  ASSERT_TRUE(quick.has_value() && quick->has_value());
  EXPECT_EQ((*quick)->body, "hi");
  ASSERT_TRUE(slow.has_value() && !slow->has_value());
  EXPECT_EQ(slow->error().code, kHttpErrorTimedOut);

  // On its own session queue it answers at once rather than deadlocking.
  std::promise<int> code;
  client.sessionQueue()->async([&] {
    // Waiting here would block the very queue that has to carry out the request.
    const HttpResult r = client.fetchSync(HttpRequest::get(url("/hello")), 1);
    code.set_value(r.has_value() ? r->status : r.error().code);
  });
  auto future = code.get_future();
  ASSERT_EQ(future.wait_for(10s), std::future_status::ready);
  // The immediate refusal has its own code; had the call waited out its 1 s, a timeout would be
  // the expected code instead.
  EXPECT_EQ(future.get(), kHttpErrorUnknown);
}

TEST_F(HttpClientTest, SequentialRequestsReuseOneConnection) {
  scenario->on("sdk", "GET", "/hello").replyText("hi");
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(fetch(HttpRequest::get(url("/hello"))).has_value());
  // The client is new for each test, so the counters start at zero and cover exactly these 20
  // requests.
  EXPECT_EQ(client.stats().requestsFinished, 20u);
  EXPECT_EQ(client.stats().connectionsOpened, 1u);
}

TEST_F(HttpClientTest, RedirectsAreFollowed) {
  scenario->on("sdk", "GET", "/old").reply(Reply::empty(302).withHeader("Location", "/new"));
  scenario->on("sdk", "GET", "/new").replyText("moved here");
  scenario->on("sdk", "GET", "/loop").reply(Reply::empty(302).withHeader("Location", "/loop"));
  const HttpResult moved = fetch(HttpRequest::get(url("/old")));
  ASSERT_TRUE(moved.has_value());
  EXPECT_EQ(moved->status, 200);
  EXPECT_EQ(moved->body, "moved here");
  // The response carries the address it finally came from, with the relative Location resolved
  // against the server.
  EXPECT_EQ(moved->url, url("/new"));
  // Headers of the redirect itself must not leak into those of the final answer.
  EXPECT_FALSE(moved->header("Location").has_value());

  // /loop always points back to itself, so only a limit on redirects can end this request.
  const HttpResult loop = fetch(HttpRequest::get(url("/loop")));
  ASSERT_FALSE(loop.has_value());
  EXPECT_EQ(loop.error().code, kHttpErrorHTTPTooManyRedirects);
}

TEST_F(HttpClientTest, APostFollowsFewRedirectsAndNeverPostsToAnAddressTwice) {
  // Each 307/308 hop sends the body again: a loop would post it over and over.
  const auto hop = [&](const char* method, const char* path, int status, const char* to) {
    scenario->on("sdk", method, path).reply(Reply::empty(status).withHeader("Location", to));
  };
  // Three ways to go too far: an address that points to itself, a pair that points at each other,
  // and below them a chain of new addresses that is simply too long.
  hop("POST", "/loop", 307, "/loop");
  hop("POST", "/ping", 307, "/pong");
  hop("POST", "/pong", 308, "/ping");
  hop("POST", "/c1", 307, "/c2");
  hop("POST", "/c2", 307, "/c3");
  hop("POST", "/c3", 307, "/c4");
  hop("POST", "/c4", 307, "/c5");
  hop("POST", "/c5", 307, "/c6");
  hop("POST", "/two", 307, "/three");
  hop("POST", "/three", 308, "/landing");
  // Answers any method, so a post wrongly turned into a GET would still land and be caught by the
  // method check in the journal.
  scenario->on("sdk", "*", "/landing").replyText("landed");
  scenario->on("sdk", "*", "/c6").replyText("too far");

  struct Asked {
    const char* path;
    const char* method;
  };
  // A post may follow three redirects: /c1 leads to /c2, /c3 and /c4, and the step to /c5 is
  // refused, which makes four posts. /ping stops earlier, after two, because /pong points back to
  // an address already posted to. /two needs only two redirects and lands.
  const struct {
    const char* start;
    std::vector<Asked> askedOnce;  // each journaled exactly once, with this method
    const char* landedOn;          // nullptr: the request fails
  } rows[] = {
      {"/loop", {{"/loop", "POST"}}, nullptr},
      {"/ping", {{"/ping", "POST"}, {"/pong", "POST"}}, nullptr},
      {"/c1", {{"/c1", "POST"}, {"/c2", "POST"}, {"/c3", "POST"}, {"/c4", "POST"}}, nullptr},
      {"/two", {{"/two", "POST"}, {"/three", "POST"}, {"/landing", "POST"}}, "landed"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.start);
    journal->clear();
    const HttpResult result = fetch(HttpRequest::postForm(url(row.start), {{"order", "G-1"}}));
    // Checked for failing rows too: the error code alone would not show how often the body had
    // gone out before the client gave up.
    for (const Asked& asked : row.askedOnce) {
      const auto entries = journal->withPath("sdk", asked.path);
      ASSERT_EQ(entries.size(), 1u) << asked.path;
      EXPECT_EQ(entries[0].method, asked.method) << asked.path;
    }
    // The long chain must end before /c5; the other rows never lead there.
    EXPECT_TRUE(journal->withPath("sdk", "/c5").empty());
    EXPECT_TRUE(journal->withPath("sdk", "/c6").empty());
    if (row.landedOn) {
      ASSERT_TRUE(result.has_value()) << result.error().description;
      EXPECT_EQ(result->body, row.landedOn);
      continue;
    }
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code, kHttpErrorHTTPTooManyRedirects) << result.error().description;
  }
}

TEST_F(HttpClientTest, APostTurnedIntoAGetByARedirectFollowsAsAGetDoes) {
  // 301, 302 and 303 drop the body: what follows sends nothing again, so an
  // address seen before is no loop and a 307 keeps the GET.
  const auto hop = [&](const char* method, const char* path, int status, const char* to) {
    scenario->on("sdk", method, path).reply(Reply::empty(status).withHeader("Location", to));
  };
  // The same path is scripted separately for each method: the post is redirected to its own
  // address, and the GET that follows finds the page there.
  hop("POST", "/x", 303, "/x");
  scenario->on("sdk", "GET", "/x").replyText("the page");
  hop("POST", "/seen", 302, "/back");
  hop("GET", "/back", 302, "/seen");
  scenario->on("sdk", "GET", "/seen").replyText("seen again");
  hop("POST", "/mixed", 301, "/m2");
  // A 307 keeps the method, which is already GET by this hop, so no body comes back.
  hop("GET", "/m2", 307, "/mixed");
  scenario->on("sdk", "GET", "/mixed").replyText("mixed");
  hop("POST", "/spin", 303, "/spin");
  hop("GET", "/spin", 302, "/spin");

  const struct {
    const char* start;
    std::vector<std::string> methods;  // of every request journaled, in order
    const char* landedOn;              // nullptr: too many redirects
  } rows[] = {
      {"/x", {"POST /x", "GET /x"}, "the page"},
      {"/seen", {"POST /seen", "GET /back", "GET /seen"}, "seen again"},
      {"/mixed", {"POST /mixed", "GET /m2", "GET /mixed"}, "mixed"},
      // The ordinary limit of 16 redirects: the post's, then 15 of the GET's.
      {"/spin",
       [] {
         std::vector<std::string> all{"POST /spin"};
         // The post's redirect leads to the first GET, and 15 more redirects lead to 15 more GETs,
         // which gives 16. The redirect in the last answer would be the seventeenth and is
         // refused.
         all.insert(all.end(), 16, "GET /spin");
         return all;
       }(),
       nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.start);
    journal->clear();
    const HttpResult result = fetch(HttpRequest::postForm(url(row.start), {{"order", "G-1"}}));
    std::vector<std::string> methods;
    // Compares the whole journal in order, so an extra, missing or reordered request fails the row
    // even if the final body is right.
    for (const auto& entry : journal->snapshot()) {
      methods.push_back(entry.method + " " + entry.path);
      if (entry.method == "GET") {
        EXPECT_TRUE(entry.body.empty()) << entry.path;
      }
    }
    EXPECT_EQ(methods, row.methods);
    if (!row.landedOn) {
      ASSERT_FALSE(result.has_value());
      EXPECT_EQ(result.error().code, kHttpErrorHTTPTooManyRedirects);
      continue;
    }
    ASSERT_TRUE(result.has_value()) << result.error().description;
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, row.landedOn);
  }
}

TEST_F(HttpClientTest, AHopWhoseKeptConnectionDiedUnansweredIsSentAgainAsAGet) {
  // The server reads the redirected request on the connection it kept from
  // the redirect and closes it without a word: a GET, or a post turned into
  // one, goes again on a fresh connection, as browsers do.
  scenario->on("sdk", "POST", "/order").reply(Reply::empty(303).withHeader("Location", "/paid"));
  // The two replies are used in turn: the first request is dropped, the next one is answered.
  scenario->on("sdk", "GET", "/paid").reply(Reply::drop()).replyText("paid");
  scenario->on("sdk", "GET", "/old").reply(Reply::empty(302).withHeader("Location", "/moved"));
  scenario->on("sdk", "GET", "/moved").reply(Reply::drop()).replyText("moved");
  const struct {
    const char* name;
    HttpRequest request;
    const char* landing;
    const char* landedOn;
  } rows[] = {
      {"post, 303", HttpRequest::postForm(url("/order"), {{"order", "G-1"}}), "/paid", "paid"},
      {"get, 302", HttpRequest::get(url("/old")), "/moved", "moved"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    journal->clear();
    const HttpResult result = fetch(row.request);
    ASSERT_TRUE(result.has_value()) << result.error().description;
    EXPECT_EQ(result->body, row.landedOn);
    EXPECT_EQ(journal->withPath("sdk", row.landing).size(), 2u) << "dropped, then answered";
    // One redirect, one dropped request and one answered request make three: only the failed hop
    // is repeated, not the request that started the chain.
    EXPECT_EQ(journal->size(), 3u);
  }
}

TEST_F(HttpClientTest, FormPostsShareOneConnectionWithGets) {
  scenario->on("sdk", "GET", "/hello").replyText("hi");
  scenario->on("sdk", "POST", "/role/index").replyText("ok");
  // Alternates the two kinds, so each request has to reuse a connection last used by the other
  // kind.
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(
        fetch(HttpRequest::postForm(url("/role/index"), {{"i", std::to_string(i)}})).has_value());
    ASSERT_TRUE(fetch(HttpRequest::get(url("/hello"))).has_value());
  }
  EXPECT_EQ(journal->withPath("sdk", "/role/index").size(), 10u);
  // Twenty requests over one connection: a post neither needs a fresh one nor spoils it for the
  // GET that follows.
  EXPECT_EQ(client.stats().connectionsOpened, 1u);
}

TEST_F(HttpClientTest, AnswerTrickledWithinTheDeadlineArrivesWhole) {
  // Four bytes at 0.02 s each take about 0.08 s, far within the 5 s deadline, so slow delivery
  // alone must not fail a request.
  scenario->on("sdk", "GET", "/trickle").reply(Reply::trickle("slow", 0.02));
  const HttpResult result = fetch(HttpRequest::get(url("/trickle")).setTimeout(5));
  ASSERT_TRUE(result.has_value()) << result.error().description;
  EXPECT_EQ(result->body, "slow");
}

TEST_F(HttpClientTest, PostIsSentAtMostOnceWhenItsConnectionDies) {
  // A kept-alive connection from an earlier GET, then a post on it that the
  // server reads and drops without answering: sent again on a new
  // connection, it could place the order twice.
  scenario->on("sdk", "GET", "/warm").replyText("ok");
  scenario->on("sdk", "POST", "/order/index").reply(Reply::drop());
  // Leaves an open connection behind, which sets up the case of a post whose reused connection
  // dies.
  ASSERT_TRUE(fetch(HttpRequest::get(url("/warm"))).has_value());

  const HttpResult result = fetch(HttpRequest::postForm(
      url("/order/index"), {{"random", "8124"}, {"sign", "ab12"}, {"cp_order_no", "G-1"}}));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().code, kHttpErrorNetworkConnectionLost) << result.error().description;
  // The failure is reported to the caller, and the server has seen the order once; whether to send
  // it again is left to the caller.
  EXPECT_EQ(journal->withPath("sdk", "/order/index").size(), 1u);

  // GETs still share their connection.
  const uint64_t opened = client.stats().connectionsOpened;
  ASSERT_TRUE(fetch(HttpRequest::get(url("/warm"))).has_value());
  ASSERT_TRUE(fetch(HttpRequest::get(url("/warm"))).has_value());
  // One new connection is allowed, because the drop may have left none to reuse. If both GETs had
  // opened their own, the count would be opened + 2.
  EXPECT_LE(client.stats().connectionsOpened, opened + 1);
}

TEST_F(HttpClientTest, RedirectsStayWithinTheRequestsSchemeFamily) {
  // From http a redirect may go to https (here the plain server fails the
  // handshake, which shows the redirect was taken), never to another scheme.
  const std::string secureHere = "https://127.0.0.1:" + std::to_string(server.port()) + "/new";
  scenario->on("sdk", "GET", "/to-https")
      .reply(Reply::empty(302).withHeader("Location", secureHere));
  scenario->on("sdk", "GET", "/to-ftp")
      .reply(Reply::empty(302).withHeader("Location", "ftp://127.0.0.1/file"));
  struct Case {
    const char* path;
    int code;
  };
  // The two codes tell the cases apart: a failed handshake means the client went to the https
  // address, while an unsupported address means the ftp redirect was refused.
  for (const Case& c : {Case{"/to-https", kHttpErrorSecureConnectionFailed},
                        Case{"/to-ftp", kHttpErrorUnsupportedURL}}) {
    const HttpResult result = fetch(HttpRequest::get(url(c.path)));
    ASSERT_FALSE(result.has_value()) << c.path;
    EXPECT_EQ(result.error().code, c.code) << c.path << ": " << result.error().description;
  }
}
