#include "platform/render/internal/ViewRenderer.h"

#include "platform/render/internal/BackdropBlur.h"
#include "platform/render/internal/CairoPaths.h"
#include "platform/render/internal/ContentPainter.h"
#include "platform/render/internal/ShadowPainter.h"
#include "platform/render/internal/ViewDrawing.h"
#include "platform/ui/BlurEffectView.h"
#include "platform/ui/LegacyWebView.h"
#include "platform/ui/WebView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <typeinfo>

namespace platform {
namespace {

RoundedRect outlineOf(const View& view, const PresentationValues& p) {
  return RoundedRect{p.bounds, view.maskedCorners(), Size{p.cornerRadius, p.cornerRadius}};
}

// Whether everything the view draws lies inside its bounds (so a view off
// the clip can be skipped, and a group can be cut to the bounds).
bool drawsInsideBounds(const View& view, const PresentationValues& p) {
  if (view.masksToBounds()) return true;
  return view.subviews().empty() && !hasShadow(view, p) && contentStaysInBounds(view);
}

// The box in the superview's space that the view and its subtree may draw
// in; nothing when that cannot be told cheaply (content that overflows, a
// deep tree). Used to skip subtrees outside the clip.
std::optional<Rect> drawnBox(const View& view, const PresentationValues& p, int depth) {
  if (depth <= 0 || !contentStaysInBounds(view)) return std::nullopt;
  Rect box = p.bounds;
  if (hasShadow(view, p)) {
    const Shadow& shadow = view.shadow();
    const double reach = shadowReach(shadow);
    box = (shadow.path ? box.united(shadow.path->rect) : box).insetBy(-reach, -reach);
  }
  if (!view.masksToBounds()) {
    for (const auto& sub : view.subviews()) {
      const PresentationValues sp = sub->presentation();
      if (!isDrawable(*sub, sp)) continue;
      const auto subBox = drawnBox(*sub, sp, depth - 1);
      if (!subBox) return std::nullopt;
      box = box.united(*subBox);
    }
  }
  return p.toSuperview().applyToRect(box);
}

// A blur view whose whole drawing is its tint, one fill: its alpha can go
// into the fill's colour instead of a group as large as the view (for a
// full-screen cover, a frame buffer cleared, filled and laid over).
bool drawsOnlyItsTint(const View& view, const PresentationValues& p) {
  return typeid(view) == typeid(BlurEffectView) && view.subviews().empty() && !hasShadow(view, p) &&
         p.backgroundColor.isClear() && (p.borderWidth <= 0 || p.borderColor.isClear()) &&
         !view.maskPath();
}

bool isWebContent(const View& view) {
  return dynamic_cast<const WebView*>(&view) || dynamic_cast<const LegacyWebView*>(&view);
}

struct UserBox {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool meets(const Rect& r) const {
    return r.maxX() > x0 && r.minX() < x1 && r.maxY() > y0 && r.minY() < y1;
  }
};

}  // namespace

ViewRenderer::ViewRenderer(cairo_t* cr, WebContent web, bool drawsText, cairo_surface_t* beneath)
    : cr_(cr), web_(web), beneath_(beneath), layers_{cairo_get_group_target(cr)} {
  pass_.drawsText = drawsText;
  if (!beneath) return;
  // A clear target of this size, drawn through this transform and clip.
  Signature s;
  cairo_surface_t* target = layers_.front();
  if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE) {
    s.add(static_cast<std::uint64_t>(cairo_image_surface_get_width(target)));
    s.add(static_cast<std::uint64_t>(cairo_image_surface_get_height(target)));
  }
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  double x0, y0, x1, y1;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  for (const double v : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0, x0, y0, x1, y1}) s.add(v);
  s.add(static_cast<std::uint64_t>(web));
  drawn_ = s;
}

void ViewRenderer::logStep(cairo_t* cr, char step, const RoundedRect& outline, const Color& color,
                           double extra) {
  if (!logs(cr)) return;
  Signature& s = *drawn_;
  s.add(static_cast<std::uint64_t>(step));
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  for (const double v : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0, outline.rect.x(), outline.rect.y(),
                         outline.rect.width(), outline.rect.height(), outline.cornerRadii.width,
                         outline.cornerRadii.height, color.r, color.g, color.b, color.a, extra})
    s.add(v);
  s.add(static_cast<std::uint64_t>(outline.corners));
}

void ViewRenderer::drawAtOrigin(const View& view) {
  PresentationValues p = view.presentation();
  if (!isDrawable(view, p)) return;
  cairo_save(cr_);
  cairo_translate(cr_, -p.bounds.x(), -p.bounds.y());
  drawView(cr_, view, p);
  cairo_restore(cr_);
}

void ViewRenderer::drawInSuperview(const View& view) {
  PresentationValues p = view.presentation();
  if (!isDrawable(view, p) || !p.toSuperview().isInvertible()) return;
  cairo_save(cr_);
  const cairo_matrix_t m = toCairoMatrix(p.toSuperview());
  cairo_transform(cr_, &m);
  drawView(cr_, view, p);
  cairo_restore(cr_);
}

void ViewRenderer::drawView(cairo_t* cr, const View& view, const PresentationValues& p) {
  // The blur is whole whatever the view's alpha; the alpha fades its tint
  // and content, drawn next.
  blurBackdrop(cr, view, p);
  if (p.alpha < 1 && drawsOnlyItsTint(view, p)) {
    cairo_save(cr);
    cairo_new_path(cr);
    if (view.masksToBounds()) {
      addRoundedRectPath(cr, outlineOf(view, p));
      cairo_clip(cr);
    }
    cairo_rectangle(cr, p.bounds.x(), p.bounds.y(), p.bounds.width(), p.bounds.height());
    const Color tint = static_cast<const BlurEffectView&>(view).effectColor();
    setSourceColor(cr, tint, p.alpha);
    cairo_fill(cr);
    cairo_restore(cr);
    logStep(cr, view.masksToBounds() ? 'T' : 't', outlineOf(view, p), tint, p.alpha);
    return;
  }
  const bool grouped = p.alpha < 1;
  // Groups of a shadow's mask are not drawn content.
  const bool layered = grouped && cr == cr_;
  if (grouped) {
    cairo_save(cr);
    // A group surface covers the clip: keep it to the view when we can.
    if (drawsInsideBounds(view, p)) {
      cairo_rectangle(cr, p.bounds.x(), p.bounds.y(), p.bounds.width(), p.bounds.height());
      cairo_clip(cr);
    }
    cairo_push_group(cr);
    if (layered) layers_.push_back(cairo_get_group_target(cr));
  }

  if (hasShadow(view, p)) {
    logUnknown(cr);
    const Shadow& shadow = view.shadow();
    // Drawn content and a superview's shadow mask keep a mask each.
    const ShadowOwner owner{&view, cr == cr_ ? 0 : 1};
    if (shadow.path) {
      paintShapeShadow(cr, shadow, p.shadowOpacity, *shadow.path, owner);
    } else if (!p.backgroundColor.isClear()) {
      // An opaque-backed layer casts the shape of its background.
      paintShapeShadow(cr, shadow, p.shadowOpacity, outlineOf(view, p), owner);
    } else {
      // Otherwise the shadow follows whatever the layer draws.
      paintShadow(
          cr, shadow, p.shadowOpacity, p.bounds.insetBy(-p.bounds.width(), -p.bounds.height()),
          [&](cairo_t* mask) { drawBody(mask, view, p); }, owner);
    }
  }
  drawBody(cr, view, p);

  if (grouped) {
    if (layered) layers_.pop_back();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, p.alpha);
    cairo_restore(cr);
    logUnknown(cr);
  }
}

void ViewRenderer::blurBackdrop(cairo_t* cr, const View& view, const PresentationValues& p) {
  // A shadow's mask holds no backdrop.
  if (cr != cr_) return;
  const auto* blur = dynamic_cast<const BlurEffectView*>(&view);
  if (!blur) return;
  if (reused_) {
    if (const auto it = reused_->find(&view); it != reused_->end()) {
      logUnknown(cr);
      if (layers_.size() != 1 || !reuseBackdrop(cr, outlineOf(view, p), blur->blurRadius(),
                                                layers_.front(), view, it->second))
        missedReuse_ = true;
      return;
    }
  }
  platform::blurBackdrop(cr, outlineOf(view, p), blur->blurRadius(), layers_, beneath_, &view,
                         logs(cr) ? &drawn_ : nullptr, beneathDigest_);
}

void ViewRenderer::drawBody(cairo_t* cr, const View& view, const PresentationValues& p) {
  const RoundedRect outline = outlineOf(view, p);
  if (web_ == WebContent::CutOut && isWebContent(view)) {
    cairo_save(cr);
    cairo_new_path(cr);
    addRoundedRectPath(cr, outline);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    logStep(cr, 'W', outline, Color());
  } else if (!p.backgroundColor.isClear()) {
    cairo_new_path(cr);
    addRoundedRectPath(cr, outline);
    setSourceColor(cr, p.backgroundColor);
    cairo_fill(cr);
    logStep(cr, 'F', outline, p.backgroundColor);
  }

  cairo_save(cr);
  if (view.masksToBounds()) {
    cairo_new_path(cr);
    addRoundedRectPath(cr, outline);
    cairo_clip(cr);
    logStep(cr, 'M', outline, Color());
  }
  if (view.maskPath()) {
    cairo_new_path(cr);
    addRoundedRectPath(cr, *view.maskPath());
    cairo_clip(cr);
    logStep(cr, 'P', *view.maskPath(), Color());
  }
  if (paintContent(cr, view, p, pass_)) logUnknown(cr);
  drawSubviews(cr, view);
  cairo_restore(cr);
  logStep(cr, 'R', RoundedRect{}, Color());  // the clips above end

  // The border lies inside the bounds, above the content and the
  // subviews, as a layer draws it.
  if (p.borderWidth > 0 && !p.borderColor.isClear()) {
    const double w = std::min(p.borderWidth, std::min(p.bounds.width(), p.bounds.height()) / 2);
    if (w > 0) {
      cairo_save(cr);
      cairo_new_path(cr);
      addRoundedRectPath(cr, outline);
      const double inner = std::max(0.0, p.cornerRadius - w);
      addRoundedRectPath(
          cr, RoundedRect{p.bounds.insetBy(w, w), view.maskedCorners(), Size{inner, inner}});
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      setSourceColor(cr, p.borderColor);
      cairo_fill(cr);
      cairo_restore(cr);
      logStep(cr, 'B', outline, p.borderColor, w);
    }
  }
}

void ViewRenderer::drawSubviews(cairo_t* cr, const View& view) {
  if (view.subviews().empty()) return;
  UserBox clip;
  cairo_clip_extents(cr, &clip.x0, &clip.y0, &clip.x1, &clip.y1);
  // Copied: a view's draw() must not be able to change the list under us.
  const auto subviews = view.subviews();
  for (const auto& sub : subviews) {
    const PresentationValues p = sub->presentation();
    if (!isDrawable(*sub, p)) continue;
    const AffineTransform toSuper = p.toSuperview();
    if (!toSuper.isInvertible()) continue;  // scaled to nothing
    if (!clip.meets(toSuper.applyToRect(p.bounds))) {
      // Off the clip: skip it unless its subtree may reach in.
      const auto box = drawnBox(*sub, p, 4);
      if (box && !clip.meets(*box)) continue;
    }
    cairo_save(cr);
    const cairo_matrix_t m = toCairoMatrix(toSuper);
    cairo_transform(cr, &m);
    drawView(cr, *sub, p);
    cairo_restore(cr);
  }
}

}  // namespace platform
