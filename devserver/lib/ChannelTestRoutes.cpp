/*
 * Answers requests under the test prefix with fixed replies picked by the rest of the path.
 * mountChannelTestRoutes() registers one wildcard for all methods, and route() strips the prefix
 * and selects by name, giving no reply for a name it does not know. The refusal and status replies
 * follow the request's transport through answer(); the others have one shape whatever the
 * transport.
 */
#include "devserver/lib/ChannelTestRoutes.h"

#include <charconv>
#include <mutex>
#include <string_view>

#include <nlohmann/json.hpp>

#include "devserver/lib/ChannelCodec.h"
#include "devserver/lib/Journal.h"
#include "platform/crypto/Gzip.h"
#include "platform/values/JsonText.h"

namespace devserver {
namespace {

constexpr const char* kEncodedType = "text/html; charset=utf-8";
constexpr std::size_t kDefaultOversize = 16u * 1024u * 1024u;

// The reply in the shape the request's transport reads.
Reply answer(const ChannelCodec& codec, const JournalEntry& entry, const platform::Json& json) {
  if (!entry.channelFields) return Reply::json(json);
  auto body = codec.encodeReply(json);
  if (!body.has_value()) return Reply::text("cannot encode", 500);
  return Reply::text(std::move(body).value(), 200, kEncodedType);
}

std::optional<Reply> statusReply(const ChannelCodec& codec, const JournalEntry& entry,
                                 std::string_view name) {
  // Each key is made a std::string so that + joins texts; the whole name must match, as in
  // "code-number-1", which answers with "code" as the number 1.
  for (const std::string key : {"z", "a", "code"}) {
    if (name == key + "-text-1") return answer(codec, entry, {{key, "1"}, {"b", "ok"}});
    if (name == key + "-number-1") return answer(codec, entry, {{key, 1}, {"b", "ok"}});
    if (name == key + "-11")
      return answer(codec, entry, {{key, 11}, {"b", "free"}, {"c", "free"}, {"msg", "free"}});
  }
  return std::nullopt;
}

std::optional<Reply> typedReply(std::string_view name) {
  const std::pair<std::string_view, const char*> types[] = {
      {"json", "application/json"},
      {"textjson", "text/json"},
      {"javascript", "text/javascript; charset=utf-8"},
      {"html", "text/html"},
  };
  for (const auto& [typeName, type] : types)
    if (name == typeName) return Reply::text(R"({"a":1})", 200, type);
  return std::nullopt;
}

// gzip of `size` spaces, made once per size.
std::string oversizedBody(std::size_t size) {
  // The lock covers both statics, so size and bytes always belong together, and the returned copy
  // is made before it is released. Only the last size is kept: alternating between two sizes
  // compresses anew each time.
  static std::mutex mutex;
  static std::size_t cachedSize = 0;
  static std::string cached;
  std::lock_guard lock(mutex);
  // An empty cache means that nothing was made yet or that gzip failed, so a failure is tried
  // again on the next request.
  if (cachedSize != size || cached.empty()) {
    cached = platform::gzip(std::string(size, ' ')).value_or("");
    cachedSize = size;
  }
  return cached;
}

// "bytes=100" gives 101. from_chars leaves size untouched when it finds no number or one too
// large, so such a query falls back to the default, 16777216 + 1.
std::size_t requestedSize(const JournalEntry& entry) {
  const auto text = entry.queryField("bytes");
  std::size_t size = kDefaultOversize;
  if (text) std::from_chars(text->data(), text->data() + text->size(), size);
  return size + 1;
}

std::optional<Reply> route(const ChannelCodec& codec, const JournalEntry& entry) {
  // The path must begin with the prefix, as the route's pattern ensures; substr would throw on a
  // shorter one.
  const std::string_view name =
      std::string_view(entry.path).substr(std::string_view(kChannelTestPrefix).size());
  if (name.starts_with("refusal/")) {
    // 8 is the length of "refusal/"; the 7 and 6 below likewise skip "status/" and "typed/".
    const std::string key(name.substr(8));
    return answer(codec, entry, {{"z", 0}, {"a", 0}, {"code", 0}, {key, "refused under " + key}});
  }
  if (name.starts_with("status/")) return statusReply(codec, entry, name.substr(7));
  if (name.starts_with("typed/")) return typedReply(name.substr(6));
  if (name == "html500")
    return Reply::text(
        "<!DOCTYPE html><html><body><h1>500 Internal Server Error</h1></body></html>", 500,
        "text/html; charset=utf-8");
  if (name == "empty") return Reply::empty(200);
  if (name == "drop") return Reply::drop();
  if (name == "linebreaks") {
    // A request's encoding wraps the Base64; 60 bytes of JSON make two lines.
    auto body = codec.encodeRequest({{"z", 1}, {"b", std::string(50, 'w')}});
    return Reply::text(body.value_or(""), 200, kEncodedType);
  }
  if (name == "oversized")
    return Reply::text(oversizedBody(requestedSize(entry)), 200, kEncodedType);
  if (name == "array") return Reply::text(R"([{"a":1},{"a":2}])", 200, "application/json");
  if (name == "plain") return Reply::text(R"({"a":1})", 200, "text/plain");
  return std::nullopt;
}

}  // namespace

void mountChannelTestRoutes(HttpStandIn& http, std::shared_ptr<const ChannelCodec> codec) {
  // The handler owns a share of the codec, so the codec lives as long as the route.
  http.addRoute(
      "*", std::string(kChannelTestPrefix) + "*",
      [codec = std::move(codec)](const JournalEntry& entry) { return route(*codec, entry); });
}

}  // namespace devserver
