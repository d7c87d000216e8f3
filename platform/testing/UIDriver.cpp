/*
 * Finds views by walking the trees and acts on them by sending touches through the application, so
 * hit-testing decides who gets them. Touch methods lay out first, because centres and hit tests
 * are read from current frames, then convert view points to screen points and send the phases.
 * Under RunPendingTasks each phase is followed by the queued tasks and a layout pass, so handlers
 * see the effects of the phase before. A touch that lands on another view is not an error: the
 * result reports it through reachedTarget.
 */
#include "platform/testing/UIDriver.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/render/Renderer.h"
#include "platform/testing/TextInput.h"
#include "platform/testing/TreeDump.h"
#include "platform/testing/ViewInspection.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform::testing {
namespace {

bool matches(const View& view, const ViewQuery& q) {
  // A button answers for its parts: its title label would match twice.
  const bool part = isButtonPart(view);
  switch (q.key) {
    case QueryKey::Class:
      // Both the short and the full name match, so "Button" and "platform::Button" find the same
      // view.
      return !part && (shortClassName(view) == q.value || view.typeName() == q.value);
    case QueryKey::Text:
      if (part) return false;
      for (const auto& text : shownTexts(view)) {
        // One matching text is enough. Under Contains, an empty value matches every view that
        // shows some text.
        if (q.match == TextMatch::Exact ? text == q.value : text.find(q.value) != std::string::npos)
          return true;
      }
      return false;
    // Ids and debug names are not repeated by the button, so its parts can be found by them.
    case QueryKey::AccessibilityId: return view.accessibilityIdentifier() == q.value;
    case QueryKey::ImageName:
      if (part) return false;
      for (const auto& image : shownImages(view)) {
        if (image.name == q.value) return true;
      }
      return false;
    case QueryKey::DebugName: return view.debugName() == q.value;
  }
  return false;
}

// Puts a view before its subviews; this order decides which match find() returns first.
void collect(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<View>>& out) {
  out.push_back(view);
  for (const auto& sub : view->subviews()) collect(sub, out);
}

// The root of the view's tree, when it is a window.
Window* windowOf(const View& view) {
  // Climbs to the topmost view. A tree outside any window ends at a plain view, and the cast then
  // gives nullptr.
  const View* root = &view;
  while (root->superview()) root = root->superview();
  return dynamic_cast<Window*>(const_cast<View*>(root));
}

// A bounds point to the superview's bounds space, by model values.
Point toSuperview(const View& view, Point p) {
  // Built from the view's own properties, so a running animation does not shift the point.
  PresentationValues v;
  v.position = view.center();
  v.bounds = view.bounds();
  v.anchorPoint = view.anchorPoint();
  v.transform = view.transform();
  return v.toSuperview().apply(p);
}

}  // namespace

UIDriver::UIDriver(Settling settling) : settling_(settling) {}

UIDriver::UIDriver(std::shared_ptr<View> root, Settling settling)
    : root_(std::move(root)), settling_(settling) {}

std::vector<std::shared_ptr<View>> UIDriver::roots() const {
  if (root_) return {root_};
  auto windows = Application::shared().windows();
  // The reversal puts the front window first, so its views are found before those behind it.
  std::reverse(windows.begin(), windows.end());
  return {windows.begin(), windows.end()};
}

std::vector<std::shared_ptr<View>> UIDriver::allViews(Visibility visibility) const {
  std::vector<std::shared_ptr<View>> all;
  for (const auto& root : roots()) collect(root, all);
  if (visibility == Visibility::OnlyVisible)
    std::erase_if(all, [](const auto& v) { return !isVisibleOnScreen(*v); });
  return all;
}

std::shared_ptr<View> UIDriver::find(const ViewQuery& query) const {
  for (const auto& view : allViews(Visibility::Any)) {
    // The query is tested first, so the walk up the ancestors for visibility is made for matching
    // views only.
    if (matches(*view, query) && (query.visibility == Visibility::Any || isVisibleOnScreen(*view)))
      return view;
  }
  return nullptr;
}

std::vector<std::shared_ptr<View>> UIDriver::findAll(const ViewQuery& query) const {
  std::vector<std::shared_ptr<View>> out;
  for (const auto& view : allViews(Visibility::Any)) {
    if (matches(*view, query) && (query.visibility == Visibility::Any || isVisibleOnScreen(*view)))
      out.push_back(view);
  }
  return out;
}

// ---- Touching -----------------------------------------------------------------

Point UIDriver::toScreen(const View& view, Point pointInView) {
  Point p = pointInView;
  // The root is converted too, so a window's own position is part of the screen point.
  for (const View* v = &view; v; v = v->superview()) p = toSuperview(*v, p);
  return p;
}

Point UIDriver::centerOnScreen(const View& view) {
  return toScreen(view, view.bounds().center());
}

void UIDriver::send(TouchPhase phase, Point screenPoint) {
  Application::shared().sendTouch(phase, screenPoint);
  if (settling_ == Settling::RunPendingTasks) settle();
}

TapResult UIDriver::tapAt(Point screenPoint) {
  layout();
  TapResult result;
  // Taken before the touch is sent, since a handler may remove or cover the view. The shared
  // pointer keeps the hit view alive for the caller.
  result.hitView = Application::shared().hitTest(screenPoint);
  send(TouchPhase::Began, screenPoint);
  send(TouchPhase::Ended, screenPoint);
  return result;
}

Expected<TapResult> UIDriver::tap(const View& view) {
  layout();
  if (!windowOf(view))
    return unexpected(1, "cannot tap " + describeView(view) + ": it is in no window");
  TapResult result = tapAt(centerOnScreen(view));
  // A hit on a subview of the target counts as reaching it. With another view on top this stays
  // false, though the touch was still sent.
  result.reachedTarget = result.hitView && result.hitView->isDescendantOf(&view);
  return result;
}

Expected<TapResult> UIDriver::tap(const ViewQuery& query) {
  // The search may filter by visibility, which depends on frames, so layout comes before it.
  layout();
  // This pointer keeps the view alive during the tap, whose handlers may drop it from the tree
  // while it is still being read.
  const auto view = find(query);
  if (!view) return unexpected(2, "no view with " + query.description());
  return tap(*view);
}

Expected<TapResult> UIDriver::tapOutside(const View& view) {
  layout();
  if (!windowOf(view))
    return unexpected(1, "cannot tap " + describeView(view) + ": it is in no window");
  const Point start = centerOnScreen(view);
  // Well clear of the bounds: right of the view by its own width and more.
  const Rect b = view.bounds();
  // For bounds from x 0 to 100 the point is at x = 100 + 100 + 100 = 300, at mid height.
  const Point away = toScreen(view, {b.maxX() + b.width() + 100, b.midY()});
  TapResult result;
  result.hitView = Application::shared().hitTest(start);
  result.reachedTarget = result.hitView && result.hitView->isDescendantOf(&view);
  send(TouchPhase::Began, start);
  send(TouchPhase::Moved, away);
  send(TouchPhase::Ended, away);
  return result;
}

TapResult UIDriver::drag(Point from, Point to, const DragOptions& options) {
  layout();
  TapResult result;
  result.hitView = Application::shared().hitTest(from);
  send(TouchPhase::Began, from);
  // At least one step, which also keeps the division below from dividing by zero.
  const int steps = std::max(1, options.steps);
  for (int i = 1; i <= steps; ++i) {
    // Time passes before each move, so successive moves get different times. On a real clock
    // nothing waits here.
    if (clock().isManual()) advance(options.stepInterval);
    // Runs from 1/steps to exactly 1: from x 100 to 200 in 4 steps the moves go to 125, 150, 175
    // and 200, so the touch ends where it last moved.
    const double t = static_cast<double>(i) / steps;
    send(TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  }
  send(TouchPhase::Ended, to);
  return result;
}

Expected<TapResult> UIDriver::drag(const View& view, Size distance, const DragOptions& options) {
  layout();
  if (!windowOf(view))
    return unexpected(1, "cannot drag " + describeView(view) + ": it is in no window");
  const Point start = centerOnScreen(view);
  TapResult result = drag(start, {start.x + distance.width, start.y + distance.height}, options);
  // The point-to-point drag knows no target, so the flag is filled in here.
  result.reachedTarget = result.hitView && result.hitView->isDescendantOf(&view);
  return result;
}

Expected<void> UIDriver::typeText(std::string_view text) {
  std::shared_ptr<View> responder;
  for (const auto& root : roots()) {
    // For a driver with its own root this climbs to the enclosing window, so the responder may lie
    // outside that root. A loose tree has no window and is skipped.
    if (auto* window = windowOf(*root)) {
      if ((responder = window->firstResponder())) break;
    }
  }
  if (!responder) return unexpected(3, "no first responder");
  auto typed = typeInto(*responder, text);
  // Settles even when typing failed, since some keys may already have taken effect.
  if (settling_ == Settling::RunPendingTasks) settle();
  return typed;
}

// ---- Time and layout ----------------------------------------------------------

void UIDriver::advance(Duration d) {
  mainQueue()->runFor(d);
  layout();
}

void UIDriver::layout() {
  View::layoutPendingViews();
}

void UIDriver::settle() {
  // Tasks run before layout because they may change views, and the layout pass then picks those
  // changes up.
  mainQueue()->runPending();
  layout();
}

// ---- Output -------------------------------------------------------------------

std::string UIDriver::dumpTree() const {
  std::string out;
  for (const auto& root : roots()) out += dumpViewTree(*root);
  return out;
}

RenderedImage UIDriver::render(double scale) const {
  RenderOptions options;
  options.scale = scale;
  // A driver with its own root draws that tree alone, in a window or not.
  if (root_) return platform::render(*root_, options);
  return renderScreen(options);
}

Expected<void> UIDriver::snapshot(const std::filesystem::path& path, double scale) const {
  const RenderedImage image = render(scale);
  // An empty image is reported here, before a file is written; errors from writing are passed on.
  if (image.isEmpty()) return unexpected(1, "nothing to snapshot");
  return image.writePng(path);
}

}  // namespace platform::testing
