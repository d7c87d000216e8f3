/*
 * Finds which device pixels of the screen have to be drawn again. walk() visits the visible
 * windows and their subviews in drawing order and records, for each drawn view, a signature of its
 * looks and the pixel box it may touch. compare() sets these against the frame before, gathers the
 * boxes that differ, decides which blurs can be reused, and makes the walked frame the new
 * baseline. Each compare() therefore needs its own walk() first.
 */
#include "platform/render/internal/ScreenDamage.h"

#include "platform/render/internal/BackdropBlur.h"
#include "platform/render/internal/ContentPainter.h"
#include "platform/render/internal/EffectCache.h"
#include "platform/render/internal/RenderPass.h"
#include "platform/render/internal/ViewDrawing.h"
#include "platform/ui/Application.h"
#include "platform/ui/BlurEffectView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>

namespace platform {
namespace {

void addColor(Signature& s, const Color& c) {
  for (const double v : {c.r, c.g, c.b, c.a}) s.add(v);
}

void addRect(Signature& s, const Rect& r) {
  for (const double v : {r.x(), r.y(), r.width(), r.height()}) s.add(v);
}

void addRoundedRect(Signature& s, const RoundedRect& r) {
  addRect(s, r.rect);
  s.add(r.cornerRadii.width);
  s.add(r.cornerRadii.height);
  s.add(static_cast<std::uint64_t>(r.corners));
}

void addPointer(Signature& s, const void* p) {
  s.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)));
}

}  // namespace

// Rounds outwards and adds a pixel on each side: 10.2 to 20.5 becomes 9 to 22. A rectangle with an
// infinite or NaN edge gives an empty box.
PixelBox PixelBox::around(const Rect& r) {
  const Rect s = r.standardized();
  if (!std::isfinite(s.minX()) || !std::isfinite(s.minY()) || !std::isfinite(s.maxX()) ||
      !std::isfinite(s.maxY()))
    return {};
  // The halved limits keep a box's width within int: INT_MAX / 2 minus INT_MIN / 2 is exactly
  // INT_MAX.
  const auto clampInt = [](double v) {
    return static_cast<int>(
        std::clamp(v, static_cast<double>(INT_MIN / 2), static_cast<double>(INT_MAX / 2)));
  };
  return {clampInt(std::floor(s.minX()) - 1), clampInt(std::floor(s.minY()) - 1),
          clampInt(std::ceil(s.maxX()) + 1), clampInt(std::ceil(s.maxY()) + 1)};
}

PixelBox PixelBox::united(const PixelBox& o) const {
  if (isEmpty()) return o;
  if (o.isEmpty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::cutTo(int width, int height) const {
  const PixelBox cut{std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
  return cut.isEmpty() ? PixelBox{} : cut;
}

// Where a view is drawn: what it inherits from the views above it.
struct ScreenDamage::Place {
  AffineTransform superToDevice;
  double alpha = 1;
  bool inGroup = false;
  const View* superview = nullptr;
  const View* below = nullptr;  // the sibling drawn just before it
  TimePoint time;
};

// Records the view and its subviews, and answers the view's own signature, or 0 when it is not
// drawn. A skipped view leaves out its whole subtree, which compare() then sees as gone.
std::uint64_t ScreenDamage::walkView(const View& view, const Place& place) {
  const PresentationValues p = view.presentation();
  if (!isDrawable(view, p)) return 0;
  const AffineTransform toSuper = p.toSuperview();
  if (!toSuper.isInvertible()) return 0;
  const AffineTransform toDevice = toSuper.concat(place.superToDevice);

  Drawn drawn;
  drawn.owner = view.weak_from_this();
  drawn.order = static_cast<int>(order_.size());
  Signature s;
  s.add(static_cast<std::uint64_t>(typeid(view).hash_code()));
  // The full matrix and the inherited alpha are part of the signature, so moving or fading a view
  // also marks its subviews as changed.
  for (const double v : {toDevice.a, toDevice.b, toDevice.c, toDevice.d, toDevice.tx, toDevice.ty,
                         p.alpha, place.alpha, p.cornerRadius, p.borderWidth, p.shadowOpacity})
    s.add(v);
  addRect(s, p.bounds);
  addColor(s, p.backgroundColor);
  addColor(s, p.borderColor);
  if (p.transition) {
    s.add(p.transition->progress);
    s.add(static_cast<std::uint64_t>(std::hash<std::string>{}(p.transition->type)));
    s.add(static_cast<std::uint64_t>(std::hash<std::string>{}(p.transition->subtype)));
  }
  s.add(static_cast<std::uint64_t>(view.masksToBounds()) << 8 |
        static_cast<std::uint64_t>(view.maskedCorners()));
  if (view.maskPath()) addRoundedRect(s, *view.maskPath());
  const Shadow& shadow = view.shadow();
  addColor(s, shadow.color);
  for (const double v : {shadow.opacity, shadow.offset.width, shadow.offset.height, shadow.radius})
    s.add(v);
  if (shadow.path) addRoundedRect(s, *shadow.path);
  s.add(view.contentGeneration());
  // Swapping two overlapping siblings changes neither their matrices nor their looks; the sibling
  // before them gives the new order away.
  addPointer(s, place.superview);
  addPointer(s, place.below);
  if (const auto* image = dynamic_cast<const ImageView*>(&view)) {
    addPointer(s, image->displayedImage(place.time).get());
    addRect(s, image->imageRectForDrawing(place.time));
    if (const auto tint = image->tintForDrawing()) addColor(s, *tint);
  }

  // The device pixels its own drawing may touch.
  if (contentStaysInBounds(view)) {
    Rect box = p.bounds;
    if (hasShadow(view, p)) {
      const double reach = shadowReach(shadow);
      box = (shadow.path ? box.united(shadow.path->rect) : box).insetBy(-reach, -reach);
    }
    drawn.box = PixelBox::around(toDevice.applyToRect(box));
  } else {
    // Its drawing may land anywhere, so a change to such a view redraws every pixel of the screen.
    drawn.box = PixelBox{0, 0, width_, height_};
  }
  if (const auto* blur = dynamic_cast<const BlurEffectView*>(&view)) {
    s.add(blur->blurRadius());
    addColor(s, blur->effectColor());
    const double sigma =
        backdropSigma(blur->blurRadius(), toDevice.a * toDevice.d - toDevice.b * toDevice.c);
    const double reach = backdropReach(sigma);
    drawn.blurs = true;
    drawn.inGroup = place.inGroup;
    // Widened after the transform, since this reach is in device pixels; the shadow's reach above
    // is applied in the view's own units.
    drawn.reads = PixelBox::around(toDevice.applyToRect(p.bounds).insetBy(-reach, -reach));
    if (!place.inGroup) {
      readsBeneath_ = true;
      blurs_.push_back(&view);
    }
  }
  // Added before the subviews, which are drawn over it; drawn.order was read as this same index.
  order_.push_back(&view);

  Place inner;
  inner.superToDevice = toDevice;
  inner.alpha = place.alpha * p.alpha;
  // This view's alpha groups only its subviews; whether its own blur is in a group depends on the
  // views above it.
  inner.inGroup = place.inGroup || p.alpha < 1;
  inner.superview = &view;
  inner.time = place.time;
  Signature subtree;
  for (const auto& sub : view.subviews()) {
    subtree.add(walkView(*sub, inner));
    inner.below = sub.get();
  }
  // A shadow cast by whatever the layer draws follows its subviews too.
  if (hasShadow(view, p) && !shadow.path && p.backgroundColor.isClear()) s.add(subtree.value());
  drawn.signature = s.value();
  const std::uint64_t signature = drawn.signature;
  current_[&view] = std::move(drawn);
  return signature;
}

void ScreenDamage::walk(double scale, int width, int height) {
  // Compared before the members are overwritten below. After a new size or scale the old boxes
  // mean nothing, so compare() answers a whole frame.
  if (!known_ || width != width_ || height != height_ || scale != scale_) previous_.clear();
  known_ = known_ && width == width_ && height == height_ && scale == scale_;
  width_ = width;
  height_ = height;
  scale_ = scale;
  current_.clear();
  order_.clear();
  blurs_.clear();
  readsBeneath_ = false;
  Place place;
  place.superToDevice = AffineTransform::makeScale(scale, scale);
  place.time = RenderPass{}.time;
  for (const auto& window : Application::shared().visibleWindows()) {
    walkView(*window, place);
    place.below = window.get();
  }
}

ScreenDamage::Frame ScreenDamage::compare(bool beneathChanged) {
  Frame frame;
  struct Damage {
    PixelBox box;
    int order;
    bool before;  // drawn in the frame before (ordered among its views)
  };
  std::vector<Damage> damage;
  if (known_) {
    frame.whole = false;
    // A new view may sit at the address of one destroyed since. The owner tells them apart: the
    // newcomer counts as added and the old entry as gone.
    const auto previousOf = [&](const View* view) -> const Drawn* {
      const auto it = previous_.find(view);
      if (it == previous_.end() || it->second.owner.lock().get() != view) return nullptr;
      return &it->second;
    };
    std::unordered_set<const View*> stayed;
    for (const View* view : order_) {
      const Drawn& now = current_.at(view);
      const Drawn* before = previousOf(view);
      if (before) stayed.insert(view);
      if (before && before->signature == now.signature && before->box == now.box) continue;
      if (before) damage.push_back({before->box, before->order, true});
      damage.push_back({now.box, now.order, false});
    }
    for (const auto& [view, before] : previous_) {
      if (!stayed.contains(view)) damage.push_back({before.box, before.order, true});
    }
    // In drawing order, so a blur redrawn changes the blurs drawn over it.
    for (const View* view : order_) {
      const Drawn& now = current_.at(view);
      if (!now.blurs) continue;
      const Drawn* before = previousOf(view);
      // A blur with no earlier entry is changed from the start, so the loop below is not entered
      // and may use `before` without a null check.
      bool changed = !before || before->signature != now.signature || before->box != now.box ||
                     now.inGroup || (beneathChanged && !now.inGroup);
      for (size_t i = 0; i < damage.size() && !changed; ++i) {
        const Damage& d = damage[i];
        // Only damage drawn beneath the blur counts, with orders compared within the frame they
        // come from: a change at order 2 spoils a blur at 5, one at 7 does not.
        changed =
            d.box.meets(now.reads) && (d.before ? d.order < before->order : d.order < now.order);
      }
      // A blur made again needs fresh pixels in all the area it reads, not only in its box. Its
      // own damage joins the list, so blurs later in the order are tested against it.
      if (changed)
        damage.push_back({now.reads, now.order, false});
      else
        frame.reusedBlurs.insert(view);
    }
    // One box covers all the damage: changes at 0 to 10 and at 90 to 100 redraw 0 to 100.
    for (const Damage& d : damage) frame.redraw = frame.redraw.united(d.box);
    frame.redraw = frame.redraw.cutTo(width_, height_);
  }
  // The frame just walked becomes the one to compare with next. blurs_ is left alone, as
  // ScreenLayer asks for the blurs after this.
  previous_.swap(current_);
  current_.clear();
  known_ = true;
  return frame;
}

}  // namespace platform
