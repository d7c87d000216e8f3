// Redirects between two stand-in servers on loopback (two ports: two
// origins): a posted body follows a 307 or 308 only on its own origin; a
// GET follows anywhere, and so does a post turned into a GET by 301-303.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/net/internal/CurlTransfer.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// Turns the asynchronous send into a return value: it runs the main queue on the calling thread
// until the completion has filled the local result. If nothing arrives in 10 s, the expectation
// fails without stopping the test, and the caller gets a kHttpErrorUnknown failure instead of an
// empty optional.
HttpResult fetchOnce(HttpClient& client, HttpRequest request) {
  std::optional<HttpResult> result;
  client.send(std::move(request), DeliverOn::MainQueue,
              [&](HttpResult r) { result = std::move(r); });
  EXPECT_TRUE(mainQueue()->runUntil([&] { return result.has_value(); }, 10s));
  return result.value_or(httpFailure(kHttpErrorUnknown, "no completion"));
}

TEST(CrossOriginRedirectTest, APostedBodyStaysOnItsOrigin) {
  auto journal = std::make_shared<devserver::Journal>();
  auto scenario = std::make_shared<devserver::Scenario>();
  devserver::HttpStandIn home{"home", scenario, journal};
  devserver::HttpStandIn other{"other", scenario, journal};
  ASSERT_TRUE(home.start().has_value());
  ASSERT_TRUE(other.start().has_value());
  // The method "*" lets one route answer both a repeated post and a GET, and the differing texts
  // show which server the request ended on.
  scenario->on("home", "*", "/landing").replyText("home landing");
  scenario->on("other", "*", "/landing").replyText("other landing");

  // Built only after both servers have started, because the addresses contain their ports.
  const struct {
    const char* name;
    bool post;
    int status;
    std::string location;
    const char* landedOn;  // nullptr: the request fails, nothing reaches "other"
  } rows[] = {
      {"post 307 elsewhere", true, 307, other.baseUrl() + "/landing", nullptr},
      {"post 308 elsewhere", true, 308, other.baseUrl() + "/landing", nullptr},
      {"post 307 home, relative", true, 307, "/landing", "home landing"},
      {"post 308 home, absolute", true, 308, home.baseUrl() + "/landing", "home landing"},
      // Same port, another host name: another origin.
      {"post 307 by another name", true, 307,
       "http://localhost:" + std::to_string(home.port()) + "/landing", nullptr},
      {"post 302 elsewhere", true, 302, other.baseUrl() + "/landing", "other landing"},
      {"get 307 elsewhere", false, 307, other.baseUrl() + "/landing", "other landing"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Both servers write to this one journal, so entries of an earlier row would otherwise count
    // in this one.
    journal->clear();
    // Every row scripts the same /start again, so the test relies on the newest script for a route
    // being the one served.
    scenario->on("home", "*", "/start")
        .reply(devserver::Reply::empty(row.status).withHeader("Location", row.location));
    HttpClient client;
    const HttpRequest request =
        row.post
            ? HttpRequest::postForm(home.baseUrl() + "/start", {{"password", "p"}, {"token", "t"}})
            : HttpRequest::get(home.baseUrl() + "/start");
    const HttpResult result = fetchOnce(client, request);
    // Stays empty for the rows that land on "home", where the loop at the end then has nothing to
    // check.
    const auto reachedOther = journal->withPath("other", "/landing");
    if (!row.landedOn) {
      ASSERT_FALSE(result.has_value());
      EXPECT_EQ(result.error().code, kHttpErrorBadServerResponse);
      // The code alone could stand for other bad answers; the text ties the failure to the origin
      // rule.
      EXPECT_NE(result.error().description.find("another origin"), std::string::npos);
      EXPECT_TRUE(reachedOther.empty());
      continue;
    }
    ASSERT_TRUE(result.has_value()) << result.error().description;
    EXPECT_EQ(result->body, row.landedOn);
    // Whatever reached the other origin carried no body.
    for (const auto& entry : reachedOther) {
      EXPECT_EQ(entry.method, "GET");
      EXPECT_TRUE(entry.body.empty());
    }
  }
}

TEST(CrossOriginRedirectTest, OriginsCompareSchemeHostAndPort) {
  using detail::isSameOrigin;
  // The first argument is the origin to hold to, the second the address a relative location
  // resolves against, the third the location itself.
  const std::string from = "http://Example.com/a/b";
  EXPECT_TRUE(isSameOrigin(from, from, "/c"));
  EXPECT_TRUE(isSameOrigin(from, from, "c?d=1"));
  // Host names compare without regard to case, and an explicit port 80 equals the default port of
  // http.
  EXPECT_TRUE(isSameOrigin(from, from, "http://example.COM:80/c"));
  EXPECT_FALSE(isSameOrigin(from, from, "https://example.com/c"));
  EXPECT_FALSE(isSameOrigin(from, from, "http://example.com:8080/c"));
  // Without a scheme the location inherits http, but it still names its own host.
  EXPECT_FALSE(isSameOrigin(from, from, "//evil.example/c"));
  EXPECT_FALSE(isSameOrigin(from, from, "http://example.com.evil/c"));
  // Everything before the @ is user information, so the host here is "evil" and not example.com.
  EXPECT_FALSE(isSameOrigin(from, from, "http://example.com@evil/c"));
  // The bracket is never closed, so no host can be read; an address that cannot be parsed counts
  // as another origin.
  EXPECT_FALSE(isSameOrigin(from, from, "http://[::1"));
  // A hop already taken on the origin resolves against where it landed.
  EXPECT_TRUE(isSameOrigin(from, "http://example.com/x/y", "z"));
}

}  // namespace
}  // namespace platform
