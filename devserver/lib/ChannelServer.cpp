#include "devserver/lib/ChannelServer.h"

#include <cctype>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "devserver/lib/ChannelCommentBoard.h"
#include "devserver/lib/ChannelTestRoutes.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/ProtocolReplies.h"
#include "devserver/lib/Scenario.h"
#include "devserver/lib/TextMatch.h"
#include "platform/crypto/Md5.h"
#include "platform/values/JsonText.h"

namespace devserver {
namespace {

constexpr const char* kEncodedContentType = "text/html; charset=utf-8";
constexpr std::string_view kTasksPagePath = "Agreement/rw";

// "/sdkapicoupon2/login/logout" gives "login/logout"; a path outside the base gives an empty view.
// The view points into entry.path and must not outlive the entry.
std::string_view pathUnderBase(const JournalEntry& entry) {
  const std::string_view path(entry.path);
  const std::string_view base(ChannelServer::kBasePath);
  return path.starts_with(base) ? path.substr(base.size()) : std::string_view();
}

// Equal lengths turn the prefix test into a whole-name test, so "content-type" matches
// "Content-Type" but a longer name does not.
bool sameHeaderName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && startsWithIgnoringCase(a, b);
}

// A POST without a Content-Type counts as encoded. Testing only the start lets a form type with a
// trailing "; charset=..." still count as a form.
bool isEncodedTransport(const JournalEntry& entry) {
  if (entry.method != "POST" || !entry.path.starts_with(ChannelServer::kBasePath)) return false;
  return !startsWithIgnoringCase(entry.header("Content-Type").value_or(""),
                                 "application/x-www-form-urlencoded");
}

Reply encodedReply(const ChannelCodec& codec, const platform::Json& value, int status = 200) {
  auto body = codec.encodeReply(value);
  if (!body.has_value())
    return Reply::text("cannot encode the reply: " + body.error().message, 500);
  return Reply::text(std::move(body).value(), status, kEncodedContentType);
}

// The scenario's reply in the encoded transport's shape; a reply that is not
// JSON (an error page, a drop) goes out as it is, as a broken server's would.
Reply encodeScenarioReply(const ChannelCodec& codec, Reply reply) {
  // DropMidBody still has a body to send, so it is encoded like a normal answer; the other actions
  // pass through unchanged.
  if (reply.action != Reply::Action::Answer && reply.action != Reply::Action::DropMidBody)
    return reply;
  auto json = platform::parseJson(reply.body);
  // Parsing and encoding both finish before the reply is altered, so either failure returns it
  // with its own body and headers.
  if (!json.has_value()) return reply;
  auto body = codec.encodeReply(*json);
  if (!body.has_value()) return reply;
  reply.body = std::move(body).value();
  // A Content-Type among the scenario's own headers would otherwise stand beside the one set
  // below.
  std::erase_if(reply.headers,
                [](const auto& header) { return sameHeaderName(header.first, "Content-Type"); });
  reply.contentType = kEncodedContentType;
  return reply;
}

// Whether a GET carries the web-view query helper's arguments.
bool carriesWebViewArguments(const JournalEntry& entry) {
  return entry.queryField("gameid") && entry.queryField("device") && entry.queryField("sign");
}

// A page's sign over the decoded query (the tasks page's with the web-page
// key, a helper-signed page's with the helper's key); a refusal page when it
// is wrong. Only the verdict is journalled, never the key or the sign.
std::optional<Reply> checkPageSign(JournalEntry& entry, const std::string& key,
                                   std::string_view page) {
  const auto username = entry.queryField("username");
  const auto logintime = entry.queryField("logintime");
  const auto sign = entry.queryField("sign");
  // The presence tests come first because the optionals are dereferenced after them. An empty key
  // fails any sign, so a server whose key was never set refuses these pages. For user u1, key K
  // and time 5 the hashed text is "username=u1&appkey=K&logintime=5".
  const bool valid = username && logintime && sign && !key.empty() &&
                     *sign == platform::md5Hex("username=" + *username + "&appkey=" + key +
                                               "&logintime=" + *logintime);
  entry.sign = valid ? SignCheck::Valid : SignCheck::Invalid;
  if (valid) return std::nullopt;
  entry.signNote = std::string(page) + ": sign does not match";
  return Reply::text(
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>签名错误</title></head>"
      "<body style=\"font-family:sans-serif;color:#333;padding:12px\"><h3>签名错误</h3>"
      "<p>页面地址无效，请重新打开。</p></body></html>",
      403, "text/html; charset=utf-8");
}

// A comment's writer as the Mine page shows the account: its nickname and
// avatar, from the reply the scenario gives that page now.
ChannelCommentBoard::Author accountOf(const Scenario& scenario, const JournalEntry& commit) {
  // A made-up request for the Mine page, carrying only the commit's username, so that the scenario
  // can match it like a real one.
  JournalEntry mine;
  mine.server = ChannelServer::kName;
  mine.method = "POST";
  mine.path = std::string(ChannelServer::kBasePath) + "sdkhomexiao/index";
  if (const auto username = commit.field("username")) mine.form = {{"username", *username}};
  const auto reply = scenario.peekReplyFor(mine);
  // From here on, whatever is absent or of the wrong shape leads to an empty author, so a scenario
  // without a Mine page does not stop a comment.
  if (!reply || reply->action != Reply::Action::Answer) return {};
  const auto page = platform::parseJson(reply->body);
  if (!page.has_value() || !page->is_object()) return {};
  // Gives a pointer into the parsed page, or null for a missing key or a parent that is not an
  // object; page has to stay alive while the pointers are used.
  const auto member = [](const platform::Json& object, const char* key) -> const platform::Json* {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  };
  const platform::Json* payload = member(*page, "c");
  const platform::Json* user = payload ? member(*payload, "uinfo") : nullptr;
  if (!user) return {};
  const auto text = [&](const char* key) {
    const platform::Json* value = member(*user, key);
    // The type test keeps get() from throwing on a number or null.
    return value && value->is_string() ? value->get<std::string>() : std::string();
  };
  return {text("nicename"), text("avatar")};
}

}  // namespace

// The scenario is copied into the board's callback and into http_ rather than moved, because the
// route below captures it too. http_ is declared last, so it is built after the members the
// inspector captures and destroyed before them.
ChannelServer::ChannelServer(std::shared_ptr<Scenario> scenario, std::shared_ptr<Journal> journal,
                             ChannelCodec codec, uint16_t port)
    : codec_(std::make_shared<const ChannelCodec>(std::move(codec))),
      fields_(std::make_shared<const ChannelFieldTable>(ChannelFieldTable::standard())),
      comments_(std::make_shared<ChannelCommentBoard>(
          [scenario](const JournalEntry& commit) { return accountOf(*scenario, commit); })),
      http_(kName, scenario, std::move(journal), port) {
  // The keys are captured as pointers to strings and read at each request, which is how a key set
  // after construction reaches this lambda.
  http_.setInspector(
      [codec = codec_, fields = fields_, webKey = webPageKey_,
       argumentKey = webViewArgumentKey_](JournalEntry& entry) -> std::optional<Reply> {
        if (!entry.path.starts_with(kBasePath)) return std::nullopt;
        const std::string_view path =
            std::string_view(entry.path).substr(std::string_view(kBasePath).size());
        // This test precedes the general one: a tasks page query that also has "gameid", "device"
        // and "sign" would match both, and must be checked with the web-page key.
        if (entry.method == "GET" && path == kTasksPagePath)
          return checkPageSign(entry, *webKey, "tasks page");
        if (entry.method == "GET" && carriesWebViewArguments(entry))
          return checkPageSign(entry, *argumentKey, "web-view page");
        if (!isEncodedTransport(entry)) {
          // Form POSTs have their field names checked; a GET that reaches this point gets no field
          // note.
          if (entry.method == "POST") {
            std::vector<std::string> keys;
            for (const auto& field : entry.form) keys.push_back(field.first);
            entry.signNote = fields->check(path, keys);
          }
          return std::nullopt;
        }
        auto decoded = codec->decodeRequest(entry.body);
        if (!decoded.has_value()) {
          entry.signNote = kUndecodableNote + decoded.error().message;
          // The refusal goes out encoded with status 200, and channelFields stays unset.
          return encodedReply(*codec, channelRefusal(kRefusalText));
        }
        // The keys must be read before the next line moves the decoded value away.
        entry.signNote = fields->check(path, ChannelFieldTable::keysOf(*decoded));
        entry.channelFields = std::make_shared<const platform::Json>(std::move(decoded).value());
        return std::nullopt;
      });
  mountChannelTestRoutes(http_, codec_);
  // Encoded requests are answered here, before the scenario would answer
  // them in plain JSON; a request no route takes goes on to the 404. The
  // comment board sees the game comments of both transports.
  http_.addRoute("POST", std::string(kBasePath) + "*",
                 [scenario, codec = codec_,
                  board = comments_](const JournalEntry& entry) -> std::optional<Reply> {
                   const auto path = pathUnderBase(entry);
                   // Plain requests the board does not watch are left alone here, without asking
                   // the scenario for a reply.
                   if (!entry.channelFields && !ChannelCommentBoard::watches(path))
                     return std::nullopt;
                   auto reply = scenario->replyFor(entry);
                   if (!reply) return std::nullopt;
                   // The board works on the reply before it is encoded, while its body is still
                   // the scenario's JSON.
                   auto passed = board->pass(path, entry, std::move(*reply));
                   if (!entry.channelFields) return passed;
                   return encodeScenarioReply(*codec, std::move(passed));
                 });
}

}  // namespace devserver
