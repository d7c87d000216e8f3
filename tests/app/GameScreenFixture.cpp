/*
 * Puts the game screen on a scripted web engine, with a recorder between it and the process's
 * core. A message given to post() enters through the eventComplete handler; what the screen then
 * asks of the core is noted with the current turn and passed on, so the real core still acts.
 * Answers return as evaluated scripts, which callbackArgument() decodes to the text inside the
 * literal and callbacks() parses as JSON. Work the screen has queued runs in runPending(). SetUp()
 * must succeed before the accessors are used, since they dereference the screen and the recorder.
 */
#include "tests/app/GameScreenFixture.h"

#include <nlohmann/json.hpp>

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

namespace app::testing {

using platform::Json;

// ---- RecordingGameCore ----------------------------------------------------------

void RecordingGameCore::record(std::string name, std::string argument) {
  calls_.push_back(Call{std::move(name), std::move(argument), turn});
}

// As in the other overrides, the call is noted before it is forwarded, so a call that the core's
// reaction sets off is listed after the one that caused it.
void RecordingGameCore::zrjh_setStartLoginListener(
    std::weak_ptr<gamesdk::JHLCoreEntityDelegate> listener) {
  record("zrjh_setStartLoginListener");
  GameCore::shared()->zrjh_setStartLoginListener(std::move(listener));
}
void RecordingGameCore::zrjh_lightLoginStart() {
  record("zrjh_lightLoginStart");
  GameCore::shared()->zrjh_lightLoginStart();
}
void RecordingGameCore::zrjh_logout() {
  record("zrjh_logout");
  GameCore::shared()->zrjh_logout();
}
void RecordingGameCore::zrjh_openGmShop() {
  record("zrjh_openGmShop");
  GameCore::shared()->zrjh_openGmShop();
}
void RecordingGameCore::zrjh_openResourceStore() {
  record("zrjh_openResourceStore");
  GameCore::shared()->zrjh_openResourceStore();
}
void RecordingGameCore::zrjh_openSuperDiscount() {
  record("zrjh_openSuperDiscount");
  GameCore::shared()->zrjh_openSuperDiscount();
}
void RecordingGameCore::zrjh_superRoleUpdate(const std::string& roleJson) {
  record("zrjh_superRoleUpdate", roleJson);
  GameCore::shared()->zrjh_superRoleUpdate(roleJson);
}
void RecordingGameCore::zrjh_superOrder(const std::string& orderJson) {
  record("zrjh_superOrder", orderJson);
  GameCore::shared()->zrjh_superOrder(orderJson);
}

// The calls are copied out, so the result stays valid after clear() or further recording.
std::vector<RecordingGameCore::Call> RecordingGameCore::calls(const std::string& name) const {
  std::vector<Call> found;
  for (const auto& call : calls_)
    if (call.name == name) found.push_back(call);
  return found;
}

std::vector<std::string> RecordingGameCore::actionNames() const {
  std::vector<std::string> names;
  for (const auto& call : calls_)
    if (call.name != "zrjh_setStartLoginListener") names.push_back(call.name);
  return names;
}

// ---- GameScreenTest ---------------------------------------------------------------

void GameScreenTest::SetUp() {
  CoreEntityTest::SetUp();
  // A fatal failure in the base only returns from the base's SetUp(), so without this check the
  // screen would be built in a half-made world.
  if (HasFatalFailure()) return;
  coreCalls_ = std::make_shared<RecordingGameCore>();
  screen_ = std::make_shared<ViewController>(coreCalls_);
  ui().window()->setRootViewController(screen_);
  // Layout of the root controller is what gets its view loaded; the two checks below depend on it.
  ui().driver().layout();
  ASSERT_TRUE(screen_->isViewLoaded());
  ASSERT_NE(platform::ScriptedWebEngine::of(*screen_->wkWebView()), nullptr);
}

void GameScreenTest::TearDown() {
  screen_.reset();
  coreCalls_.reset();
  CoreEntityTest::TearDown();
}

platform::ScriptedWebEngine& GameScreenTest::engine() {
  return *platform::ScriptedWebEngine::of(*screen_->wkWebView());
}

std::string GameScreenTest::gamePageURL() const {
  return platform::Settings::shared().string(platform::settings_keys::GamePageURL).value_or("");
}

void GameScreenTest::finishLoad() {
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(engine().completeNavigation(), platform::ScriptedWebEngine::Outcome::Finished);
}

bool GameScreenTest::post(const std::string& text) {
  return engine().postMessage("eventComplete", text);
}

bool GameScreenTest::post(const std::string& text, const platform::FrameInfo& frame) {
  return engine().postMessage("eventComplete", text, frame);
}

void GameScreenTest::runPending() {
  // Raised before the queue runs, so a call made during the run carries the new number: posted on
  // turn 0, handed over on turn 1.
  ++coreCalls_->turn;
  platform::mainQueue()->runPending();
}

std::vector<std::optional<std::string>> GameScreenTest::callbackTexts() {
  std::vector<std::optional<std::string>> texts;
  const auto& scripts = engine().evaluatedScripts();
  for (std::size_t i = scriptsForgotten_; i < scripts.size(); ++i)
    texts.push_back(callbackArgument(scripts[i]));
  return texts;
}

void GameScreenTest::forgetCallbacks() {
  // Only a mark moves; the engine's list stays whole. With 3 scripts forgotten and 5 evaluated,
  // callbackTexts() reads indexes 3 and 4.
  scriptsForgotten_ = engine().evaluatedScripts().size();
}

std::vector<Json> GameScreenTest::callbacks() {
  std::vector<Json> values;
  for (const auto& text : callbackTexts()) {
    // The false turns off parse exceptions. Malformed text yields a discarded value, which becomes
    // null below so that each entry keeps the position of its script.
    values.push_back(text ? Json::parse(*text, nullptr, false) : Json());
    if (values.back().is_discarded()) values.back() = Json();
  }
  return values;
}

Json GameScreenTest::onlyArgument(const std::string& name) {
  const auto found = coreCalls_->calls(name);
  // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. With
  // two calls the test fails but the first is still parsed.
  EXPECT_EQ(found.size(), 1u) << name;
  if (found.empty()) return Json();
  Json parsed = Json::parse(found.front().argument, nullptr, false);
  EXPECT_FALSE(parsed.is_discarded()) << found.front().argument;
  return parsed;
}

// ---- Reading the script back ------------------------------------------------------

namespace {

// Appends one code point as one to four bytes: U+4E2D splits into 4, 0x38 and 0x2D and gives E4 B8
// AD.
void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Answers nothing when the text ends too early or a character is no hex digit, so callers need no
// bounds check of their own. "4e" gives 4, then 0x40 | 0xE = 78.
std::optional<unsigned> hexValue(const std::string& text, std::size_t at, std::size_t digits) {
  if (at + digits > text.size()) return std::nullopt;
  unsigned value = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    const char c = text[i];
    value <<= 4;
    if (c >= '0' && c <= '9') {
      value |= unsigned(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      value |= unsigned(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      value |= unsigned(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
  }
  return value;
}

}  // namespace

std::optional<std::string> callbackArgument(const std::string& script) {
  const std::string head = "CallbackFromIOS('";
  if (script.rfind(head, 0) != 0) return std::nullopt;
  std::string out;
  std::size_t i = head.size();
  while (i < script.size()) {
    const char c = script[i];
    // The first unescaped quote must be followed by the closing parenthesis and the end. A quote
    // the screen forgot to escape thus gives nothing instead of a shortened text.
    if (c == '\'') return script.substr(i) == "')" ? std::optional(out) : std::nullopt;
    // A raw line terminator ends a script literal with an error.
    if (c == '\n' || c == '\r') return std::nullopt;
    // E2 80 A8 and E2 80 A9 are U+2028 and U+2029, line terminators that older script engines do
    // not accept raw in a literal, so they count only when escaped.
    if (c == '\xE2' && script.compare(i, 2, "\xE2\x80") == 0 && i + 2 < script.size() &&
        (script[i + 2] == '\xA8' || script[i + 2] == '\xA9'))
      return std::nullopt;
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 >= script.size()) return std::nullopt;
    const char e = script[i + 1];
    i += 2;
    switch (e) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'v': out += '\v'; break;
      case '0': out += '\0'; break;
      // The two digits name a code point, not a byte: \xE9 is appended as C3 A9.
      case 'x': {
        const auto value = hexValue(script, i, 2);
        if (!value) return std::nullopt;
        appendUtf8(out, *value);
        i += 2;
        break;
      }
      case 'u': {
        auto unit = hexValue(script, i, 4);
        if (!unit) return std::nullopt;
        i += 4;
        char32_t code = *unit;
        if (code >= 0xD800 && code <= 0xDBFF && script.compare(i, 2, "\\u") == 0) {
          const auto low = hexValue(script, i + 2, 4);
          if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
            i += 6;
          }
        }
        appendUtf8(out, code);
        break;
      }
      default: out += e; break;  // \\ \' \" and any other character stand for themselves
    }
  }
  return std::nullopt;  // unterminated
}

}  // namespace app::testing
