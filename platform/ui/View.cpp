/*
 * Implements the view tree: geometry, look, parentage, layout, hit testing, first responder and
 * the entry points to animation. A parent owns its children through shared pointers and a child
 * points back with a raw one, so code that edits the tree must keep both sides in step. Changes
 * raise a global counter, and setters of animated properties tell the animator before they store
 * the value. A new size adjusts the children and marks the view for layout, which queues it for a
 * pass posted to the main queue. Conversions between views go up to the root and down again.
 */
#include "platform/ui/View.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/internal/ViewAnimator.h"

#include <cxxabi.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

namespace platform {

namespace {

// Shared by all views. The relaxed operations still give each increment its own number, but they
// order no other memory, so a reader on another thread can't take a new count as proof that it
// sees the changed view.
std::atomic<std::uint64_t> gChangeGeneration{1};

// Sets an animatable property that changes: the animator hears of it first
// (inside an animation block that starts an animation), then the change is
// noted.
template <class T>
void setAnimatable(View& view, T& member, const T& value, AnimatedProperty property) {
  // An equal value returns before the animator hears of it, so setting a property to what it
  // already is starts no animation. The call to willChange has to come before the assignment,
  // while the view still holds the old value.
  if (value == member) return;
  ViewAnimator::willChange(view, property);
  member = value;
  View::noteChange();
}

}  // namespace

// Views waiting for the layout pass, and the token of the posted pass: the
// pass is posted when no posted pass is alive (the queue may drop a posted
// pass unrun, which releases the token). One per application context; a
// view still waiting when its context ends may be queued again in the next.
struct LayoutRegistry {
  // Without clearing the flag, setNeedsLayout would take a surviving view for one already queued
  // and would not put it in the next context's list.
  ~LayoutRegistry() {
    for (const auto& weak : pending)
      if (auto view = weak.lock()) view->layoutQueued_ = false;
  }
  std::vector<std::weak_ptr<View>> pending;
  std::weak_ptr<int> postedToken;
};

namespace {

LayoutRegistry& layoutRegistry() {
  return ApplicationContext::current().service<LayoutRegistry>();
}

void scheduleLayoutPass() {
  auto& registry = layoutRegistry();
  if (!registry.postedToken.expired()) return;
  // Once this function returns, the copy inside the posted lambda is what keeps the token alive,
  // so the token expires whether the pass runs or is thrown away.
  auto token = std::make_shared<int>(0);
  registry.postedToken = token;
  mainQueue()->async([token] {
    // Reset before the pass, so that a view marked during it posts a further pass. That one picks
    // up whatever layoutPendingViews leaves behind when its rounds run out.
    layoutRegistry().postedToken.reset();
    View::layoutPendingViews();
  });
}

Window* windowOf(const View* view) {
  const View* root = view;
  while (root->superview()) root = root->superview();
  // The cast gives null when the topmost view is no window, which is how a detached tree is
  // recognised. A window asked about itself is its own root.
  return dynamic_cast<Window*>(const_cast<View*>(root));
}

}  // namespace

// ---- PresentationValues -----------------------------------------------------

AffineTransform PresentationValues::toSuperview() const {
  // The anchor, a fraction of the bounds, is moved to zero, the transform is applied around it,
  // and the result is placed at position. With bounds 100 by 50 at the origin, anchor (0.5, 0.5),
  // position (200, 100) and no transform, the bounds' corner (0, 0) lands at (150, 75).
  const double ox = bounds.origin.x + anchorPoint.x * bounds.size.width;
  const double oy = bounds.origin.y + anchorPoint.y * bounds.size.height;
  return AffineTransform::makeTranslation(-ox, -oy).concat(transform).concat(
      AffineTransform::makeTranslation(position.x, position.y));
}

Rect PresentationValues::frame() const {
  return toSuperview().applyToRect(bounds);
}

// ---- Construction -------------------------------------------------------------

View::View() {
  PLATFORM_ASSERT_MAIN_THREAD();
}

View::View(const Rect& frame) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // A new size leads to setNeedsLayout, but no shared_ptr owns the view yet, so it is only marked
  // and not queued. insertSubviewAt queues it later.
  setFrame(frame);
}

View::~View() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Children and recognizers may outlive this view through other owners, so their raw pointers
  // back to it are cleared here.
  for (const auto& sub : subviews_) sub->superview_ = nullptr;
  for (const auto& recognizer : gestureRecognizers_) recognizer->view_ = nullptr;
}

void View::noteChange() {
  gChangeGeneration.fetch_add(1, std::memory_order_relaxed);
}
std::uint64_t View::changeGeneration() {
  return gChangeGeneration.load(std::memory_order_relaxed);
}

// ---- Geometry -------------------------------------------------------------------

AffineTransform View::toSuperview() const {
  PLATFORM_ASSERT_MAIN_THREAD();
  PresentationValues v;
  v.position = center_;
  v.bounds = bounds_;
  v.anchorPoint = anchorPoint_;
  v.transform = transform_;
  return v.toSuperview();
}

Rect View::frame() const {
  PLATFORM_ASSERT_MAIN_THREAD();
  return toSuperview().applyToRect(bounds_);
}

void View::setFrame(const Rect& f) {
  PLATFORM_ASSERT_MAIN_THREAD();
  const Rect frame = f.standardized();
  const AffineTransform& t = transform_;
  // Example: with a scale of 2 and the anchor in the middle, frame (10, 20, 100, 60) gives a size
  // of 50 by 30 and the center (60, 50). The near-zero tests on a and d also keep the divisions
  // below from blowing up.
  if (std::abs(t.b) < 1e-12 && std::abs(t.c) < 1e-12 && std::abs(t.a) > 1e-12 &&
      std::abs(t.d) > 1e-12) {
    // Scale and translation only: the frame fixes both size and place.
    const Size size{frame.size.width / std::abs(t.a), frame.size.height / std::abs(t.d)};
    // A negative scale mirrors the view, so the anchor is measured from the other edge: 0.25
    // becomes 0.75. The transform's own translation is subtracted below because toSuperview adds
    // it again.
    const double fx = t.a > 0 ? anchorPoint_.x : 1 - anchorPoint_.x;
    const double fy = t.d > 0 ? anchorPoint_.y : 1 - anchorPoint_.y;
    setBounds({bounds_.origin, size});
    setCenter({frame.origin.x + fx * frame.size.width - t.tx,
               frame.origin.y + fy * frame.size.height - t.ty});
    return;
  }
  // Rotated (or degenerate): keep the size, move the bounding box.
  const Rect current = this->frame();
  // The position is applied last in toSuperview, so moving the center by some amount moves the
  // bounding box by the same amount. The size asked for has no effect on this path.
  setCenter({center_.x + frame.origin.x - current.origin.x,
             center_.y + frame.origin.y - current.origin.y});
}

void View::setBounds(const Rect& b) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (b == bounds_) return;
  // Written out instead of using setAnimatable because the old size is needed after the change. A
  // change of origin alone animates and is noted, but it neither resizes the children nor asks for
  // layout.
  ViewAnimator::willChange(*this, AnimatedProperty::Bounds);
  const Size oldSize = bounds_.size;
  bounds_ = b;
  noteChange();
  if (!(oldSize == b.size)) boundsSizeDidChange(oldSize);
}

void View::setCenter(Point c) {
  PLATFORM_ASSERT_MAIN_THREAD();
  setAnimatable(*this, center_, c, AnimatedProperty::Position);
}

void View::setTransform(const AffineTransform& t) {
  PLATFORM_ASSERT_MAIN_THREAD();
  setAnimatable(*this, transform_, t, AnimatedProperty::Transform);
}

void View::setAnchorPoint(Point p) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // The center stays put, so the frame moves: a view 100 wide with its center at x 50 has its left
  // edge at 0 with anchor 0.5 and at 50 with anchor 0.
  anchorPoint_ = p;
  noteChange();
}

void View::boundsSizeDidChange(Size oldSize) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // The children get their new frames first; a later layoutSubviews then starts from them and can
  // overrule them.
  if (autoresizesSubviews_) autoresizeSubviews(oldSize);
  setNeedsLayout();
}

void View::autoresizeSubviews(Size oldSize) {
  PLATFORM_ASSERT_MAIN_THREAD();
  const double dw = bounds_.size.width - oldSize.width;
  const double dh = bounds_.size.height - oldSize.height;
  for (const auto& sub : subviews_) {
    const AutoresizingMask m = sub->autoresizingMask_;
    if (m == AutoresizingMask::None) continue;
    Rect f = sub->frame();
    // Share the change among the flexible parts of each axis, in
    // proportion to their current lengths (equally when all are zero).
    const auto share = [](double delta, double lead, double length, double trail, bool fl, bool fw,
                          bool ft, double& outLead, double& outLength) {
      // Example: the parent grows from 200 to 260, and a child at 20 is 120 wide with 60 left
      // after it. With flexible width and right margin the total is 180, so the width takes 60 *
      // 120 / 180 = 40 and becomes 160. The trailing margin's 20 needs no output, as it follows
      // from the other two.
      const double total = (fl ? lead : 0) + (fw ? length : 0) + (ft ? trail : 0);
      const int count = int(fl) + int(fw) + int(ft);
      if (count == 0) return;
      const auto part = [&](bool flexible, double v) {
        if (!flexible) return 0.0;
        // The even split also covers a negative total, as when a child reaches past its parent's
        // edge.
        return total > 0 ? delta * v / total : delta / count;
      };
      outLead += part(fl, lead);
      outLength += part(fw, length);
    };
    double x = f.origin.x, w = f.size.width, y = f.origin.y, h = f.size.height;
    share(dw, f.origin.x, f.size.width, oldSize.width - f.origin.x - f.size.width,
          hasFlag(m, AutoresizingMask::FlexibleLeftMargin),
          hasFlag(m, AutoresizingMask::FlexibleWidth),
          hasFlag(m, AutoresizingMask::FlexibleRightMargin), x, w);
    share(dh, f.origin.y, f.size.height, oldSize.height - f.origin.y - f.size.height,
          hasFlag(m, AutoresizingMask::FlexibleTopMargin),
          hasFlag(m, AutoresizingMask::FlexibleHeight),
          hasFlag(m, AutoresizingMask::FlexibleBottomMargin), y, h);
    // A shrinking parent can push a length below zero, so it stops at zero. setFrame carries the
    // change on, since a child whose size changes autoresizes its own children.
    sub->setFrame({x, y, std::max(0.0, w), std::max(0.0, h)});
  }
}

EdgeInsets View::safeAreaInsets() const {
  PLATFORM_ASSERT_MAIN_THREAD();
  Window* window = windowOf(this);
  if (!window) return {};
  const EdgeInsets screenInsets = Screen::main().safeAreaInsets();
  const Rect screen = Screen::main().bounds();
  // This view's bounds in screen coordinates (windows share them).
  const Rect r = convertRect(bounds_, nullptr);
  // Converting to nullptr stops at the window's own coordinates, so the window's place on the
  // screen has to be applied separately.
  const Rect inScreen = window->toSuperview().applyToRect(r);
  EdgeInsets out;
  // An inset is the part of the view's edge that reaches into the screen's inset. With a top inset
  // of 44 on a screen starting at 0, a view whose top is at 20 gets 24, and one that starts at 44
  // or lower gets 0.
  out.top = std::max(0.0, screen.minY() + screenInsets.top - inScreen.minY());
  out.left = std::max(0.0, screen.minX() + screenInsets.left - inScreen.minX());
  out.bottom = std::max(0.0, inScreen.maxY() - (screen.maxY() - screenInsets.bottom));
  out.right = std::max(0.0, inScreen.maxX() - (screen.maxX() - screenInsets.right));
  // An inset can't exceed the view: if the view above were only 10 high, its top inset would be
  // 10.
  out.top = std::min(out.top, bounds_.size.height);
  out.bottom = std::min(out.bottom, bounds_.size.height);
  out.left = std::min(out.left, bounds_.size.width);
  out.right = std::min(out.right, bounds_.size.width);
  return out;
}

// ---- Look ---------------------------------------------------------------------

void View::setHidden(bool hidden) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (hidden == hidden_) return;
  hidden_ = hidden;
  noteChange();
}

void View::setAlpha(double alpha) {
  PLATFORM_ASSERT_MAIN_THREAD();
  setAnimatable(*this, alpha_, alpha, AnimatedProperty::Opacity);
}

void View::setBackgroundColor(const Color& c) {
  PLATFORM_ASSERT_MAIN_THREAD();
  setAnimatable(*this, backgroundColor_, c, AnimatedProperty::BackgroundColor);
}

std::optional<Color> View::tintColor() const {
  PLATFORM_ASSERT_MAIN_THREAD();
  // The nearest color set on this view or an ancestor wins. It is looked up on each call, so
  // nothing has to be copied down when an ancestor's tint changes or the view moves to another
  // parent.
  for (const View* v = this; v; v = v->superview_) {
    if (v->tintColor_) return v->tintColor_;
  }
  return std::nullopt;
}

void View::setTintColor(std::optional<Color> c) {
  PLATFORM_ASSERT_MAIN_THREAD();
  tintColor_ = c;
  setNeedsDisplay();
}

void View::setContentMode(ContentMode m) {
  PLATFORM_ASSERT_MAIN_THREAD();
  contentMode_ = m;
  setNeedsDisplay();
}

void View::setCornerRadius(double r) {
  PLATFORM_ASSERT_MAIN_THREAD();
  setAnimatable(*this, cornerRadius_, r, AnimatedProperty::CornerRadius);
}

void View::setMaskedCorners(RectCorner corners) {
  PLATFORM_ASSERT_MAIN_THREAD();
  maskedCorners_ = corners;
  noteChange();
}

void View::setMasksToBounds(bool on) {
  PLATFORM_ASSERT_MAIN_THREAD();
  masksToBounds_ = on;
  noteChange();
}

void View::setBorderWidth(double w) {
  PLATFORM_ASSERT_MAIN_THREAD();
  borderWidth_ = w;
  noteChange();
}

void View::setBorderColor(const Color& c) {
  PLATFORM_ASSERT_MAIN_THREAD();
  borderColor_ = c;
  noteChange();
}

void View::setShadow(const Shadow& s) {
  PLATFORM_ASSERT_MAIN_THREAD();
  shadow_ = s;
  noteChange();
}

void View::setShadowColor(const Color& c) {
  PLATFORM_ASSERT_MAIN_THREAD();
  shadow_.color = c;
  noteChange();
}

void View::setShadowOpacity(double opacity) {
  PLATFORM_ASSERT_MAIN_THREAD();
  shadow_.opacity = opacity;
  noteChange();
}

void View::setShadowOffset(Size offset) {
  PLATFORM_ASSERT_MAIN_THREAD();
  shadow_.offset = offset;
  noteChange();
}

void View::setShadowRadius(double radius) {
  PLATFORM_ASSERT_MAIN_THREAD();
  shadow_.radius = radius;
  noteChange();
}

void View::setMaskPath(std::optional<RoundedRect> path) {
  PLATFORM_ASSERT_MAIN_THREAD();
  maskPath_ = std::move(path);
  noteChange();
}

void View::draw(GraphicsContext&, const Rect&) const {}

void View::setNeedsDisplay() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // fetch_add returns the count before the increment, so adding one gives the view the number it
  // has just produced: 7 becomes 8 and the stamp is 8. Plain noteChange calls leave the stamp
  // alone, which keeps a move or a fade apart from a change of content.
  contentGeneration_ = gChangeGeneration.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::string View::typeName() const {
  PLATFORM_ASSERT_MAIN_THREAD();
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // The name is copied before the buffer is freed, and a failed demangling falls back to the raw
  // name. __cxa_demangle allocates with malloc, hence std::free; freeing null does nothing.
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  return name;
}

// ---- Tree -----------------------------------------------------------------------

std::shared_ptr<Window> View::window() const {
  PLATFORM_ASSERT_MAIN_THREAD();
  Window* w = windowOf(this);
  if (!w) return nullptr;
  return std::static_pointer_cast<Window>(w->weak_from_this().lock());
}

bool View::isDescendantOf(const View* view) const {
  PLATFORM_ASSERT_MAIN_THREAD();
  // The walk starts at the view itself, so a view counts as its own descendant. The
  // first-responder checks below rely on that to cover the moved or removed view as well as what
  // is under it.
  for (const View* v = this; v; v = v->superview_) {
    if (v == view) return true;
  }
  return false;
}

void View::notifyWillMoveToWindow(Window* window) {
  PLATFORM_ASSERT_MAIN_THREAD();
  willMoveToWindow(window);
  // A copy, because the hooks may add or remove children while the loop runs.
  const auto subviews = subviews_;
  for (const auto& sub : subviews) sub->notifyWillMoveToWindow(window);
}

void View::notifyDidMoveToWindow() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Runs once the tree is already linked or unlinked, so windowOf gives the new window. The
  // animator hears first, then the view, its controller and last the children. The window is
  // looked up again for the controller, as the view's own hook may have moved the view.
  ViewAnimator::windowChanged(*this, windowOf(this) != nullptr);
  didMoveToWindow();
  if (viewController_) viewController_->viewDidMoveToWindow(windowOf(this));
  const auto subviews = subviews_;
  for (const auto& sub : subviews) sub->notifyDidMoveToWindow();
}

void View::insertSubviewAt(const std::shared_ptr<View>& view, size_t index) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Taking in an ancestor would close the tree into a loop, and the walks up to the root would not
  // end.
  if (!view || view.get() == this || isDescendantOf(view.get())) return;
  // Erasing the view from its old parent can drop an owner and the hooks run other code, so this
  // copy keeps the view alive until the end.
  const std::shared_ptr<View> keep = view;
  if (view->superview_ == this) {
    auto& subs = subviews_;
    subs.erase(std::find(subs.begin(), subs.end(), view));
    // For a view that is already a child, the index counts places after it has been taken out:
    // moving A to 2 in A, B, C gives B, C, A. This is a reorder only, so no hooks run and no
    // layout is asked for.
    subs.insert(subs.begin() + static_cast<std::ptrdiff_t>(std::min(index, subs.size())), view);
    noteChange();
    return;
  }
  Window* oldWindow = windowOf(view.get());
  Window* newWindow = windowOf(this);
  view->willMoveToSuperview(this);
  if (oldWindow != newWindow) view->notifyWillMoveToWindow(newWindow);
  // The old parent is left here and not through removeFromSuperview, so a move within one window
  // reports no trip through a null window and leaves the first responder in place.
  if (View* old = view->superview_) {
    old->willRemoveSubview(view.get());
    auto& subs = old->subviews_;
    subs.erase(std::find(subs.begin(), subs.end(), view));
    old->setNeedsLayout();
  }
  subviews_.insert(
      subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())), view);
  view->superview_ = this;
  if (oldWindow != newWindow) {
    if (oldWindow) {
      auto responder = oldWindow->firstResponder();
      // The old window must not keep a first responder that has left it. It is cleared directly,
      // without asking the responder, and before the views hear that they moved.
      if (responder && responder->isDescendantOf(view.get())) oldWindow->setFirstResponder(nullptr);
    }
    view->notifyDidMoveToWindow();
  }
  view->didMoveToSuperview();
  didAddSubview(view.get());
  setNeedsLayout();
  // A view marked while it was being built was never queued; marking it again now puts it in the
  // pending list.
  view->setNeedsLayout();
  noteChange();
}

void View::addSubview(const std::shared_ptr<View>& view) {
  PLATFORM_ASSERT_MAIN_THREAD();
  insertSubviewAt(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, size_t index) {
  PLATFORM_ASSERT_MAIN_THREAD();
  insertSubviewAt(view, index);
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view,
                              const std::shared_ptr<View>& sibling) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (!view || view == sibling) return;
  if (view->superview_ == this) {
    // Index of the sibling once the view has left its place.
    auto& subs = subviews_;
    subs.erase(std::find(subs.begin(), subs.end(), view));
    auto it = std::find(subs.begin(), subs.end(), sibling);
    subs.insert(it == subs.end() ? subs.end() : it + 1, view);
    noteChange();
    return;
  }
  auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
  // The view is not in this list yet, so the sibling's index stays valid for the insertion. A
  // sibling that is not a child here puts the view at the front.
  insertSubviewAt(view,
                  it == subviews_.end() ? subviews_.size() : size_t(it - subviews_.begin()) + 1);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view,
                              const std::shared_ptr<View>& sibling) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (!view || view == sibling) return;
  if (view->superview_ == this) {
    auto& subs = subviews_;
    subs.erase(std::find(subs.begin(), subs.end(), view));
    auto it = std::find(subs.begin(), subs.end(), sibling);
    subs.insert(it == subs.end() ? subs.begin() : it, view);
    noteChange();
    return;
  }
  auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
  // Here an unknown sibling puts the view at the very back instead.
  insertSubviewAt(view, it == subviews_.end() ? 0 : size_t(it - subviews_.begin()));
}

void View::removeFromSuperview() {
  PLATFORM_ASSERT_MAIN_THREAD();
  View* old = superview_;
  if (!old) return;
  // The parent's list may hold the last owner, and the hooks after the erase still use this view.
  const std::shared_ptr<View> keep = shared_from_this();
  Window* oldWindow = windowOf(this);
  // The "will" hooks run while the view is still attached, the "did" hooks after both links are
  // cut.
  old->willRemoveSubview(this);
  willMoveToSuperview(nullptr);
  if (oldWindow) notifyWillMoveToWindow(nullptr);
  auto& subs = old->subviews_;
  subs.erase(std::find(subs.begin(), subs.end(), keep));
  superview_ = nullptr;
  if (oldWindow) {
    auto responder = oldWindow->firstResponder();
    // The removed subtree is still whole, so the walk up from the responder still meets this view.
    if (responder && responder->isDescendantOf(this)) oldWindow->setFirstResponder(nullptr);
    notifyDidMoveToWindow();
  }
  didMoveToSuperview();
  old->setNeedsLayout();
  noteChange();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Subviews are kept back to front. The index is one too many once the view is taken out, and the
  // clamp in insertSubviewAt makes it the last place.
  if (view && view->superview_ == this) insertSubviewAt(view, subviews_.size());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (view && view->superview_ == this) insertSubviewAt(view, 0);
}

void View::exchangeSubviews(size_t index1, size_t index2) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (index1 >= subviews_.size() || index2 >= subviews_.size()) return;
  std::swap(subviews_[index1], subviews_[index2]);
  noteChange();
}

std::shared_ptr<View> View::viewWithTag(int tag) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Searches depth first from this view itself, so with duplicate tags the first one met in
  // subview order is returned.
  if (tag_ == tag) return shared_from_this();
  for (const auto& sub : subviews_) {
    if (auto found = sub->viewWithTag(tag)) return found;
  }
  return nullptr;
}

std::shared_ptr<View> View::viewWithAccessibilityIdentifier(const std::string& id) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (accessibilityIdentifier_ == id) return shared_from_this();
  for (const auto& sub : subviews_) {
    if (auto found = sub->viewWithAccessibilityIdentifier(id)) return found;
  }
  return nullptr;
}

void View::willMoveToSuperview(View*) {}
void View::didMoveToSuperview() {}
void View::willMoveToWindow(Window*) {}
void View::didMoveToWindow() {}
void View::didAddSubview(View*) {}
void View::willRemoveSubview(View*) {}

// ---- Layout ---------------------------------------------------------------------

void View::layoutSubviews() {}

void View::setNeedsLayout() {
  PLATFORM_ASSERT_MAIN_THREAD();
  needsLayout_ = true;
  auto weak = weak_from_this();
  if (weak.expired()) return;  // still being built; marked again when added to a tree
  // Two flags: needsLayout_ says there is work, layoutQueued_ that the view is in the pending
  // list. layoutIfNeeded can do the work early and leave the entry queued; the pass then skips it.
  if (!layoutQueued_) {
    layoutQueued_ = true;
    layoutRegistry().pending.push_back(std::move(weak));
  }
  // Called even for a view already queued, since the pass posted for it may have been dropped.
  scheduleLayoutPass();
}

void View::layoutSubtree() {
  PLATFORM_ASSERT_MAIN_THREAD();
  const std::shared_ptr<View> keep = weak_from_this().lock();
  if (needsLayout_) {
    // Cleared before the work, so a setNeedsLayout made during layoutSubviews stays marked for
    // another go.
    needsLayout_ = false;
    ViewController* controller = viewController_;
    if (controller) controller->viewWillLayoutSubviews();
    layoutSubviews();
    // The controller may be detached while the view lays out, so its pointer is used again only if
    // it is still the view's.
    if (controller && viewController_ == controller) controller->viewDidLayoutSubviews();
  }
  const auto subviews = subviews_;
  // Goes down even when this view had nothing to do, as a child may be waiting.
  for (const auto& sub : subviews) sub->layoutSubtree();
}

void View::layoutIfNeeded() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Start at the topmost ancestor that waits for layout, as its layout
  // may change this view's size.
  View* start = this;
  for (View* v = superview_; v; v = v->superview_) {
    // The loop doesn't stop at the first match, so the topmost waiting ancestor wins. When none
    // waits, the start is this view.
    if (v->needsLayout_) start = v;
  }
  start->layoutSubtree();
}

void View::layoutPendingViews() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Laying out can mark more views, so the list is taken again each round. The limit of eight
  // stops views that keep marking one another from holding the main queue forever.
  for (int round = 0; round < 8; ++round) {
    auto pending = std::move(layoutRegistry().pending);
    // A moved-from vector is valid but not promised to be empty.
    layoutRegistry().pending.clear();
    if (pending.empty()) return;
    for (const auto& weak : pending) {
      auto view = weak.lock();
      if (!view) continue;
      // Cleared before layout, so a view marked again during it can be queued for the next round.
      view->layoutQueued_ = false;
      if (!view->needsLayout_) continue;
      // Starting from the root lets the ancestors settle sizes first. Later entries from the same
      // tree usually find their flag cleared already and are skipped.
      View* root = view.get();
      while (root->superview_) root = root->superview_;
      root->layoutSubtree();
    }
  }
}

Size View::sizeThatFits(Size) const {
  PLATFORM_ASSERT_MAIN_THREAD();
  return bounds_.size;
}

void View::sizeToFit() {
  PLATFORM_ASSERT_MAIN_THREAD();
  const Rect f = frame();
  const Size s = sizeThatFits(bounds_.size);
  setFrame({f.origin, s});
}

Size View::intrinsicContentSize() const {
  PLATFORM_ASSERT_MAIN_THREAD();
  return {-1, -1};
}

// ---- Coordinates -----------------------------------------------------------------

AffineTransform View::toRoot() const {
  PLATFORM_ASSERT_MAIN_THREAD();
  AffineTransform t;
  // Stops before the root's own toSuperview, so the result is in the root's coordinates, not the
  // screen's.
  for (const View* v = this; v->superview_; v = v->superview_) t = t.concat(v->toSuperview());
  return t;
}

namespace {

const View* rootOf(const View* v) {
  while (v->superview()) v = v->superview();
  return v;
}

}  // namespace

AffineTransform View::transformTo(const View* to) const {
  PLATFORM_ASSERT_MAIN_THREAD();
  AffineTransform t = toRoot();
  if (!to) return t;
  const View* myRoot = rootOf(this);
  const View* theirRoot = rootOf(to);
  if (myRoot != theirRoot) {
    // Separate trees meet in screen coordinates, where each root sits by
    // its own frame (a window's place on the screen).
    t = t.concat(myRoot->toSuperview()).concat(theirRoot->toSuperview().inverted());
  }
  // Goes up from this view, then down by the inverse of the target's path. With this view at (10,
  // 10) and the target at (30, 0) in one root, both untransformed, point (5, 5) is (15, 15) in the
  // root and (-15, 15) in the target.
  return t.concat(to->toRoot().inverted());
}

Point View::convertPoint(Point p, const View* toView) const {
  PLATFORM_ASSERT_MAIN_THREAD();
  return transformTo(toView).apply(p);
}

Point View::convertPointFrom(Point p, const View* fromView) const {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (fromView) return fromView->transformTo(this).apply(p);
  // A null view stands for the root's coordinates, matching what transformTo does with null.
  return toRoot().inverted().apply(p);
}

Rect View::convertRect(const Rect& r, const View* toView) const {
  PLATFORM_ASSERT_MAIN_THREAD();
  return transformTo(toView).applyToRect(r);
}

Rect View::convertRectFrom(const Rect& r, const View* fromView) const {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (fromView) return fromView->transformTo(this).applyToRect(r);
  return toRoot().inverted().applyToRect(r);
}

// ---- Events ------------------------------------------------------------------------

bool View::pointInside(Point p) const {
  PLATFORM_ASSERT_MAIN_THREAD();
  return bounds_.contains(p);
}

std::shared_ptr<View> View::hitTest(Point p) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Tested before the children, so a hidden, disabled or nearly transparent view shuts out its
  // whole subtree, and a child gets no touch where it sticks out of its parent.
  if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01 || !pointInside(p)) return nullptr;
  const auto subviews = subviews_;
  // Walks from the last child, the frontmost, so of two overlapping children the upper one is
  // asked first. The view itself is the answer when no child takes the point.
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    const Point q = (*it)->toSuperview().inverted().apply(p);
    if (auto hit = (*it)->hitTest(q)) return hit;
  }
  return shared_from_this();
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (!recognizer) return;
  if (recognizer->view_ == this) return;
  // A recognizer belongs to one view at a time; taking it from the old one also resets it.
  if (View* old = recognizer->view_) old->removeGestureRecognizer(recognizer);
  recognizer->view_ = this;
  gestureRecognizers_.push_back(recognizer);
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto it = std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer);
  if (it == gestureRecognizers_.end()) return;
  // The list may hold the last owner, and the argument may refer to the erased element itself. The
  // reset runs while the recognizer still has its view.
  const auto keep = *it;
  gestureRecognizers_.erase(it);
  keep->reset();
  keep->view_ = nullptr;
}

Responder* View::nextResponder() const {
  PLATFORM_ASSERT_MAIN_THREAD();
  // A view with a controller passes events to the controller first, and not straight to its
  // superview.
  if (viewController_) return viewController_;
  return superview_;
}

bool View::becomeFirstResponder() {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (!canBecomeFirstResponder()) return false;
  auto w = window();
  if (!w) return false;
  auto current = w->firstResponder();
  if (current.get() == this) return true;
  // The current responder can refuse to give way; the window then keeps it and this view doesn't
  // take over.
  if (current && !current->resignFirstResponder()) return false;
  w->setFirstResponder(shared_from_this());
  noteChange();
  return true;
}

bool View::resignFirstResponder() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto w = window();
  if (w && w->firstResponder().get() == this) {
    w->setFirstResponder(nullptr);
    noteChange();
  }
  // True even when this view was not the first responder, as there is then nothing to refuse.
  return true;
}

bool View::isFirstResponder() const {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto w = window();
  return w && w->firstResponder().get() == this;
}

bool View::endEditing(bool force) {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto w = window();
  if (!w) return true;
  auto responder = w->firstResponder();
  if (!responder || !responder->isDescendantOf(this)) return true;
  const bool resigned = responder->resignFirstResponder();
  // With force, a responder that refuses is cleared from the window directly. Without it, the
  // refusal stands and is reported as false.
  if (!resigned && force) w->setFirstResponder(nullptr);
  return resigned || force;
}

// ---- Animation -----------------------------------------------------------------------

void View::animate(double duration, const std::function<void()>& animations,
                   Completion completion) {
  PLATFORM_ASSERT_MAIN_THREAD();
  animate(duration, 0, AnimationOptions::None, animations, std::move(completion));
}

void View::animate(double duration, double delay, AnimationOptions options,
                   const std::function<void()>& animations, Completion completion) {
  PLATFORM_ASSERT_MAIN_THREAD();
  ViewAnimator::BlockParameters params;
  params.duration = duration;
  params.delay = delay;
  params.options = options;
  switch (curveOf(options)) {
    case AnimationOptions::CurveEaseIn: params.timing = TimingFunction::easeIn(); break;
    case AnimationOptions::CurveEaseOut: params.timing = TimingFunction::easeOut(); break;
    case AnimationOptions::CurveLinear: params.timing = TimingFunction::linear(); break;
    default: params.timing = TimingFunction::easeInEaseOut(); break;
  }
  ViewAnimator::runBlock(params, animations, std::move(completion));
}

void View::animateWithSpring(double duration, double delay, double dampingRatio,
                             double initialVelocity, AnimationOptions options,
                             const std::function<void()>& animations, Completion completion) {
  PLATFORM_ASSERT_MAIN_THREAD();
  ViewAnimator::BlockParameters params;
  params.duration = duration;
  params.delay = delay;
  params.options = options;
  // The timing comes from the spring alone; a curve given in the options is not looked at here,
  // unlike in animate.
  params.timing = TimingFunction::spring(dampingRatio, initialVelocity);
  ViewAnimator::runBlock(params, animations, std::move(completion));
}

void View::performWithoutAnimation(const std::function<void()>& changes) {
  PLATFORM_ASSERT_MAIN_THREAD();
  ViewAnimator::withoutAnimation(changes);
}

void View::transition(const std::shared_ptr<View>& view, double duration, AnimationOptions options,
                      const std::function<void()>& animations, Completion completion) {
  PLATFORM_ASSERT_MAIN_THREAD();
  ViewAnimator::runTransition(view, duration, options, animations, std::move(completion));
}

bool View::areAnimationsEnabled() {
  PLATFORM_ASSERT_MAIN_THREAD();
  return ViewAnimator::enabled();
}
void View::setAnimationsEnabled(bool enabled) {
  PLATFORM_ASSERT_MAIN_THREAD();
  ViewAnimator::setEnabled(enabled);
}

void View::addAnimation(const Animation& animation, const std::string& key) {
  PLATFORM_ASSERT_MAIN_THREAD();
  ViewAnimator::add(*this, animation, key);
}
void View::removeAnimation(const std::string& key) {
  PLATFORM_ASSERT_MAIN_THREAD();
  ViewAnimator::remove(*this, key);
}
void View::removeAllAnimations() {
  PLATFORM_ASSERT_MAIN_THREAD();
  ViewAnimator::removeAll(*this);
}

std::shared_ptr<const Animation> View::animationForKey(const std::string& key) const {
  PLATFORM_ASSERT_MAIN_THREAD();
  // The animation record may be absent, which counts as having no animations.
  if (!animations_) return nullptr;
  for (const auto& r : animations_->running) {
    if (r->key == key) return r->animation;
  }
  return nullptr;
}

std::vector<std::string> View::animationKeys() const {
  PLATFORM_ASSERT_MAIN_THREAD();
  std::vector<std::string> keys;
  if (animations_) {
    for (const auto& r : animations_->running) keys.push_back(r->key);
  }
  return keys;
}

PresentationValues View::presentation() const {
  PLATFORM_ASSERT_MAIN_THREAD();
  // The setters store the final value at once, so the plain getters already answer the target
  // during an animation. This asks the animator for the values at the present moment instead.
  return ViewAnimator::presentation(*this, clock().now());
}

size_t View::activeAnimationCount() {
  PLATFORM_ASSERT_MAIN_THREAD();
  return ViewAnimator::activeCount();
}

}  // namespace platform
