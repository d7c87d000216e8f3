/*
 * Runs a script of JSON lines against the live desktop session, one step at a time, without
 * blocking GLib's loop. The whole text is parsed and checked first, so a mistake in the last line
 * is reported before the first step acts. After start(), a one-shot timer drives everything: each
 * firing takes one look at the current step, which stays pending, passes or fails, and then sets
 * the next timer. Scripts in a page and snapshots answer later, so one look asks and a later one
 * reads the answer from `waiting`. The first failure ends the run with code 1, passing every step
 * ends it with 0. The session and the transcript stream are held by plain pointer and must outlive
 * the runner.
 */
#include "shell/lib/ScriptRunner.h"

#include "platform/dispatch/WeakBind.h"
#include "platform/testing/UIDriver.h"
#include "platform/testing/ViewInspection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "platform/values/JsonText.h"
#include "shell/lib/DesktopSession.h"
#include "shell/lib/SnapshotLayoutCheck.h"
#include "shell/lib/WebKitEngine.h"

#include <glib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace shell {

using platform::Json;
using platform::testing::ViewQuery;

namespace {

// Seconds, counted from the step's first look. A step's own "timeout" replaces it.
constexpr double kDefaultTimeout = 15;
constexpr guint kPollMillis = 40;

using SteadyClock = std::chrono::steady_clock;

// One checked line of the script. `spec` keeps the whole object, because each kind reads its own
// fields from it when it runs.
struct Step {
  int line = 0;
  std::string kind;
  Json spec;
  std::optional<ViewQuery> query;
  double timeout = kDefaultTimeout;
};

// Table order decides when a step has several of these keys: with both "id" and "text", the id is
// used. A key whose value is not a string is passed over and the next one tried. Only visible
// views match, so a hidden view counts as gone.
std::optional<ViewQuery> queryOf(const Json& spec) {
  const std::pair<const char*, ViewQuery (*)(std::string)> keys[] = {
      {"id", &ViewQuery::accessibilityId},
      {"text", &ViewQuery::text},
      {"textContains", &ViewQuery::textContaining},
      {"class", &ViewQuery::byClass},
      {"image", &ViewQuery::imageName},
      {"debugName", &ViewQuery::debugName},
  };
  for (const auto& [key, make] : keys) {
    auto it = spec.find(key);
    if (it != spec.end() && it->is_string()) return make(it->get<std::string>()).onlyVisible();
  }
  return std::nullopt;
}

// A missing field and one of another type both give the empty string, so callers can treat empty
// as "not given".
std::string stringField(const Json& spec, const char* key) {
  auto it = spec.find(key);
  return it != spec.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Checks here what the step's kind requires, since runStep later reads fields such as x, y, text
// and seconds without looking whether they exist. A new kind needs its check here as well as its
// branch in runStep.
platform::Expected<Step> parseStep(const std::string& text, int line) {
  auto parsed = platform::parseJson(text);
  auto fail = [line](const std::string& why) {
    return platform::unexpected(2, "line " + std::to_string(line) + ": " + why);
  };
  if (!parsed.has_value() || !parsed->is_object()) return fail("not a JSON object");
  Step step;
  step.line = line;
  step.spec = std::move(parsed).value();
  step.kind = stringField(step.spec, "step");
  step.query = queryOf(step.spec);
  if (auto t = step.spec.find("timeout"); t != step.spec.end()) {
    // Zero is allowed: a "wait" with timeout 0 looks once and then fails if nothing matches.
    if (!t->is_number() || t->get<double>() < 0)
      return fail("\"timeout\" must be a number of seconds");
    step.timeout = t->get<double>();
  }
  const std::string& k = step.kind;
  if (k == "tap" || k == "wait") {
    if (!step.query)
      return fail("\"" + k + "\" needs one of id, text, textContains, class, image, debugName");
  } else if (k == "tapAt") {
    if (!step.spec.contains("x") || !step.spec["x"].is_number() || !step.spec.contains("y") ||
        !step.spec["y"].is_number())
      return fail("\"tapAt\" needs numbers x and y");
  } else if (k == "type") {
    if (!step.spec.contains("text") || !step.spec["text"].is_string())
      return fail("\"type\" needs a text");
  } else if (k == "waitPage" || k == "eval") {
    if (stringField(step.spec, "js").empty()) return fail("\"" + k + "\" needs js");
  } else if (k == "assert") {
    if (!step.query && stringField(step.spec, "js").empty())
      return fail("\"assert\" needs a view (id, text, ...) or js");
  } else if (k == "snapshot") {
    if (stringField(step.spec, "file").empty()) return fail("\"snapshot\" needs a file");
  } else if (k == "sleep") {
    if (!step.spec.contains("seconds") || !step.spec["seconds"].is_number() ||
        step.spec["seconds"].get<double>() < 0)
      return fail("\"sleep\" needs seconds");
  } else if (k == "orient") {
    // Parsed only to check the name; runStep parses it again when the device turns.
    platform::InterfaceOrientation orientation{};
    if (!platform::Screen::parseOrientation(stringField(step.spec, "to"), orientation))
      return fail("\"orient\" needs \"to\": landscape, portrait, landscapeLeft, ...");
  } else if (k == "layoutCheck") {
    // Absent is fine and counts as true when the step runs.
    if (auto f = step.spec.find("failing"); f != step.spec.end() && !f->is_boolean())
      return fail("\"failing\" must be true or false");
  } else if (k != "dump" && k != "terminateWebProcess") {
    // The two kinds named in the condition above need no fields of their own.
    return fail(k.empty() ? "no \"step\"" : "unknown step \"" + k + "\"");
  }
  return step;
}

std::string describe(const Step& step) {
  if (step.query)
    return step.kind + " " + step.query->description() +
           (step.spec.value("gone", false) ? " gone" : "");
  if (step.kind == "waitPage" || step.kind == "eval" || step.kind == "assert")
    return step.kind + " " + stringField(step.spec, "js");
  if (step.kind == "snapshot") return "snapshot " + stringField(step.spec, "file");
  if (step.kind == "type") return "type " + platform::dumpJson(step.spec["text"]);
  if (step.kind == "tapAt")
    return "tapAt " + platform::dumpJson(step.spec["x"]) + "," + platform::dumpJson(step.spec["y"]);
  if (step.kind == "sleep") return "sleep " + platform::dumpJson(step.spec["seconds"]);
  if (step.kind == "orient") return "orient " + stringField(step.spec, "to");
  if (step.kind == "layoutCheck") return "layoutCheck " + stringField(step.spec, "knownFaults");
  return step.kind;
}

// Appends in tree order, a view before its subviews, without clearing `out`. page() depends on
// this order to tell the first web view from the last. `view` must not be null.
void collectWebViews(const std::shared_ptr<platform::View>& view,
                     std::vector<std::shared_ptr<platform::WebView>>& out) {
  if (auto web = std::dynamic_pointer_cast<platform::WebView>(view)) out.push_back(std::move(web));
  for (const auto& sub : view->subviews()) collectWebViews(sub, out);
}

}  // namespace

struct ScriptRunner::Impl {
  DesktopSession* session = nullptr;
  std::ostream* out = nullptr;
  std::vector<Step> steps;
  std::function<void(int)> finished;
  // The GLib source of the next look; 0 when none is scheduled.
  guint timer = 0;
  // Set once, by finish(). From then on poll(), arm(), finish() and abort() do nothing.
  bool done = false;
  // Every snapshot is checked; relative paths in steps are the script's.
  SnapshotLayoutCheck layoutCheck;
  std::filesystem::path scriptFolder;

  // Counts from 0 and equals steps.size() once all have passed; the transcript shows it plus one.
  size_t index = 0;
  bool stepStarted = false;
  // Means something only while stepStarted is true.
  SteadyClock::time_point stepStart;
  // An asynchronous part of the current step (a script, a snapshot).
  struct Waiting {
    bool answered = false;
    std::optional<platform::JavaScriptResult> script;
    std::optional<platform::Expected<platform::RenderedImage>> picture;
  };
  // Null while the current step has asked for nothing. Each request gets a new object, so a late
  // answer to an earlier request cannot be taken for the current one.
  std::shared_ptr<Waiting> waiting;

  // Pending means "look again on the next timer"; the other two end the step.
  enum class State { Pending, Passed, Failed };
  struct Outcome {
    State state = State::Pending;
    std::string detail;
  };
  static Outcome pending() { return {}; }
  static Outcome passed(std::string detail = {}) { return {State::Passed, std::move(detail)}; }
  static Outcome failed(std::string detail) { return {State::Failed, std::move(detail)}; }

  // Uses the steady clock, so a change of the system's time neither shortens nor stretches a
  // timeout.
  double elapsed() const {
    return std::chrono::duration<double>(SteadyClock::now() - stepStart).count();
  }
  bool timedOut(const Step& step) const { return elapsed() >= step.timeout; }

  // The page a step names: of the web views with its name, the top-most
  // one shown (a window opened twice may leave an older copy behind it),
  // else the first; without a name, the first page shown.
  std::shared_ptr<platform::WebView> page(const Step& step) const {
    // Matched against the accessibility identifier. The result is null when no visible window
    // holds a fitting web view.
    const std::string wanted = stringField(step.spec, "webview");
    std::shared_ptr<platform::WebView> named, shownNamed;
    for (const auto& window : platform::Application::shared().windows()) {
      if (!window->isVisible()) continue;
      std::vector<std::shared_ptr<platform::WebView>> webs;
      collectWebViews(window, webs);
      for (const auto& web : webs) {
        if (wanted.empty()) {
          if (web->isShownInWindow()) return web;
          continue;
        }
        if (web->accessibilityIdentifier() != wanted) continue;
        // Kept even when it is not shown, so a step can still reach a named page that is covered
        // or hidden inside a visible window.
        if (!named) named = web;
        // Overwritten on each match, so the last one in window and tree order wins.
        if (web->isShownInWindow()) shownNamed = web;
      }
    }
    return shownNamed ? shownNamed : named;
  }

  // Starts an evaluation once; the answer lands in `waiting`.
  void evaluate(platform::WebView& web, const std::string& script) {
    waiting = std::make_shared<Waiting>();
    web.evaluateJavaScript(
        script, platform::bindWeak(waiting, [](Waiting& w, const platform::JavaScriptResult& r) {
          w.answered = true;
          w.script = r;
        }));
  }

  // Takes a single look and returns at once; poll() calls it again while the outcome is Pending.
  // Whatever must survive between looks therefore belongs in Impl, not in local variables.
  Outcome runStep(const Step& step) {
    using platform::testing::UIDriver;
    const std::string& k = step.kind;
    UIDriver driver(platform::testing::Settling::LeaveToOwner);
    // An assert that names a view is settled here, even if it has "js" too; only an assert without
    // a view goes on to pageStep.
    if (k == "wait" || (k == "assert" && step.query)) {
      const bool gone = step.spec.value("gone", false);
      auto view = driver.find(*step.query);
      if (gone ? !view : bool(view))
        return passed(view ? "found " + platform::testing::shortClassName(*view) : "");
      // An assert gets one look whatever its timeout; a wait keeps looking until its time is up.
      if (k == "assert" || timedOut(step))
        return failed(gone ? "still shown" : "no visible view matches");
      return pending();
    }
    if (k == "tap") {
      auto view = driver.find(*step.query);
      // Only the search for the view is repeated. Once the tap has been made, its result is final,
      // so the script never presses twice for one step.
      if (!view) return timedOut(step) ? failed("no visible view matches") : pending();
      auto result = driver.tap(*view);
      if (!result.has_value()) return failed(result.error().message);
      // The view was found, but something else received the tap, for instance a view lying over
      // it.
      if (!result->reachedTarget)
        return failed(
            "the tap reached " +
            (result->hitView ? platform::testing::shortClassName(*result->hitView) : "nothing") +
            " instead");
      return passed("tapped " + platform::testing::shortClassName(*view));
    }
    // Passes whatever the point hits, even nothing; the transcript tells which. A script that
    // cares must check the effect in a following step.
    if (k == "tapAt") {
      auto result = driver.tapAt({step.spec["x"].get<double>(), step.spec["y"].get<double>()});
      return passed(result.hitView ? "hit " + platform::testing::shortClassName(*result.hitView)
                                   : "hit nothing");
    }
    if (k == "type") {
      auto typed = driver.typeText(step.spec["text"].get<std::string>());
      return typed.has_value() ? passed() : failed(typed.error().message);
    }
    // The timeout plays no part here: a sleep of 20 seconds passes although the default timeout is
    // 15.
    if (k == "sleep") return elapsed() >= step.spec["seconds"].get<double>() ? passed() : pending();
    if (k == "dump") {
      *out << driver.dumpTree();
      return passed();
    }
    if (k == "snapshot") return snapshotStep(step);
    if (k == "orient") {
      // As the device turning: the screen's bounds swap, full-screen windows
      // and the page follow; views opened from now on see the new orientation.
      platform::InterfaceOrientation orientation{};
      // The answer can be ignored because parseStep refused names that do not parse.
      platform::Screen::parseOrientation(stringField(step.spec, "to"), orientation);
      platform::Application::shared().setStatusBarOrientation(orientation);
      return passed();
    }
    if (k == "terminateWebProcess") return terminateStep(step);
    if (k == "layoutCheck") return layoutCheckStep(step);
    if (k == "eval" || k == "waitPage" || k == "assert") return pageStep(step);
    return failed("unknown step");
  }

  // Ends the page's web process, as a crash of the page would.
  Outcome terminateStep(const Step& step) {
    auto web = page(step);
    WebKitEngine* engine = web ? WebKitEngine::of(*web) : nullptr;
    // Having no page and having a page without this engine are treated alike: both are waited for
    // until the timeout.
    if (!engine) return timedOut(step) ? failed("no web page shown") : pending();
    engine->terminateWebProcess();
    return passed();
  }

  // The first look asks for the picture, later ones wait for it, and the look that finds it writes
  // the file and runs the layout check.
  Outcome snapshotStep(const Step& step) {
    if (!waiting) {
      waiting = std::make_shared<Waiting>();
      session->snapshot(platform::bindWeak(
          waiting, [](Waiting& w, platform::Expected<platform::RenderedImage> image) {
            w.answered = true;
            w.picture = std::move(image);
          }));
      return pending();
    }
    if (!waiting->answered)
      return timedOut(step) ? failed("the snapshot did not finish") : pending();
    // Moved out before the reset below, which may free the object holding it. The optional is
    // filled whenever `answered` is true.
    auto picture = std::move(*waiting->picture);
    waiting.reset();
    if (!picture.has_value()) return failed(picture.error().message);
    const std::filesystem::path file = stringField(step.spec, "file");
    // An error from making the folders is not reported here; the step's outcome rests on whether
    // writePng succeeds.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto written = picture->writePng(file);
    if (!written.has_value()) return failed(written.error().message);
    // Checked after the file is written, so the picture is there to look at even when the findings
    // fail the step.
    if (const std::string findings = layoutCheck.check(*picture, file); !findings.empty()) {
      if (layoutCheck.isFailing()) return failed("the layout check found:\n" + findings);
      *out << "layout check of " << file.filename().string() << ":\n" << findings;
    }
    return passed(std::to_string(picture->width()) + "x" + std::to_string(picture->height()));
  }

  // The known faults of the snapshots from now on, and whether the check's
  // findings fail them.
  Outcome layoutCheckStep(const Step& step) {
    // A step without "failing" turns failing on. The setting holds until another layoutCheck step
    // changes it.
    layoutCheck.setFailing(step.spec.value("failing", true));
    const std::string list = stringField(step.spec, "knownFaults");
    // Without a list, the known faults set earlier stay in force.
    if (list.empty()) return passed();
    // A relative path starts at the script's folder; an absolute one replaces it, as
    // std::filesystem's `/` does.
    std::ifstream in(scriptFolder / list);
    if (!in) return failed("cannot read " + (scriptFolder / list).string());
    std::stringstream text;
    text << in.rdbuf();
    auto faults = parseKnownLayoutFaults(text.str());
    if (!faults.has_value()) return failed(faults.error().message);
    // Read before the list is moved away on the next line.
    const size_t count = faults->size();
    layoutCheck.setKnownFaults(std::move(faults).value());
    return passed(std::to_string(count) + " known faults");
  }

  // Where the page stood when a page step failed: its address and whether
  // it was still loading.
  std::string pageState(const Step& step) const {
    auto web = page(step);
    if (!web) return "; no web page shown";
    return "; the page at \"" + web->url() + "\"" + (web->isLoading() ? ", still loading" : "");
  }

  // Serves eval, waitPage and the assert on a page. Each evaluation takes at least two looks: one
  // sends the script, a later one reads the answer. The timeout covers both the wait for a page
  // and the wait for its answer.
  Outcome pageStep(const Step& step) {
    const std::string& k = step.kind;
    const std::string js = stringField(step.spec, "js");
    if (!waiting) {
      auto web = page(step);
      // An assert fails at once without a page; eval and waitPage give it time to appear.
      if (!web) return k == "assert" || timedOut(step) ? failed("no web page shown") : pending();
      // A condition becomes a real boolean: `document.title` is sent as `!!(document.title` and
      // `)` on a new line, which is true for a non-empty title. The line break keeps a trailing
      // `//` comment from swallowing the bracket. An eval is sent unchanged, since its value is
      // reported and compared as it is.
      evaluate(*web, k == "eval" ? js : "!!(" + js + "\n)");
      return pending();
    }
    if (!waiting->answered) return timedOut(step) ? failed("the page did not answer") : pending();
    const auto result = *waiting->script;
    // Makes the next look start a new evaluation, which is how waitPage asks repeatedly.
    waiting.reset();
    if (!result.has_value()) {
      // A script error counts as "not yet" for waitPage, as when the page has not defined an
      // object the condition uses. For eval and assert it is final.
      if (k == "waitPage" && !timedOut(step)) return pending();
      return failed(result.error().localizedDescription + pageState(step));
    }
    const Json& value = result.value();
    if (k == "eval") {
      auto expect = step.spec.find("expect");
      // The whole JSON value must be equal. Without "expect", an eval passes with any value.
      if (expect != step.spec.end() && *expect != value)
        return failed("got " + platform::dumpJson(value) + ", expected " +
                      platform::dumpJson(*expect));
      return passed(platform::dumpJson(value));
    }
    if (value.is_boolean() && value.get<bool>()) return passed();
    if (k == "assert" || timedOut(step))
      return failed("the page condition is false" + pageState(step));
    return pending();
  }

  // Does at most one step's worth of work. The closing "script passed" comes one turn after the
  // last step, and an empty script passes on its first look.
  void poll() {
    // During a nested wait nothing is looked at and the step keeps its state; arm() still
    // schedules the next try.
    if (done || isWaitingNested()) return;
    while (index < steps.size()) {
      const Step& step = steps[index];
      if (!stepStarted) {
        stepStarted = true;
        stepStart = SteadyClock::now();
      }
      const Outcome outcome = runStep(step);
      // Leaves stepStarted and `waiting` as they are, so the next look continues the same step on
      // the same clock.
      if (outcome.state == State::Pending) return;
      *out << "[" << (index + 1) << "/" << steps.size() << "] line " << step.line << ": "
           << describe(step) << (outcome.state == State::Passed ? " ... ok" : " ... FAILED")
           << (outcome.detail.empty() ? "" : " (" + outcome.detail + ")") << std::endl;
      if (outcome.state == State::Failed) {
        finish(1);
        return;
      }
      ++index;
      stepStarted = false;
      waiting.reset();
      // One step a turn: what a tap started runs before the next looks.
      return;
    }
    *out << "script passed: " << steps.size() << " steps" << std::endl;
    finish(0);
  }

  // The next look: soon while a step waits for something to show, at its end
  // while the step is a sleep (an idle app is not woken for nothing).
  void arm() {
    if (done) return;
    guint millis = kPollMillis;
    if (stepStarted && index < steps.size() && steps[index].kind == "sleep") {
      const double left = steps[index].spec["seconds"].get<double>() - elapsed();
      // With 2 seconds left the timer is set to 2000 ms; with 0.01 left it stays at 40. The
      // sleep's first look comes after the usual interval, as its clock has not started before
      // then.
      millis = std::max(kPollMillis, guint(std::ceil(std::max(0.0, left) * 1000)));
    }
    timer = g_timeout_add(
        millis,
        [](gpointer data) -> gboolean {
          auto* self = static_cast<Impl*>(data);
          // This source ends with the return below, so its id is forgotten first: finish() must
          // not remove it, and arm() can store the new one.
          self->timer = 0;
          self->poll();
          self->arm();
          return G_SOURCE_REMOVE;
        },
        this);
  }

  // Reached from poll() and from abort(), and acts only the first time. `done` is set before the
  // callback, so an abort() made from inside it has no effect. The callback must not destroy the
  // runner, because the timer still calls arm() on it after poll() returns.
  void finish(int code) {
    if (done) return;
    done = true;
    if (const std::string unseen = layoutCheck.unseenKnownFaults(); !unseen.empty())
      *out << "known layout faults no snapshot showed (mended? take them off the list):\n"
           << unseen;
    // Needed for abort(), which can come while a look is scheduled; from poll() the id is already
    // 0.
    if (timer) {
      g_source_remove(timer);
      timer = 0;
    }
    if (finished) finished(code);
  }
};

ScriptRunner::ScriptRunner() : impl_(std::make_unique<Impl>()) {}

// The timer holds a bare pointer to Impl, so it has to go first. Destroying an unfinished runner
// does not call `finished`.
ScriptRunner::~ScriptRunner() {
  if (impl_->timer) g_source_remove(impl_->timer);
}

// The script's own folder is passed on, so a list of known faults can lie beside it.
platform::Expected<std::unique_ptr<ScriptRunner>> ScriptRunner::fromFile(
    const std::filesystem::path& file, DesktopSession& session, std::ostream& transcript) {
  std::ifstream in(file);
  if (!in) return platform::unexpected(2, "cannot read the script " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  return fromText(text.str(), session, transcript, file.parent_path());
}

namespace {

platform::Expected<std::vector<Step>> parseSteps(const std::string& text) {
  std::vector<Step> steps;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    auto step = parseStep(line, number);
    if (!step.has_value()) return platform::unexpected(step.error());
    steps.push_back(std::move(step).value());
  }
  return steps;
}

}  // namespace

// Needs no session and runs nothing, so a script can be checked without opening a window. Answers
// the number of steps, not of lines.
platform::Expected<size_t> ScriptRunner::check(const std::string& text) {
  auto steps = parseSteps(text);
  if (!steps.has_value()) return platform::unexpected(steps.error());
  return steps->size();
}

// No runner is made when a line is wrong, and one that is made stays idle until start().
platform::Expected<std::unique_ptr<ScriptRunner>> ScriptRunner::fromText(
    const std::string& text, DesktopSession& session, std::ostream& transcript,
    const std::filesystem::path& folder) {
  auto steps = parseSteps(text);
  if (!steps.has_value()) return platform::unexpected(steps.error());
  std::unique_ptr<ScriptRunner> runner(new ScriptRunner());
  runner->impl_->session = &session;
  runner->impl_->out = &transcript;
  runner->impl_->steps = std::move(steps).value();
  runner->impl_->scriptFolder = folder;
  return runner;
}

// The first look comes a poll interval later, so `finished` is never called from within start().
// Call it once per runner: there is room for a single timer id.
void ScriptRunner::start(std::function<void(int exitCode)> finished) {
  auto& d = *impl_;
  d.finished = std::move(finished);
  d.arm();
}

// Ends the run with code 1, as a failed step does. After the script has finished it writes nothing
// and leaves the result alone.
void ScriptRunner::abort(const std::string& reason) {
  auto& d = *impl_;
  if (d.done) return;
  *d.out << "script stopped at step " << (d.index + 1) << " of " << d.steps.size() << ": " << reason
         << std::endl;
  d.finish(1);
}

// True after a pass, a failure or an abort; the code given to `finished` tells a pass from the
// others.
bool ScriptRunner::isFinished() const {
  return impl_->done;
}
size_t ScriptRunner::stepCount() const {
  return impl_->steps.size();
}

}  // namespace shell
