#ifndef PLATFORM_TESTING_UIDRIVER_H_
#define PLATFORM_TESTING_UIDRIVER_H_
// Drives the view tree as a person at the screen would, for tests and the
// desktop shell's --script: finds views, taps and drags through the
// windows' hit-testing (so a covered or disabled control is not reached),
// types into the first responder, moves the clock, dumps the tree as text
// and snapshots it to PNG.
//
//   UIDriver driver;
//   auto result = driver.tap(ViewQuery::text("确定").onlyVisible());
//   EXPECT_TRUE(result.has_value() && result->reachedTarget);
//
// Everything runs on the main queue.
#include "platform/dispatch/Clock.h"
#include "platform/render/RenderedImage.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Touch.h"
#include "platform/values/Expected.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::testing {

struct TapResult {
  // The view the touch went to; nullptr when no view took it.
  std::shared_ptr<View> hitView;
  // Whether that view is the target or inside it.
  bool reachedTarget = false;
};

struct DragOptions {
  // Moves between the start and the end point (at least 1).
  int steps = 10;
  // Time between two moves (the clock is advanced by it under a manual
  // clock, so pan velocities come out right).
  Duration stepInterval = std::chrono::milliseconds(16);
};

// What the driver does after each touch it sends.
enum class Settling {
  // Runs the main queue's pending tasks and the layout pass (tests).
  RunPendingTasks,
  // Leaves the queue to its owner (the shell, whose steps run as tasks).
  LeaveToOwner,
};

class UIDriver {
 public:
  // Looks through the application's windows, front to back.
  explicit UIDriver(Settling settling = Settling::RunPendingTasks);
  // Looks in one tree only, which may stand outside any window (touches
  // still need the tree to be in a window).
  explicit UIDriver(std::shared_ptr<View> root, Settling settling = Settling::RunPendingTasks);

  // ---- Finding ------------------------------------------------------------
  // Windows from the front, each depth-first from its root (back to front
  // within a window).
  std::shared_ptr<View> find(const ViewQuery& query) const;
  std::vector<std::shared_ptr<View>> findAll(const ViewQuery& query) const;
  // Views of dynamic type T (subclasses included).
  template <class T>
  std::shared_ptr<T> findOfType(Visibility visibility = Visibility::Any) const;
  template <class T>
  std::vector<std::shared_ptr<T>> findAllOfType(Visibility visibility = Visibility::Any) const;
  // Every view searched, in search order (the roots included).
  std::vector<std::shared_ptr<View>> allViews(Visibility visibility = Visibility::Any) const;

  // ---- Touching -----------------------------------------------------------
  // A touch down and up at the view's centre, through hit-testing: a view
  // on top takes it instead, a disabled control lets it pass. Fails when
  // the view is in no window.
  Expected<TapResult> tap(const View& view);
  // The first view the query finds; fails when none does.
  Expected<TapResult> tap(const ViewQuery& query);
  // A tap at a point of the screen.
  TapResult tapAt(Point screenPoint);
  // Touch down at the view's centre, then move away and lift outside it
  // (a control reports touch up outside).
  Expected<TapResult> tapOutside(const View& view);
  // A pan from one screen point to another in steps.
  TapResult drag(Point fromScreen, Point toScreen, const DragOptions& options = {});
  // A pan starting at the view's centre, moving by `distance`.
  Expected<TapResult> drag(const View& view, Size distance, const DragOptions& options = {});
  // Types into the window's first responder as the keyboard would.
  // Fails with "no first responder" when none takes text.
  Expected<void> typeText(std::string_view text);

  // ---- Time and layout ----------------------------------------------------
  // Lets `d` pass: advances the manual clock (running what falls due), or
  // runs the main queue for that long on the real clock; then lays out.
  void advance(Duration d);
  // Runs the pending layout of every tree.
  void layout();
  // Runs queued main-queue tasks and the layout pass.
  void settle();

  // ---- Output -------------------------------------------------------------
  // One line a view, indented two spaces a level:
  //   Button "buy" id=gift.buy frame=(20, 40, 120, 44) alpha=0.5 hidden
  //     interaction=off disabled text="购买" image[normal]="btn_bg"
  std::string dumpTree() const;
  // The screen (every visible window) or the driver's tree.
  RenderedImage render(double scale = 0) const;
  Expected<void> snapshot(const std::filesystem::path& path, double scale = 0) const;

  // ---- Geometry -----------------------------------------------------------
  // A point of the view's bounds in screen coordinates (model values).
  static Point toScreen(const View& view, Point pointInView);
  static Point centerOnScreen(const View& view);

 private:
  std::vector<std::shared_ptr<View>> roots() const;
  void send(TouchPhase phase, Point screenPoint);

  std::shared_ptr<View> root_;
  Settling settling_;
};

template <class T>
std::shared_ptr<T> UIDriver::findOfType(Visibility visibility) const {
  for (const auto& view : allViews(visibility)) {
    if (auto typed = std::dynamic_pointer_cast<T>(view)) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> UIDriver::findAllOfType(Visibility visibility) const {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& view : allViews(visibility)) {
    if (auto typed = std::dynamic_pointer_cast<T>(view)) out.push_back(std::move(typed));
  }
  return out;
}

}  // namespace platform::testing

#endif  // PLATFORM_TESTING_UIDRIVER_H_
