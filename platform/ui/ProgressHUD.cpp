/*
 * Shows a single HUD view over the key window and fades it out on request or after a computed
 * time. The show and dismiss calls run on the main queue and lead to present or fadeOut, which
 * share one HudState taken from the current ApplicationContext. A show cancels the pending timer
 * and reuses a view that is still there, even one fading out.
 */
#include "platform/ui/ProgressHUD.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Timer.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/HudView.h"
#include "platform/ui/Utf16Index.h"
#include "platform/ui/Window.h"

#include <chrono>
#include <cstdint>

namespace platform {

namespace {

using namespace std::chrono_literals;

Duration seconds(double s) {
  return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(s));
}

struct HudState {
  std::shared_ptr<HudView> view;
  // True from the start of a fade-out until its completion drops the view or a new show takes it
  // back; `view` stays set meanwhile.
  bool dismissing = false;
  // Bumped by every show and dismiss, so a late fade-out completion of a
  // HUD shown again does nothing.
  std::uint64_t generation = 0;
  OneShotTimer timer;
  std::vector<ProgressHUD::Shown> history;
  Duration minimum = 1500ms;
  std::optional<Duration> maximum;
};

HudState& state() {
  return ApplicationContext::current().service<HudState>();
}

// Runs on the main queue: now when called there, else on its next turn.
void onMain(std::function<void()> work) {
  if (isMainThread())
    work();
  else
    mainQueue()->async(std::move(work));
}

// Stamps the newest entry if it is still open, so an entry closed by fadeOut keeps its time when
// the next present calls this.
void markHidden() {
  auto& history = state().history;
  if (!history.empty() && !history.back().hiddenAt) history.back().hiddenAt = now();
}

void fadeOut() {
  HudState& s = state();
  s.timer.cancel();
  if (!s.view || s.dismissing) return;
  markHidden();
  s.dismissing = true;
  // If this makes the generation 2 and a show then makes it 3, the completion below still holds 2
  // and leaves the view alone.
  const auto generation = ++s.generation;
  const auto view = s.view;
  View::animate(
      ProgressHUD::kFadeDuration, [&] { view->setAlpha(0); },
      [generation](bool) {
        HudState& st = state();
        if (st.generation != generation || !st.view) return;
        st.view->removeFromSuperview();
        st.view.reset();
        st.dismissing = false;
      });
}

void present(ProgressHUD::Kind kind, const std::string& text) {
  HudState& s = state();
  s.timer.cancel();
  markHidden();
  const bool transient = kind == ProgressHUD::Kind::Error || kind == ProgressHUD::Kind::Success ||
                         kind == ProgressHUD::Kind::Info;
  std::optional<Duration> duration;
  if (transient) duration = ProgressHUD::displayDurationForString(text);
  s.history.push_back({kind, text, now(), std::nullopt, duration});

  // Must be worked out before `dismissing` is cleared and a missing view is created below.
  const bool fullyShown =
      s.view && !s.dismissing && s.view->alpha() >= 1 && s.view->animationKeys().empty();
  ++s.generation;
  if (!s.view) s.view = std::make_shared<HudView>(Screen::main().bounds());
  const auto view = s.view;
  view->setContent(kind, text);
  if (auto window = Application::shared().keyWindow()) {
    view->setFrame(window->bounds());
    window->addSubview(view);  // in front of everything
  }
  s.dismissing = false;
  Duration fade{};
  if (!fullyShown) {
    // A view at full alpha with no animation starts from 0; one caught in mid-fade is not reset,
    // so it does not jump.
    if (view->animationKeys().empty() && view->alpha() >= 1) view->setAlpha(0);
    View::animate(ProgressHUD::kFadeDuration, [&] { view->setAlpha(1); });
    fade = seconds(ProgressHUD::kFadeDuration);
  }
  // The fade-in is added so that the text gets its whole duration at full alpha. Loading and
  // Status have no duration and stay until dismissed.
  if (duration) s.timer.start(mainQueue(), fade + *duration, [] { fadeOut(); });
}

}  // namespace

Duration ProgressHUD::displayDurationForString(const std::string& text) {
  const HudState& s = state();
  // With the default minimum, 10 UTF-16 units give 1.1 s, raised to 1.5 s, and 50 give 3.5 s. The
  // maximum is applied last, so it wins over a larger minimum.
  Duration d = std::max(seconds(static_cast<double>(utf16Length(text)) * 0.06 + 0.5), s.minimum);
  if (s.maximum) d = std::min(d, *s.maximum);
  return d;
}

void ProgressHUD::setMinimumDismissTimeInterval(Duration interval) {
  onMain([interval] { state().minimum = interval; });
}

void ProgressHUD::setMaximumDismissTimeInterval(std::optional<Duration> interval) {
  onMain([interval] { state().maximum = interval; });
}

void ProgressHUD::showErrorWithStatus(const std::string& text) {
  onMain([text] { present(Kind::Error, text); });
}

void ProgressHUD::showSuccessWithStatus(const std::string& text) {
  onMain([text] { present(Kind::Success, text); });
}

void ProgressHUD::showInfoWithStatus(const std::string& text) {
  onMain([text] { present(Kind::Info, text); });
}

void ProgressHUD::showWithStatus(const std::string& text) {
  onMain([text] { present(text.empty() ? Kind::Loading : Kind::Status, text); });
}

void ProgressHUD::show() {
  onMain([] { present(Kind::Loading, {}); });
}

void ProgressHUD::dismiss() {
  onMain([] { fadeOut(); });
}

void ProgressHUD::dismissWithDelay(Duration delay) {
  onMain([delay] {
    HudState& s = state();
    if (!s.view || s.dismissing) return;
    // Shares the timer with present, so a show before the delay ends cancels this dismissal.
    s.timer.start(mainQueue(), delay, [] { fadeOut(); });
  });
}

bool ProgressHUD::isVisible() {
  PLATFORM_ASSERT_MAIN_THREAD();
  const HudState& s = state();
  // Turns false as soon as a fade-out starts, while currentView still returns the view until the
  // fade completes.
  return s.view && !s.dismissing;
}

std::shared_ptr<HudView> ProgressHUD::currentView() {
  PLATFORM_ASSERT_MAIN_THREAD();
  return state().view;
}

std::vector<ProgressHUD::Shown> ProgressHUD::history() {
  PLATFORM_ASSERT_MAIN_THREAD();
  return state().history;
}

}  // namespace platform
