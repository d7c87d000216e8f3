#ifndef PLATFORM_UI_VIEW_H_
#define PLATFORM_UI_VIEW_H_
// A rectangle of the view tree, with its layer's look folded in: the
// platform's view and its backing layer are one object here.
//
// Geometry follows Core Animation: `center` is the layer position (in the
// superview's bounds coordinates), `bounds` the view's own coordinate space,
// `transform` applies around the anchor point (0.5, 0.5 by default) and
// `frame` is the bounding box of the transformed bounds in the superview.
//
// Ownership: create views with std::make_shared. A view holds its subviews,
// its gesture recognizers and its animations; superview() is a non-owning
// back pointer that the superview clears when it lets go of the view or dies.
// Everything here runs on the main queue; debug builds assert it in every
// member function (but the change generation, an atomic any thread may read).
//
// Drawing (the renderer's contract): for each visible view, back to front,
// the renderer reads presentation() (model values with running animations
// applied at clock().now()) and draws the shadow, the background colour, the
// view's own content, the border, then the subviews, clipping to the rounded
// bounds when masksToBounds() and to maskPath() when set. The kit's content
// classes (Label, TextView, ImageView, GradientView, ShapeView, BlurEffectView)
// are known to the renderer, which draws their content by reading their
// properties; any other view paints its own content by overriding draw(),
// which the renderer calls with a GraphicsContext in bounds coordinates.
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/AnimationOptions.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Animation;
class GestureRecognizer;
class GraphicsContext;
class ViewController;
class Window;

// How content (an image) sits in the bounds.
enum class ContentMode {
  ScaleToFill,
  ScaleAspectFit,
  ScaleAspectFill,
  Redraw,
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
};

// Which edges and sizes follow the superview's size changes.
enum class AutoresizingMask : std::uint32_t {
  None = 0,
  FlexibleLeftMargin = 1 << 0,
  FlexibleWidth = 1 << 1,
  FlexibleRightMargin = 1 << 2,
  FlexibleTopMargin = 1 << 3,
  FlexibleHeight = 1 << 4,
  FlexibleBottomMargin = 1 << 5,
};
constexpr AutoresizingMask operator|(AutoresizingMask l, AutoresizingMask r) {
  return static_cast<AutoresizingMask>(static_cast<std::uint32_t>(l) |
                                       static_cast<std::uint32_t>(r));
}
constexpr bool hasFlag(AutoresizingMask set, AutoresizingMask f) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(f)) != 0;
}

struct Shadow {
  Color color = Color::black();
  double opacity = 0;  // no shadow while 0
  Size offset{0, -3};
  double radius = 3;
  // The outline casting the shadow; the bounds (rounded by cornerRadius)
  // when absent.
  std::optional<RoundedRect> path;

  bool operator==(const Shadow&) const = default;
};

// An in-flight layer transition (see Transition in Animation.h): the
// renderer may show it as it likes; presentation() already folds a flip
// into the transform (a squeeze about the flip axis).
struct TransitionProgress {
  std::string type;     // "fade", "oglFlip", "push", "moveIn", "reveal", ...
  std::string subtype;  // "fromLeft", "fromRight", "fromTop", "fromBottom" or empty
  double progress = 0;  // 0..1
};

// The values to draw a view with at one instant.
struct PresentationValues {
  Point position;  // the center, in superview coordinates
  Rect bounds;
  Point anchorPoint;
  AffineTransform transform;
  double alpha = 1;
  Color backgroundColor;
  double cornerRadius = 0;
  double borderWidth = 0;
  Color borderColor;
  double shadowOpacity = 0;
  std::optional<TransitionProgress> transition;

  // The bounding box in superview coordinates.
  Rect frame() const;
  // Bounds coordinates to superview coordinates.
  AffineTransform toSuperview() const;
};

class View : public Responder, public std::enable_shared_from_this<View> {
 public:
  View();
  explicit View(const Rect& frame);
  ~View() override;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // ---- Geometry ----------------------------------------------------------
  Rect frame() const;
  void setFrame(const Rect& frame);
  const Rect& bounds() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return bounds_;
  }
  void setBounds(const Rect& bounds);
  Point center() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return center_;
  }
  void setCenter(Point center);
  const AffineTransform& transform() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return transform_;
  }
  void setTransform(const AffineTransform& t);
  // Unit coordinates of the bounds point that sits at `center`.
  Point anchorPoint() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return anchorPoint_;
  }
  void setAnchorPoint(Point p);
  AutoresizingMask autoresizingMask() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return autoresizingMask_;
  }
  void setAutoresizingMask(AutoresizingMask m) {
    PLATFORM_ASSERT_MAIN_THREAD();
    autoresizingMask_ = m;
  }
  bool autoresizesSubviews() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return autoresizesSubviews_;
  }
  void setAutoresizesSubviews(bool on) {
    PLATFORM_ASSERT_MAIN_THREAD();
    autoresizesSubviews_ = on;
  }
  // Insets of the screen's unsafe areas that overlap this view.
  EdgeInsets safeAreaInsets() const;

  // ---- Look ---------------------------------------------------------------
  bool isHidden() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return hidden_;
  }
  virtual void setHidden(bool hidden);
  double alpha() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return alpha_;
  }
  void setAlpha(double alpha);
  const Color& backgroundColor() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return backgroundColor_;
  }
  void setBackgroundColor(const Color& c);
  bool isOpaque() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return opaque_;
  }
  void setOpaque(bool opaque) {
    PLATFORM_ASSERT_MAIN_THREAD();
    opaque_ = opaque;
  }
  std::optional<Color> tintColor() const;  // inherited from the superviews when unset
  void setTintColor(std::optional<Color> c);
  ContentMode contentMode() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return contentMode_;
  }
  void setContentMode(ContentMode m);

  double cornerRadius() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return cornerRadius_;
  }
  void setCornerRadius(double r);
  // Corners that cornerRadius rounds (all by default).
  RectCorner maskedCorners() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return maskedCorners_;
  }
  void setMaskedCorners(RectCorner corners);
  bool masksToBounds() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return masksToBounds_;
  }
  void setMasksToBounds(bool on);
  bool clipsToBounds() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return masksToBounds_;
  }
  void setClipsToBounds(bool on) {
    PLATFORM_ASSERT_MAIN_THREAD();
    setMasksToBounds(on);
  }
  double borderWidth() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return borderWidth_;
  }
  void setBorderWidth(double w);
  const Color& borderColor() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return borderColor_;
  }
  void setBorderColor(const Color& c);
  const Shadow& shadow() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return shadow_;
  }
  void setShadow(const Shadow& s);
  void setShadowColor(const Color& c);
  void setShadowOpacity(double opacity);
  void setShadowOffset(Size offset);
  void setShadowRadius(double radius);
  // Clips the view and its subviews to this path (bounds coordinates).
  const std::optional<RoundedRect>& maskPath() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return maskPath_;
  }
  void setMaskPath(std::optional<RoundedRect> path);

  // Paints the view's own content; see the drawing contract above. The
  // default paints nothing.
  virtual void draw(GraphicsContext& context, const Rect& rect) const;
  // Marks the content as changed (bumps changeGeneration() and
  // contentGeneration()).
  void setNeedsDisplay();
  // The changeGeneration() of the last setNeedsDisplay() (0: never): a
  // drawing kept from before shows this view's content as it is while this
  // stays the same.
  std::uint64_t contentGeneration() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return contentGeneration_;
  }

  // ---- Identity -----------------------------------------------------------
  int tag() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return tag_;
  }
  void setTag(int tag) {
    PLATFORM_ASSERT_MAIN_THREAD();
    tag_ = tag;
  }
  const std::string& accessibilityIdentifier() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return accessibilityIdentifier_;
  }
  void setAccessibilityIdentifier(std::string id) {
    PLATFORM_ASSERT_MAIN_THREAD();
    accessibilityIdentifier_ = std::move(id);
  }
  const std::string& accessibilityLabel() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return accessibilityLabel_;
  }
  void setAccessibilityLabel(std::string label) {
    PLATFORM_ASSERT_MAIN_THREAD();
    accessibilityLabel_ = std::move(label);
  }
  // A free text for tree dumps and logs.
  const std::string& debugName() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return debugName_;
  }
  void setDebugName(std::string name) {
    PLATFORM_ASSERT_MAIN_THREAD();
    debugName_ = std::move(name);
  }
  // The dynamic class name, demangled ("platform::Button").
  std::string typeName() const;

  // ---- Tree ---------------------------------------------------------------
  View* superview() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return superview_;
  }
  const std::vector<std::shared_ptr<View>>& subviews() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return subviews_;
  }
  // The window at the root of this tree, if the root is one.
  std::shared_ptr<Window> window() const;
  // The controller whose root view this is, if any.
  ViewController* viewController() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return viewController_;
  }

  // Adding a view that has another superview moves it; adding a subview
  // again moves it to the front.
  void addSubview(const std::shared_ptr<View>& view);
  void insertSubview(const std::shared_ptr<View>& view, size_t index);
  void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
  void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
  void removeFromSuperview();
  void bringSubviewToFront(const std::shared_ptr<View>& view);
  void sendSubviewToBack(const std::shared_ptr<View>& view);
  void exchangeSubviews(size_t index1, size_t index2);
  bool isDescendantOf(const View* view) const;  // true for the view itself

  // Depth-first, the view itself first.
  std::shared_ptr<View> viewWithTag(int tag);
  std::shared_ptr<View> viewWithAccessibilityIdentifier(const std::string& id);
  // Descendants (not the view itself) of dynamic type T, depth-first.
  template <class T>
  std::vector<std::shared_ptr<T>> subviewsOfType() const;
  template <class T>
  std::shared_ptr<T> firstSubviewOfType() const;

  // Hooks, called after the change.
  virtual void willMoveToSuperview(View* newSuperview);
  virtual void didMoveToSuperview();
  virtual void willMoveToWindow(Window* newWindow);
  virtual void didMoveToWindow();
  virtual void didAddSubview(View* subview);
  virtual void willRemoveSubview(View* subview);

  // ---- Layout -------------------------------------------------------------
  // Lays out the subviews; runs in the layout pass when needed. The
  // default does nothing (autoresizing happens when the bounds change).
  virtual void layoutSubviews();
  void setNeedsLayout();
  bool needsLayout() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return needsLayout_;
  }
  // Runs the pending layout of this view's subtree now.
  void layoutIfNeeded();
  // Runs every pending layout of every tree (the end of a main-queue turn
  // does it too; the renderer and the UI driver call it before reading).
  static void layoutPendingViews();

  virtual Size sizeThatFits(Size size) const;
  void sizeToFit();
  // The natural size; -1 in a dimension that has none.
  virtual Size intrinsicContentSize() const;

  // ---- Coordinates --------------------------------------------------------
  // Between the bounds coordinates of this view and of `other`, which may
  // be anywhere in the same tree (or another window; windows share screen
  // coordinates). nullptr means the window (or the root) coordinates.
  Point convertPoint(Point p, const View* toView) const;
  Point convertPointFrom(Point p, const View* fromView) const;
  Rect convertRect(const Rect& r, const View* toView) const;
  Rect convertRectFrom(const Rect& r, const View* fromView) const;

  // ---- Events -------------------------------------------------------------
  bool isUserInteractionEnabled() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return userInteractionEnabled_;
  }
  void setUserInteractionEnabled(bool on) {
    PLATFORM_ASSERT_MAIN_THREAD();
    userInteractionEnabled_ = on;
  }
  // The deepest view under `p` (bounds coordinates) that takes touches:
  // not hidden, alpha at least 0.01, interaction on, p inside; subviews
  // are tried front (last) to back. nullptr when none.
  virtual std::shared_ptr<View> hitTest(Point p);
  virtual bool pointInside(Point p) const;

  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
    PLATFORM_ASSERT_MAIN_THREAD();
    return gestureRecognizers_;
  }

  Responder* nextResponder() const override;
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  bool isFirstResponder() const override;
  // Resigns the first responder inside this view's subtree.
  bool endEditing(bool force);

  // ---- Animation ----------------------------------------------------------
  using Completion = std::function<void(bool finished)>;

  // Block animations: the model values changed inside `animations` are set
  // at once; the presentation moves from the value shown before to the new
  // one over `duration` seconds (after `delay`) on the dispatch clock.
  // Animating a property that is already animating replaces its animation
  // (that one completes with false). `completion` runs on the main queue
  // when every animation started by the block has ended (true), or been
  // removed or replaced (false); at once on the next turn when nothing
  // changed.
  static void animate(double duration, const std::function<void()>& animations,
                      Completion completion = {});
  static void animate(double duration, double delay, AnimationOptions options,
                      const std::function<void()>& animations, Completion completion = {});
  // Springs settle within `duration`; damping ratio 1 does not overshoot.
  static void animateWithSpring(double duration, double delay, double dampingRatio,
                                double initialVelocity, AnimationOptions options,
                                const std::function<void()>& animations,
                                Completion completion = {});
  // Changes made in `changes` without animating, even inside an animation block.
  static void performWithoutAnimation(const std::function<void()>& changes);
  // The platform's transitionWithView: the changes are applied at once and
  // shown with the transition given in `options` (a flip or a cross-dissolve).
  static void transition(const std::shared_ptr<View>& view, double duration,
                         AnimationOptions options, const std::function<void()>& animations,
                         Completion completion = {});
  static bool areAnimationsEnabled();
  static void setAnimationsEnabled(bool enabled);

  // Keyed layer animations. The animation is copied; adding under a key in
  // use replaces that animation. Block animations use the keys "position",
  // "bounds", "transform", "opacity", "backgroundColor", "cornerRadius".
  void addAnimation(const Animation& animation, const std::string& key);
  void removeAnimation(const std::string& key);
  void removeAllAnimations();
  // The running animation under `key`, nullptr when none.
  std::shared_ptr<const Animation> animationForKey(const std::string& key) const;
  std::vector<std::string> animationKeys() const;

  // The model values with running animations applied at clock().now().
  PresentationValues presentation() const;
  // Animations running on views in a window (the shell keeps redrawing
  // while there are any). A view leaving its window stops its finite
  // animations (didStop(false)) and pauses those repeating for ever until
  // it is in a window again.
  static size_t activeAnimationCount();

  // ---- Change tracking ----------------------------------------------------
  // Grows whenever anything drawn or hit-tested may have changed anywhere
  // (geometry, look, tree, content, animations added or ended).
  static std::uint64_t changeGeneration();
  // Called when something changes that no one view's own values show (the
  // windows, the animations running); a view whose drawn content changes
  // calls setNeedsDisplay() instead, so a kept drawing redraws it.
  static void noteChange();

 protected:
  // Called when the bounds size changed (autoresizes subviews, marks layout).
  virtual void boundsSizeDidChange(Size oldSize);

 private:
  friend class ViewController;
  friend class ViewAnimator;
  struct AnimationState;

  friend struct LayoutRegistry;
  void insertSubviewAt(const std::shared_ptr<View>& view, size_t index);
  void notifyWillMoveToWindow(Window* window);
  void notifyDidMoveToWindow();
  void autoresizeSubviews(Size oldSize);
  void layoutSubtree();
  AffineTransform toSuperview() const;
  AffineTransform toRoot() const;
  // Bounds coordinates of this view to those of `to` (nullptr: the root's).
  AffineTransform transformTo(const View* to) const;
  template <class T>
  static void collect(const View& view, std::vector<std::shared_ptr<T>>& out, bool firstOnly);

  Rect bounds_;
  Point center_;
  AffineTransform transform_;
  Point anchorPoint_{0.5, 0.5};
  AutoresizingMask autoresizingMask_ = AutoresizingMask::None;
  bool autoresizesSubviews_ = true;
  bool hidden_ = false;
  double alpha_ = 1;
  Color backgroundColor_;
  bool opaque_ = true;
  std::optional<Color> tintColor_;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  double cornerRadius_ = 0;
  RectCorner maskedCorners_ = RectCorner::All;
  bool masksToBounds_ = false;
  double borderWidth_ = 0;
  Color borderColor_ = Color::black();
  Shadow shadow_;
  std::optional<RoundedRect> maskPath_;
  int tag_ = 0;
  std::uint64_t contentGeneration_ = 0;
  std::string accessibilityIdentifier_;
  std::string accessibilityLabel_;
  std::string debugName_;
  bool userInteractionEnabled_ = true;
  bool needsLayout_ = true;
  bool layoutQueued_ = false;  // listed for the next layout pass

  View* superview_ = nullptr;
  ViewController* viewController_ = nullptr;
  std::vector<std::shared_ptr<View>> subviews_;
  std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
  std::unique_ptr<AnimationState> animations_;
};

template <class T>
void View::collect(const View& view, std::vector<std::shared_ptr<T>>& out, bool firstOnly) {
  for (const auto& sub : view.subviews_) {
    if (auto typed = std::dynamic_pointer_cast<T>(sub)) {
      out.push_back(std::move(typed));
      if (firstOnly) return;
    }
    collect(*sub, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
std::vector<std::shared_ptr<T>> View::subviewsOfType() const {
  PLATFORM_ASSERT_MAIN_THREAD();
  std::vector<std::shared_ptr<T>> out;
  collect(*this, out, false);
  return out;
}

template <class T>
std::shared_ptr<T> View::firstSubviewOfType() const {
  PLATFORM_ASSERT_MAIN_THREAD();
  std::vector<std::shared_ptr<T>> out;
  collect(*this, out, true);
  return out.empty() ? nullptr : out.front();
}

}  // namespace platform

#endif  // PLATFORM_UI_VIEW_H_
