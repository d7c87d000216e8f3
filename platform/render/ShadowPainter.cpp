#include "platform/render/internal/ShadowPainter.h"

#include "platform/render/AlphaBlur.h"
#include "platform/render/internal/CairoPaths.h"
#include "platform/render/internal/EffectCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace platform {
namespace {

// The blurred mask of a shadow over device pixels (x0, y0) to (x1, y1):
// kept for `owner` under a signature of what it is made from, made again
// when that changed. `shape`, when given, is a signature of everything the
// caster draws (a shape and the matrix it is drawn with); otherwise the
// caster is drawn and its pixels are compared. Null when no mask can be
// made.
cairo_surface_t* blurredMask(const cairo_matrix_t& shifted, const Shadow& shadow, double sigma,
                             int width, int height, const std::optional<std::uint64_t>& shape,
                             const std::function<void(cairo_t*)>& drawCaster,
                             const ShadowOwner& owner, bool& owned) {
  EffectCache& cache = EffectCache::forThisThread();
  Signature signature;
  signature.add(sigma);
  signature.add(static_cast<std::uint64_t>(width) << 32 | static_cast<std::uint32_t>(height));
  // The caster as drawn (content shadows): its digest, compared with the
  // kept one.
  EffectCache::Digest drawn;
  const auto found = [&]() -> cairo_surface_t* {
    if (!owner.view) return nullptr;
    const auto* kept =
        cache.find(*owner.view, EffectCache::Kind::Shadow, owner.slot, signature.value(), drawn);
    if (!kept || !kept->surface) return nullptr;
    ++cache.counts().shadowsReused;
    owned = false;
    return kept->surface;
  };
  if (shape) {
    signature.add(*shape);
    if (cairo_surface_t* kept = found()) return kept;
  }

  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return nullptr;
  }
  cairo_t* mc = cairo_create(mask);
  cairo_set_matrix(mc, &shifted);
  cairo_translate(mc, shadow.offset.width, shadow.offset.height);
  drawCaster(mc);
  cairo_destroy(mc);
  cairo_surface_flush(mask);

  if (!shape && owner.view) {
    const EffectCache::PixelRows rows{cairo_image_surface_get_data(mask),
                                      cairo_image_surface_get_stride(mask),
                                      static_cast<size_t>(width), height};
    drawn = EffectCache::digestOf({&rows, 1});
    if (cairo_surface_t* kept = found()) {
      cairo_surface_destroy(mask);
      return kept;
    }
  }
  blurAlpha(cairo_image_surface_get_data(mask), width, height, cairo_image_surface_get_stride(mask),
            sigma);
  cairo_surface_mark_dirty(mask);
  if (!owner.view) {
    owned = true;
    return mask;
  }
  ++cache.counts().shadowsMade;
  cache.keep(*owner.view, EffectCache::Kind::Shadow, owner.slot, signature.value(), drawn, mask);
  owned = false;
  return mask;
}

void paint(cairo_t* cr, const Shadow& shadow, double opacity, const Rect& area,
           const std::optional<std::uint64_t>& shape,
           const std::function<void(cairo_t*)>& drawCaster, const ShadowOwner& owner) {
  const double alpha = std::clamp(opacity, 0.0, 1.0) * shadow.color.a;
  if (alpha <= 0 || area.isEmpty()) return;
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  const double deviceScale = std::sqrt(std::abs(matrix.xx * matrix.yy - matrix.xy * matrix.yx));
  const double sigma = std::max(0.0, shadow.radius) * deviceScale;
  const double pad = std::ceil(3 * sigma) + 1;

  const Rect cast = area.standardized().offsetBy(shadow.offset.width, shadow.offset.height);
  const DeviceBox box = deviceBoxOf(cr, cast);
  const DeviceBox clip = deviceClipOf(cr);
  const int x0 = static_cast<int>(std::floor(std::max(box.x0 - pad, clip.x0 - pad)));
  const int y0 = static_cast<int>(std::floor(std::max(box.y0 - pad, clip.y0 - pad)));
  const int x1 = static_cast<int>(std::ceil(std::min(box.x1 + pad, clip.x1 + pad)));
  const int y1 = static_cast<int>(std::ceil(std::min(box.y1 + pad, clip.y1 + pad)));
  if (x1 <= x0 || y1 <= y0) return;

  // The caster as drawn into the mask: only where it falls within a
  // pixel counts, so a shadow moved by whole pixels keeps its mask.
  cairo_matrix_t shifted = matrix;
  shifted.x0 -= x0;
  shifted.y0 -= y0;
  std::optional<std::uint64_t> shapeSignature;
  if (shape) {
    Signature s;
    s.add(*shape);
    for (const double v : {shifted.xx, shifted.yx, shifted.xy, shifted.yy, shifted.x0, shifted.y0,
                           shadow.offset.width, shadow.offset.height})
      s.add(v);
    shapeSignature = s.value();
  }
  bool owned = false;
  cairo_surface_t* mask = blurredMask(shifted, shadow, sigma, x1 - x0, y1 - y0, shapeSignature,
                                      drawCaster, owner, owned);
  if (!mask) return;

  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_rgba(cr, shadow.color.r, shadow.color.g, shadow.color.b, alpha);
  cairo_mask_surface(cr, mask, x0, y0);
  cairo_restore(cr);
  if (owned) cairo_surface_destroy(mask);
}

}  // namespace

void paintShadow(cairo_t* cr, const Shadow& shadow, double opacity, const Rect& area,
                 const std::function<void(cairo_t*)>& drawCaster, const ShadowOwner& owner) {
  paint(cr, shadow, opacity, area, std::nullopt, drawCaster, owner);
}

void paintShapeShadow(cairo_t* cr, const Shadow& shadow, double opacity, const RoundedRect& shape,
                      const ShadowOwner& owner) {
  Signature s;
  for (const double v : {shape.rect.x(), shape.rect.y(), shape.rect.width(), shape.rect.height(),
                         shape.cornerRadii.width, shape.cornerRadii.height})
    s.add(v);
  s.add(static_cast<std::uint64_t>(shape.corners));
  paint(
      cr, shadow, opacity, shape.rect, s.value(),
      [&](cairo_t* mc) {
        addRoundedRectPath(mc, shape);
        cairo_set_source_rgba(mc, 0, 0, 0, 1);
        cairo_fill(mc);
      },
      owner);
}

}  // namespace platform
