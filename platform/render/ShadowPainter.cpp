#include "platform/render/internal/ShadowPainter.h"

#include "platform/render/AlphaBlur.h"
#include "platform/render/internal/CairoPaths.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

struct DeviceBox {
  double x0, y0, x1, y1;
};

DeviceBox deviceBoxOf(cairo_t* cr, const Rect& r) {
  double xs[4] = {r.minX(), r.maxX(), r.minX(), r.maxX()};
  double ys[4] = {r.minY(), r.minY(), r.maxY(), r.maxY()};
  DeviceBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr, &xs[i], &ys[i]);
    box.x0 = std::min(box.x0, xs[i]);
    box.y0 = std::min(box.y0, ys[i]);
    box.x1 = std::max(box.x1, xs[i]);
    box.y1 = std::max(box.y1, ys[i]);
  }
  return box;
}

DeviceBox deviceClip(cairo_t* cr) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  DeviceBox box{};
  cairo_clip_extents(cr, &box.x0, &box.y0, &box.x1, &box.y1);
  cairo_restore(cr);
  return box;
}

}  // namespace

void paintShadow(cairo_t* cr, const Shadow& shadow, double opacity, const Rect& area,
                 const std::function<void(cairo_t*)>& drawCaster) {
  const double alpha = std::clamp(opacity, 0.0, 1.0) * shadow.color.a;
  if (alpha <= 0 || area.isEmpty()) return;
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  const double deviceScale = std::sqrt(std::abs(matrix.xx * matrix.yy - matrix.xy * matrix.yx));
  const double sigma = std::max(0.0, shadow.radius) * deviceScale;
  const double pad = std::ceil(3 * sigma) + 1;

  const Rect cast = area.standardized().offsetBy(shadow.offset.width, shadow.offset.height);
  const DeviceBox shape = deviceBoxOf(cr, cast);
  const DeviceBox clip = deviceClip(cr);
  const int x0 = static_cast<int>(std::floor(std::max(shape.x0 - pad, clip.x0 - pad)));
  const int y0 = static_cast<int>(std::floor(std::max(shape.y0 - pad, clip.y0 - pad)));
  const int x1 = static_cast<int>(std::ceil(std::min(shape.x1 + pad, clip.x1 + pad)));
  const int y1 = static_cast<int>(std::ceil(std::min(shape.y1 + pad, clip.y1 + pad)));
  if (x1 <= x0 || y1 <= y0) return;

  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, x1 - x0, y1 - y0);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return;
  }
  cairo_t* mc = cairo_create(mask);
  cairo_matrix_t shifted = matrix;
  shifted.x0 -= x0;
  shifted.y0 -= y0;
  cairo_set_matrix(mc, &shifted);
  cairo_translate(mc, shadow.offset.width, shadow.offset.height);
  drawCaster(mc);
  cairo_destroy(mc);

  cairo_surface_flush(mask);
  blurAlpha(cairo_image_surface_get_data(mask), x1 - x0, y1 - y0,
            cairo_image_surface_get_stride(mask), sigma);
  cairo_surface_mark_dirty(mask);

  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_rgba(cr, shadow.color.r, shadow.color.g, shadow.color.b, alpha);
  cairo_mask_surface(cr, mask, x0, y0);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

void paintShapeShadow(cairo_t* cr, const Shadow& shadow, double opacity, const RoundedRect& shape) {
  paintShadow(cr, shadow, opacity, shape.rect, [&](cairo_t* mc) {
    addRoundedRectPath(mc, shape);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    cairo_fill(mc);
  });
}

}  // namespace platform
