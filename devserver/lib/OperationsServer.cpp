/*
 * Joins an HTTP server and a WebSocket push server that share one scenario and one journal. For
 * HTTP, the inspector sends each request down one of two paths: encrypted posts are decrypted into
 * the entry, and the rest go to the sign gate. Push frames are journalled here first, then
 * answered by the scenario or, failing that, by the quiet answer. create must succeed before
 * start, since it is what validates the cipher keys.
 */
#include "devserver/lib/OperationsServer.h"

#include <nlohmann/json.hpp>

#include "devserver/lib/Journal.h"
#include "devserver/lib/ProtocolReplies.h"
#include "devserver/lib/SignRules.h"
#include "devserver/lib/WebSocketStandInCommands.h"
#include "platform/values/JsonText.h"
#include "platform/values/TextOf.h"

namespace devserver {
namespace {

bool isEncryptedPath(std::string_view path) {
  const std::string_view prefix = OperationsServer::kEncryptedPrefix;
  // The character after the prefix must be a slash or the end: "/api/v1" and "/api/v1/x" match,
  // "/api/v10" does not.
  if (path.starts_with(prefix) && (path.size() == prefix.size() || path[prefix.size()] == '/'))
    return true;
  // The come-back privilege server's paths (a test environment's server that
  // this stand-in also plays): the same encrypted bodies, outside "/api/v1".
  return path.starts_with("/comBackPrivileges/api/") || path.starts_with("/SendItems/");
}

// The journal entry of one push frame from the app.
JournalEntry pushEntry(const WebSocketStandInFrame& frame) {
  JournalEntry entry;
  entry.time = platform::wallNow();
  entry.server = OperationsServer::kPushName;
  entry.method = "FRAME";
  entry.path = "/webSocket";
  entry.target = entry.path;
  entry.body = frame.payload;
  // A frame that is not a JSON object is still journalled, with its raw body and an empty form.
  if (auto parsed = platform::parseJson(frame.payload); parsed.has_value() && parsed->is_object()) {
    for (const auto& [key, value] : parsed->items())
      entry.form.emplace_back(key, platform::textOf(value));
  }
  return entry;
}

std::vector<std::string> answerPushFrame(Scenario& scenario, Journal& journal,
                                         const WebSocketStandInFrame& frame) {
  if (frame.kind != WebSocketStandInFrame::Kind::Text) return {};
  JournalEntry entry = pushEntry(frame);
  // record stamps its own copy, so the entry passed to the scenario below still has sequence 0.
  journal.record(entry);
  if (auto reply = scenario.replyFor(entry)) {
    // A scenario match settles the matter even when it yields no frame: a status of 500 or an
    // empty body means silence, not the quiet answer.
    if (reply->action != Reply::Action::Answer || reply->status != 200 || reply->body.empty())
      return {};
    return {reply->body};
  }
  auto request = WebSocketStandInCommands::parseClientFrame(frame.payload);
  if (!request.has_value()) return {};
  if (auto quiet = WebSocketStandInCommands::quietAnswer(*request)) return {*quiet};
  return {};
}

}  // namespace

platform::Expected<std::unique_ptr<OperationsServer>> OperationsServer::create(
    std::shared_ptr<Scenario> scenario, std::shared_ptr<Journal> journal,
    const OperationsServerKeys& keys, uint16_t port, uint16_t pushPort) {
  // Built first, so unusable keys return an error before any server object exists.
  auto body = EncryptedBody::create(keys.cryptKey, keys.cryptIV);
  if (!body.has_value()) return platform::unexpected(std::move(body).error());
  // The constructor is private, which std::make_unique could not reach.
  return std::unique_ptr<OperationsServer>(
      new OperationsServer(std::move(scenario), std::move(journal), keys.signingKey,
                           std::move(body).value(), port, pushPort));
}

OperationsServer::OperationsServer(std::shared_ptr<Scenario> scenario,
                                   std::shared_ptr<Journal> journal, std::string signingKey,
                                   EncryptedBody body, uint16_t port, uint16_t pushPort)
    : signs_(std::make_shared<SignGate>(std::move(signingKey), operationsServerSignRules())),
      body_(std::make_shared<const EncryptedBody>(std::move(body))),
      http_(kName, scenario, journal, port),
      push_(WebSocketStandInOptions{.port = pushPort}) {
  // The hooks capture shared pointers rather than this, so they keep what they use alive by
  // themselves.
  http_.setInspector([signs = signs_, cipher = body_](JournalEntry& entry) -> std::optional<Reply> {
    // Encrypted posts never reach the sign gate; a GET on the same path does.
    if (entry.method == "POST" && isEncryptedPath(entry.path)) {
      auto parameters = cipher->decrypt(entry.body);
      if (!parameters.has_value()) {
        // Set on the entry before replying, because the inspector runs ahead of journalling and
        // the refusal is recorded with its reason.
        entry.signNote = kUndecryptableNote + parameters.error().message;
        return bodyErrorReply();
      }
      entry.decryptedJson = std::make_shared<const platform::Json>(std::move(parameters).value());
      return std::nullopt;
    }
    return signs->inspect(entry);
  });
  push_.setFrameHandler([scenario, journal](const WebSocketStandInFrame& frame) {
    return answerPushFrame(*scenario, *journal, frame);
  });
}

OperationsServer::~OperationsServer() {
  stop();
}

platform::Expected<void> OperationsServer::start() {
  if (auto started = http_.start(); !started.has_value()) return started;
  if (auto started = push_.start(); !started.has_value()) {
    // Start is all or nothing: if the push server fails, HTTP is stopped again and the push error
    // is returned.
    http_.stop();
    return started;
  }
  return {};
}

void OperationsServer::stop() {
  push_.stop();
  http_.stop();
}

}  // namespace devserver
