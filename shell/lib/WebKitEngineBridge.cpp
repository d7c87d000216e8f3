/*
 * Turns the envelope texts a page posts into script messages and hands them to the host without
 * letting waiting ones pile up. A text is checked and counted on the calling thread, parsed on a
 * serial queue, then pushed to a main-queue inbox whose task calls the host. The state both
 * threads need sits in one shared block with atomic counters. What is added to them on taking must
 * be subtracted once, when the text proves unreadable or just before delivery.
 */
#include "shell/lib/WebKitEngineBridge.h"

#include "platform/dispatch/MainQueueInbox.h"
#include "platform/dispatch/Queue.h"
#include "platform/log/Log.h"
#include "platform/ui/URLRequest.h"
#include "platform/ui/WebNavigation.h"
#include "platform/values/Json.h"
#include "platform/values/JsonText.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <utility>

namespace shell {

using platform::Json;

std::optional<platform::ScriptMessage> readBridgeEnvelope(std::string_view text) {
  auto envelope = platform::parseJson(text);
  if (!envelope.has_value() || !envelope->is_object()) return std::nullopt;
  const Json& e = *envelope;
  auto field = [&](const char* key) {
    auto it = e.find(key);
    return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  // The message field is JSON text inside the JSON envelope, so it is parsed a second time: an
  // array of two strings, the handler's name and the encoded body.
  auto inner = platform::parseJson(field("message"));
  if (!inner.has_value() || !inner->is_array() || inner->size() != 2 || !(*inner)[0].is_string() ||
      !(*inner)[1].is_string())
    return std::nullopt;
  std::string name = (*inner)[0].get<std::string>();
  const std::string& encoded = (*inner)[1].get_ref<const std::string&>();
  // Both branches below cut off the first character, and substr(1) on an empty text would throw.
  if (encoded.empty()) return std::nullopt;
  Json body;
  // The first character tells the form: "shello" gives the string "hello" unparsed, while after
  // another first character the rest must be JSON.
  if (encoded[0] == 's') {
    body = Json(encoded.substr(1));
  } else {
    auto parsed = platform::parseJson(std::string_view(encoded).substr(1));
    if (!parsed.has_value()) return std::nullopt;
    body = std::move(parsed).value();
  }
  platform::FrameInfo frame;
  auto main = e.find("main");
  frame.isMainFrame = main != e.end() && main->is_boolean() && main->get<bool>();
  frame.request = platform::URLRequest(field("url"));
  const std::string origin = field("origin");
  if (origin != "null") frame.securityOrigin = platform::SecurityOrigin::of(origin);
  return platform::ScriptMessage(std::move(name), std::move(body), std::move(frame));
}

// What the gate shares with the parsing queue's tasks.
struct BridgeMessageGate::Shared {
  explicit Shared(Deliver d)
      : deliver(std::move(d)),
        inbox(platform::MainQueueInbox::create(
            {.maxItems = kMaxWaiting, .maxBytes = kMaxWaitingBytes, .perTurn = kPerTurn})),
        parser(platform::SerialQueue::create("bridge-messages")) {}

  // A message taken has left the gate (delivered or unreadable). Any thread.
  void release(std::size_t bytes) {
    items.fetch_sub(1);
    this->bytes.fetch_sub(bytes);
  }

  const Deliver deliver;
  const std::shared_ptr<platform::MainQueueInbox> inbox;
  const std::shared_ptr<platform::SerialQueue> parser;
  std::atomic<std::size_t> items{0};
  std::atomic<std::size_t> bytes{0};
};

BridgeMessageGate::BridgeMessageGate(Deliver deliver)
    : shared_(std::make_shared<Shared>(std::move(deliver))) {}

BridgeMessageGate::~BridgeMessageGate() {
  shared_->inbox->close();
}

std::size_t BridgeMessageGate::waiting() const {
  return shared_->items.load();
}

bool BridgeMessageGate::take(std::string text) {
  const std::size_t size = text.size();
  if (size > kMaxMessageBytes) {
    noteDrop("longer than the bound");
    return false;
  }
  // With 3 MiB waiting, a text of 1.5 MiB is dropped, as 4.5 MiB would pass the 4 MiB bound.
  if (shared_->items.load() >= kMaxWaiting || shared_->bytes.load() + size > kMaxWaitingBytes) {
    noteDrop("the page posts faster than it is served");
    return false;
  }
  // Counted before the task is queued: a release running first would wrap the unsigned counters
  // below zero.
  shared_->items.fetch_add(1);
  shared_->bytes.fetch_add(size);
  shared_->parser->async([shared = shared_, text = std::move(text)]() mutable {
    const std::size_t bytes = text.size();
    auto message = readBridgeEnvelope(text);
    text = std::string();
    if (!message) {
      shared->release(bytes);
      return;
    }
    // Weak, because the shared block owns the inbox: a strong reference in a waiting task would
    // make a cycle.
    const std::weak_ptr<Shared> weak = shared;
    shared->inbox->push(
        [weak, bytes, message = std::move(*message)] {
          auto gate = weak.lock();
          if (!gate) return;
          // Released before delivery, so waiting() no longer counts the message the host is
          // handling.
          gate->release(bytes);
          gate->deliver(message);
        },
        bytes);
  });
  return true;
}

void BridgeMessageGate::noteDrop(std::string_view why) {
  const auto sinceNote = drops_.count();
  if (!sinceNote) return;
  platform::log::warn(
      "web view: a page's script message dropped unread ({}): {} since the last note, {} in all "
      "({} wait, at most {}; at most {} bytes each)",
      why, *sinceNote, drops_.dropped(), waiting(), kMaxWaiting, kMaxMessageBytes);
}

}  // namespace shell
