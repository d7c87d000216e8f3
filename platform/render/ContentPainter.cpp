/*
 * Chooses by dynamic type how a view's own content reaches cairo: images and text have their own
 * painters, and other views run their draw method. The result tells the caller whether the content
 * counted as painted. contentStaysInBounds answers separately whether that content can spill past
 * the view's edges.
 */
#include "platform/render/internal/ContentPainter.h"

#include "platform/render/internal/CairoGraphicsContext.h"
#include "platform/render/internal/ImagePainter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/internal/TextDrawing.h"

namespace platform {
namespace {

// A view's own drawing, clipped to its bounds as a layer's backing store
// is (a shape layer's path is not).
bool paintCustom(cairo_t* cr, const View& view, const PresentationValues& p) {
  cairo_save(cr);
  if (!dynamic_cast<const ShapeView*>(&view)) {
    cairo_rectangle(cr, p.bounds.x(), p.bounds.y(), p.bounds.width(), p.bounds.height());
    cairo_clip(cr);
  }
  bool painted = false;
  {
    // The flag is read while the context lives, and the inner scope ends the context before
    // cairo_restore undoes the clip.
    CairoGraphicsContext context(cr);
    view.draw(context, p.bounds);
    painted = context.painted();
  }
  cairo_restore(cr);
  return painted;
}

bool paintImageView(cairo_t* cr, const ImageView& view, const PresentationValues& p,
                    const RenderPass& pass) {
  const ImageRef image = view.displayedImage(pass.time);
  if (!image) return false;
  // A missing picture has no size: its placeholder fills the view.
  paintImage(cr, image, view.imageRectForDrawing(pass.time), p.bounds, view.tintForDrawing());
  return true;
}

}  // namespace

bool paintContent(cairo_t* cr, const View& view, const PresentationValues& p, RenderPass& pass) {
  // The casts match subclasses too, so a draw override in a class derived from one of these three
  // is not run from here.
  if (const auto* imageView = dynamic_cast<const ImageView*>(&view)) {
    return paintImageView(cr, *imageView, p, pass);
  }
  if (const auto* label = dynamic_cast<const Label*>(&view)) {
    if (pass.drawsText) text::drawPlacedText(cr, label->textForDrawing());
    return pass.drawsText;
  }
  if (const auto* textView = dynamic_cast<const TextView*>(&view)) {
    if (pass.drawsText) text::drawPlacedText(cr, textView->textForDrawing());
    return pass.drawsText;
  }
  return paintCustom(cr, view, p);
}

bool contentStaysInBounds(const View& view) {
  if (dynamic_cast<const ShapeView*>(&view)) return false;
  if (const auto* imageView = dynamic_cast<const ImageView*>(&view)) {
    const Rect bounds = imageView->bounds();
    // Up to half a point of overhang on each side is tolerated: for bounds 0 to 100, an image from
    // -0.3 to 100.3 counts as inside.
    return bounds.insetBy(-0.5, -0.5).contains(imageView->imageRectForDrawing(now()));
  }
  return true;
}

}  // namespace platform
