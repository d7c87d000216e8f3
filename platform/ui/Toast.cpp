/*
 * Puts a view into a window or superview, optionally fades it in, then fades it out after a delay
 * and removes it. Each stage starts from the completion of the one before: run() leads to
 * fadeOutAndRemove(), which takes the view out of the tree. The latest replacing toast is
 * remembered weakly in the current ApplicationContext, so remembering it does not keep it alive.
 */
#include "platform/ui/Toast.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace platform {

namespace {

struct CurrentToast {
  std::weak_ptr<View> view;
};

std::weak_ptr<View>& currentToast() {
  return ApplicationContext::current().service<CurrentToast>().view;
}

double seconds(Duration d) {
  return std::chrono::duration<double>(d).count();
}

void fadeOutAndRemove(const std::shared_ptr<View>& content, const Toast::Timing& timing) {
  std::weak_ptr<View> weak = content;
  // The stay time is the delay before the fade. The completion holds the view weakly, so a pending
  // fade does not extend its life through this capture.
  View::animate(
      seconds(timing.fadeOut), seconds(timing.stay), AnimationOptions::AllowUserInteraction,
      [&] { content->setAlpha(0); },
      [weak](bool finished) {
        // A toast that was replaced has already gone.
        auto view = weak.lock();
        if (finished && view) view->removeFromSuperview();
      });
}

void run(const std::shared_ptr<View>& superview, const std::shared_ptr<View>& content,
         const Toast::Timing& timing) {
  superview->addSubview(content);
  // Without a fade in, the stay begins at once.
  if (timing.fadeIn <= Duration::zero()) {
    content->setAlpha(1);
    fadeOutAndRemove(content, timing);
    return;
  }
  content->setAlpha(0);
  std::weak_ptr<View> weak = content;
  View::animate(
      seconds(timing.fadeIn), 0, AnimationOptions::AllowUserInteraction,
      [&] { content->setAlpha(1); },
      [weak, timing](bool finished) {
        auto view = weak.lock();
        // A toast taken out of its superview during the fade in must not start a fade out.
        if (finished && view && view->superview()) fadeOutAndRemove(view, timing);
      });
}

void removeCurrent() {
  if (auto old = currentToast().lock()) {
    old->removeAllAnimations();
    old->removeFromSuperview();
  }
  currentToast().reset();
}

}  // namespace

std::shared_ptr<Window> Toast::topWindow() {
  auto& app = Application::shared();
  const Rect screen = Screen::main().bounds();
  auto qualifies = [&](const std::shared_ptr<Window>& w) {
    return w && w->bounds().size == screen.size && !w->isHidden() && w->isOpaque();
  };
  auto key = app.keyWindow();
  if (qualifies(key)) return key;
  const auto windows = app.windows();
  // Windows are tried from the back of the list, so the last one that qualifies wins.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (qualifies(*it)) return *it;
  }
  return key;
}

void Toast::show(std::shared_ptr<View> content, Timing timing) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (!content) return;
  // The old toast goes even when no window is found for the new one; null content leaves it
  // showing.
  removeCurrent();
  auto window = topWindow();
  if (!window) return;
  const Rect b = window->bounds();
  // Rounding keeps the centre on whole points: a window 375 wide gives 188, not 187.5.
  content->setCenter({std::round(b.midX()), std::round(b.midY())});
  currentToast() = content;
  run(window, content, timing);
}

void Toast::showIn(const std::shared_ptr<View>& superview, std::shared_ptr<View> content,
                   Timing timing, Stacking stacking) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (!content || !superview) return;
  // An overlapping toast is not recorded, so current() does not report it and a later replacing
  // call leaves it alone.
  if (stacking == Stacking::ReplaceCurrent) {
    removeCurrent();
    currentToast() = content;
  }
  run(superview, content, timing);
}

std::shared_ptr<View> Toast::current() {
  auto view = currentToast().lock();
  // The caller may still own a view that has left the tree, so being alive is not enough.
  return view && view->superview() ? view : nullptr;
}

}  // namespace platform
