/*
 * Sends requests through the client transports to a development server and checks both ends: what
 * the callbacks receive and what the server's journal recorded. Requests complete asynchronously,
 * so a test starts one, runs the main queue until a flag or counter changes, and then inspects an
 * outcome struct the callbacks filled by reference. The encoded and form transports get similar
 * tables of replies because they disagree on which replies count as failures. Reading variants
 * split the work into a reader off the main queue and a returned step on it.
 */
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/KVDNetTool.h"
#include "channel/wire/KVDTevNetTool.h"
#include "channel/wire/NetWorkManager.h"
#include "channel/wire/ReplyReader.h"
#include "devserver/lib/ChannelServer.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/StandInServers.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/channel/ChannelServerTest.h"

namespace channel {
namespace {

using platform::Json;

// Counts callbacks instead of flagging one, so a request that ran both success and failure shows
// as two calls.
struct Outcome {
  int calls = 0;
  bool succeeded = false;
  Json reply;
  int errorCode = 0;
};

// Builds the callback pair in the types the given transport declares. Both lambdas keep a
// reference to the outcome, so it must stay alive until the request has ended.
template <typename Transport>
std::pair<typename Transport::Success, typename Transport::Failure> recordInto(Outcome& outcome) {
  return {[&outcome](const Json& reply) {
            ++outcome.calls;
            outcome.succeeded = true;
            outcome.reply = reply;
          },
          [&outcome](const platform::HttpError& error) {
            ++outcome.calls;
            outcome.errorCode = error.code;
          }};
}

class TransportTest : public testing::ChannelServerTest {
 protected:
  // Turns an asynchronous request into a returned result by waiting for the first callback. It
  // uses EXPECT because a gtest ASSERT cannot return from a function with a result; after a
  // timeout the caller gets an outcome with zero calls.
  Outcome postEncoded(const std::string& path, const Json& parameters) {
    Outcome outcome;
    auto [success, failure] = recordInto<NetWorkManager>(outcome);
    NetWorkManager::sharedInstance().PostCouponURL(path, parameters, success, failure);
    EXPECT_TRUE(runUntil([&] { return outcome.calls > 0; })) << path;
    return outcome;
  }
  Outcome postForm(const std::string& path, const Json& parameters) {
    Outcome outcome;
    auto [success, failure] = recordInto<KVDTevNetTool>(outcome);
    KVDTevNetTool::sharedTool().PostWithURLString(path, parameters, success, failure);
    EXPECT_TRUE(runUntil([&] { return outcome.calls > 0; })) << path;
    return outcome;
  }
};

TEST_F(TransportTest, EncodedRequestShape) {
  // Building the request sends nothing, so method, content type and timeout are checked here
  // first; the journal below shows what arrived.
  const auto request = NetWorkManager::makeRequest("http://x/sdkapicoupon2/a", {{"a", "1"}});
  EXPECT_EQ(request.method, platform::HttpMethod::Post);
  EXPECT_EQ(request.contentType, "text/html");
  EXPECT_EQ(request.timeoutSeconds, 10);

  const Json parameters = {{"z", "demo"}, {"list", Json::array({1, 2})}};
  postEncoded("test/status/z-number-1", parameters);
  const auto entry = devServer().journal().last();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->method, "POST");
  EXPECT_EQ(entry->header("Content-Type"), "text/html");
  ASSERT_TRUE(entry->channelFields);
  EXPECT_EQ(*entry->channelFields, parameters);
  EXPECT_EQ(entry->signNote, "");
}

TEST_F(TransportTest, EncodedRepliesTable) {
  struct Case {
    const char* path;
    bool succeeded;
    Json reply;  // for successes: null is the undecodable reply
  };
  // A reply that cannot be decoded is still a success, with null as its value, so callers have to
  // test for null. An empty reply or a dropped connection goes to failure.
  const Case cases[] = {
      {"test/status/z-number-1", true, {{"z", 1}, {"b", "ok"}}},
      {"test/status/code-text-1", true, {{"code", "1"}, {"b", "ok"}}},
      {"test/html500", true, Json()},
      {"test/linebreaks", true, Json()},
      {"test/oversized", true, Json()},
      {"test/empty", false, Json()},
      {"test/drop", false, Json()},
  };
  for (const auto& c : cases) {
    const Outcome outcome = postEncoded(c.path, {{"a", "1"}});
    EXPECT_EQ(outcome.calls, 1) << c.path;
    EXPECT_EQ(outcome.succeeded, c.succeeded) << c.path;
    if (c.succeeded) {
      EXPECT_EQ(outcome.reply, c.reply) << c.path;
    }
  }
}

// The encoded reply is decoded (and read) off the main queue; the step made
// from it runs on the main queue, and callbacks of either transport too.
TEST_F(TransportTest, RepliesAreDecodedOffTheMainQueue) {
  // Both flags start at the value that would fail the checks, so a reader or step that never ran
  // cannot pass.
  bool readOnMain = true;
  bool stepOnMain = false;
  Json read;
  bool ended = false;
  // The lambda's own body is the reader and what it returns is the step for the main queue. The
  // step sets ended last, so the wait below covers both stages. This call takes a full URL, unlike
  // PostCouponURL, which gets a path.
  NetWorkManager::sharedInstance().POSTReading(
      addresses::requestURL("test/status/z-number-1"), {{"a", "1"}},
      [&](const Json& reply) -> NetWorkManager::MainStep {
        readOnMain = platform::isMainThread();
        read = reply;
        return [&] {
          stepOnMain = platform::isMainThread();
          ended = true;
        };
      },
      [&](const platform::HttpError&) { ended = true; });
  ASSERT_TRUE(runUntil([&] { return ended; }));
  EXPECT_FALSE(readOnMain);
  EXPECT_TRUE(stepOnMain);
  EXPECT_EQ(read, (Json{{"z", 1}, {"b", "ok"}}));

  // The first path ends in success and the second in failure, so both kinds of callback are
  // checked. Two calls are awaited because the transports share the counters.
  for (const char* path : {"test/status/z-number-1", "test/drop"}) {
    int calls = 0, offMain = 0;
    const auto note = [&] {
      ++calls;
      if (!platform::isMainThread()) ++offMain;
    };
    NetWorkManager::sharedInstance().PostCouponURL(
        path, {{"a", "1"}}, [&](const Json&) { note(); },
        [&](const platform::HttpError&) { note(); });
    KVDTevNetTool::sharedTool().PostWithURLString(
        path, {{"a", "1"}}, [&](const Json&) { note(); },
        [&](const platform::HttpError&) { note(); });
    EXPECT_TRUE(runUntil([&] { return calls == 2; })) << path;
    EXPECT_EQ(offMain, 0) << path;
  }
}

// What a reading request saw: where its reader and step ran, what the
// reader got, and whether failure ran instead.
struct ReadingOutcome {
  int reads = 0;
  bool readOnMain = false;
  Json read;
  bool stepOnMain = false;
  int failures = 0;
  bool failureOnMain = false;
  // Set by the step or by failure, not by the reader, so waiting on it includes the hop back to
  // the main queue.
  bool ended = false;
};

// The reader and the step it returns both write to the outcome by reference, so it has to outlive
// the step as well as the request.
std::pair<ReplyReader, std::function<void(const platform::HttpError&)>> readInto(
    ReadingOutcome& outcome) {
  return {[&outcome](const Json& reply) -> MainStep {
            ++outcome.reads;
            outcome.readOnMain = platform::isMainThread();
            outcome.read = reply;
            return [&outcome] {
              outcome.stepOnMain = platform::isMainThread();
              outcome.ended = true;
            };
          },
          [&outcome](const platform::HttpError&) {
            ++outcome.failures;
            outcome.failureOnMain = platform::isMainThread();
            outcome.ended = true;
          }};
}

struct ReadingCase {
  const char* path;
  bool read;  // else failure runs
  Json reply;
};

void expectReading(const ReadingCase& c, const ReadingOutcome& outcome) {
  // The counts give the thread flags their meaning: readOnMain is also false when the reader never
  // ran. Reader and failure exclude each other, so one count is 1 and the other 0.
  EXPECT_EQ(outcome.reads, c.read ? 1 : 0) << c.path;
  EXPECT_EQ(outcome.failures, c.read ? 0 : 1) << c.path;
  if (c.read) {
    EXPECT_FALSE(outcome.readOnMain) << c.path;
    EXPECT_TRUE(outcome.stepOnMain) << c.path;
    EXPECT_EQ(outcome.read, c.reply) << c.path;
  } else {
    EXPECT_TRUE(outcome.failureOnMain) << c.path;
  }
}

// The encoded transport's reader gets the undecodable reply as null.
TEST_F(TransportTest, EncodedReaderRunsOffTheMainQueueAndItsStepOnIt) {
  const ReadingCase cases[] = {
      {"test/status/z-number-1", true, {{"z", 1}, {"b", "ok"}}},
      {"test/html500", true, Json()},
      {"test/linebreaks", true, Json()},
      {"test/empty", false, Json()},
      {"test/drop", false, Json()},
  };
  for (const auto& c : cases) {
    ReadingOutcome outcome;
    auto [read, failure] = readInto(outcome);
    NetWorkManager::sharedInstance().PostCouponURLReading(c.path, {{"a", "1"}}, read, failure);
    ASSERT_TRUE(runUntil([&] { return outcome.ended; })) << c.path;
    expectReading(c, outcome);
  }
}

// The form transport's reader gets what its success would; a reply its
// rules refuse (not JSON, an error status, no reply) goes to failure.
TEST_F(TransportTest, FormReaderRunsOffTheMainQueueAndItsStepOnIt) {
  // Two rows differ from the encoded transport: an empty reply is read as null here but fails
  // there, and test/html500 fails here but is read as null there.
  const ReadingCase cases[] = {
      {"test/typed/json", true, {{"a", 1}}},
      {"test/array", true, Json::array({{{"a", 1}}, {{"a", 2}}})},
      {"test/empty", true, Json()},
      {"test/plain", false, Json()},
      {"test/html500", false, Json()},
      {"test/drop", false, Json()},
  };
  for (const auto& c : cases) {
    ReadingOutcome outcome;
    auto [read, failure] = readInto(outcome);
    KVDTevNetTool::sharedTool().PostReadingWithURLString(c.path, {{"a", "1"}}, read, failure);
    ASSERT_TRUE(runUntil([&] { return outcome.ended; })) << c.path;
    expectReading(c, outcome);
  }
}

TEST_F(TransportTest, InflateLimitComesFromTheDeployment) {
  // About 4 KB of JSON scrambles to about 22 KB of text.
  const Json big = {{"z", 1}, {"b", std::string(4000, 'q')}};
  devServer().scenario().on("channel", "POST", "/sdkapicoupon2/big").replyJson(big);
  EXPECT_EQ(postEncoded("big", {}).reply, big);
  // The same shared transport is used again, so the new limit has to be picked up by the next
  // request without rebuilding anything.
  addSettings({{"MaxDecompressedBytes", 8192}});
  const Outcome limited = postEncoded("big", {});
  EXPECT_TRUE(limited.succeeded);
  EXPECT_TRUE(limited.reply.is_null());
}

TEST_F(TransportTest, FormRepliesTable) {
  struct Case {
    const char* path;
    bool succeeded;
    Json reply;
  };
  // The four typed paths must give the same object. An empty reply succeeds with null, while text
  // that is not JSON fails, so null here does not mean undecodable as it does on the encoded
  // transport.
  const Case cases[] = {
      {"test/typed/json", true, {{"a", 1}}},
      {"test/typed/textjson", true, {{"a", 1}}},
      {"test/typed/javascript", true, {{"a", 1}}},
      {"test/typed/html", true, {{"a", 1}}},
      {"test/array", true, Json::array({{{"a", 1}}, {{"a", 2}}})},
      {"test/empty", true, Json()},
      {"test/plain", false, Json()},
      {"test/html500", false, Json()},
      {"test/drop", false, Json()},
  };
  for (const auto& c : cases) {
    const Outcome outcome = postForm(c.path, {{"a", "1"}});
    EXPECT_EQ(outcome.calls, 1) << c.path;
    EXPECT_EQ(outcome.succeeded, c.succeeded) << c.path;
    if (c.succeeded) {
      EXPECT_EQ(outcome.reply, c.reply) << c.path;
    }
  }
}

TEST_F(TransportTest, FormFieldsAndMethods) {
  // Form fields are text: the number 5 arrives as "5", and the space in the other value must
  // survive the encoding.
  postForm("test/typed/json", {{"sj", "138 0000"}, {"n", 5}});
  auto entry = devServer().journal().last();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->method, "POST");
  EXPECT_EQ(entry->formField("sj"), "138 0000");
  EXPECT_EQ(entry->formField("n"), "5");

  const std::string url = devServer().servers().channel().baseUrl() + "test/typed/json";
  // Method 2 is not one the tool sends: no request leaves and neither callback runs, so a caller
  // waiting on either would wait forever. Method 1 is a GET with its parameters in the query.
  Outcome never;
  auto [neverSuccess, neverFailure] = recordInto<KVDTevNetTool>(never);
  KVDTevNetTool::sharedTool().requestWithURLString(url, {{"q", "1"}}, 2, neverSuccess,
                                                   neverFailure);
  Outcome got;
  auto [success, failure] = recordInto<KVDTevNetTool>(got);
  KVDTevNetTool::sharedTool().requestWithURLString(url, {{"q", "1"}}, 1, success, failure);
  ASSERT_TRUE(runUntil([&] { return got.calls > 0; }));
  // Gives a late callback for the unsent request a chance to show up before its absence is
  // checked.
  settle();
  EXPECT_EQ(never.calls, 0);
  // One entry is the form post above and the other the GET, so the request with method 2 never
  // reached the server.
  EXPECT_EQ(devServer().journal().withPath("/sdkapicoupon2/test/typed/json").size(), 2u);
  entry = devServer().journal().last();
  EXPECT_EQ(entry->method, "GET");
  EXPECT_EQ(entry->queryField("q"), "1");
  EXPECT_FALSE(KVDTevNetTool::makeRequest(url, {}, 2));
}

TEST_F(TransportTest, RefusalsUnderEachMessageKeyOnBothTransports) {
  for (const char* key : {"x", "b", "d", "c", "msg"}) {
    const std::string path = std::string("test/refusal/") + key;
    // A refusal comes through success with its body unchanged: the transports do not judge the
    // zero status fields, so that is left to the caller. For "msg" the text is "refused under
    // msg".
    const Json expected = {
        {"z", 0}, {"a", 0}, {"code", 0}, {key, std::string("refused under ") + key}};
    EXPECT_EQ(postEncoded(path, {{"a", "1"}}).reply, expected) << key;
    EXPECT_EQ(postForm(path, {{"a", "1"}}).reply, expected) << key;
  }
  EXPECT_EQ(postEncoded("test/status/z-11", {}).reply.at("z"), 11);
  EXPECT_EQ(postForm("test/status/code-11", {}).reply.at("code"), 11);
}

TEST_F(TransportTest, OlderTransportReadsWithoutUnscrambling) {
  struct Case {
    const char* path;
    bool succeeded;
  };
  // This transport takes a full URL and inflates without the table. A reply it cannot read is a
  // success with null, just as on the encoded transport.
  for (const auto& c : {Case{"test/status/z-number-1", true}, Case{"test/drop", false}}) {
    Outcome outcome;
    auto [success, failure] = recordInto<KVDNetTool>(outcome);
    KVDNetTool::sharedInstance().POST(devServer().servers().channel().baseUrl() + c.path,
                                      {{"a", "1"}}, success, failure);
    ASSERT_TRUE(runUntil([&] { return outcome.calls > 0; })) << c.path;
    EXPECT_EQ(outcome.succeeded, c.succeeded) << c.path;
    // A scrambled reply is no plain gzipped JSON.
    EXPECT_TRUE(outcome.reply.is_null()) << c.path;
  }
  // The last entry belongs to test/drop: the request was recorded although its reply never came,
  // and the server could read its fields.
  const auto entry = devServer().journal().last();
  ASSERT_TRUE(entry && entry->channelFields);
  EXPECT_EQ(*entry->channelFields, Json({{"a", "1"}}));
}

TEST_F(TransportTest, FieldTableNotesMissingAndUnexpectedKeys) {
  struct Case {
    const char* path;
    bool form;
    Json parameters;
    std::string note;
  };
  // The note lists missing keys before unexpected ones. For getPayWayios the keys zz, z, b, bb
  // pass, yet z, b, h lack just os, so the path has more than one accepted set of fields. The last
  // row sends a made-up key to a test path and gets no note.
  const Case cases[] = {
      {"login/dologin",
       false,
       {{"z", "u"}, {"b", "p"}, {"c", "3"}, {"q", "1"}},
       "fields: missing d, e, f, x; unexpected q"},
      {"Sdkmsg/getmsg", false, {{"z", "u"}, {"b", "1"}, {"c", "2"}}, ""},
      {"User/setRole",
       false,
       {{"z", "u"},
        {"b", "1"},
        {"c", "r"},
        {"d", "n"},
        {"e", "1"},
        {"f", "1"},
        {"x", "z"},
        {"h", "e"},
        {"i", "2001"}},
       ""},
      {"PayBillion/getPayWayios", false, {{"zz", "u"}, {"z", "1"}, {"b", "2"}, {"bb", "3"}}, ""},
      {"PayBillion/getPayWayios",
       false,
       {{"z", "1"}, {"b", "2"}, {"h", "0"}},
       "fields: missing os"},
      {"Sdkhome/yzm", true, {{"sj", "1"}, {"type", "8"}}, "fields: missing username"},
      {"test/status/z-number-1", false, {{"anything", "1"}}, ""},
  };
  for (const auto& c : cases) {
    // Without clearing, a request that never arrived would leave the previous row's entry as the
    // last one, and its note would be compared instead.
    devServer().journal().clear();
    if (c.form)
      postForm(c.path, c.parameters);
    else
      postEncoded(c.path, c.parameters);
    const auto entry = devServer().journal().last();
    ASSERT_TRUE(entry) << c.path;
    EXPECT_EQ(entry->signNote, c.note) << c.path;
  }
}

}  // namespace
}  // namespace channel
