#include "platform/render/internal/BackdropBlur.h"

#include "platform/render/PixelBlur.h"
#include "platform/render/internal/CairoPaths.h"
#include "platform/render/internal/EffectCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace platform {
namespace {

// Device pixels of a region to blur: the area's box cut to the clip (where
// the blur is written) and that box padded by the blur's reach (what it
// reads), rounded out to whole blocks of the shrink factor.
struct Region {
  int x0, y0, x1, y1;    // written
  int px0, py0, pw, ph;  // read
};

// The blur works on a copy shrunk by this factor and is stretched back:
// a blur this wide hides the lost detail, and the work drops by its
// square. What stays is a blur of about 4 pixels on the small copy.
int shrinkFactor(double sigma) {
  return std::clamp(static_cast<int>(sigma / 4), 1, 16);
}

// `clip`: the device box the blur is written in.
bool regionOf(cairo_t* cr, const Rect& area, double sigma, int factor, const DeviceBox& clip,
              Region& out) {
  const DeviceBox box = deviceBoxOf(cr, area);
  const double x0 = std::floor(std::max(box.x0, clip.x0)),
               y0 = std::floor(std::max(box.y0, clip.y0));
  const double x1 = std::ceil(std::min(box.x1, clip.x1)), y1 = std::ceil(std::min(box.y1, clip.y1));
  if (!(x1 > x0 && y1 > y0) || (x1 - x0) * (y1 - y0) > 64.0 * 1024 * 1024) return false;
  out.x0 = static_cast<int>(x0);
  out.y0 = static_cast<int>(y0);
  out.x1 = static_cast<int>(x1);
  out.y1 = static_cast<int>(y1);
  const int pad = static_cast<int>(std::ceil(3 * sigma)) + factor;
  out.px0 = out.x0 - pad;
  out.py0 = out.y0 - pad;
  auto roundUp = [&](int n) { return (n + factor - 1) / factor * factor; };
  out.pw = roundUp(out.x1 - out.x0 + 2 * pad);
  out.ph = roundUp(out.y1 - out.y0 + 2 * pad);
  return true;
}

cairo_surface_t* newImage(int width, int height) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) return image;
  cairo_surface_destroy(image);
  return nullptr;
}

// A layer's pixels, where device point (x, y) is pixel (x + dx, y + dy).
struct LayerPixels {
  PixelSource pixels;
  int dx = 0, dy = 0;
};

// The renderer draws into 32-bit images (its own, the shell's and their
// groups); a layer of another kind is left unblurred (the view's tint
// still dims it).
bool readLayer(cairo_surface_t* layer, LayerPixels& out) {
  if (cairo_surface_get_type(layer) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(layer) != CAIRO_FORMAT_ARGB32)
    return false;
  double sx = 1, sy = 1, ox = 0, oy = 0;
  cairo_surface_get_device_scale(layer, &sx, &sy);
  cairo_surface_get_device_offset(layer, &ox, &oy);
  if (sx != 1 || sy != 1 || ox != std::floor(ox) || oy != std::floor(oy)) return false;
  cairo_surface_flush(layer);
  out.pixels = {cairo_image_surface_get_data(layer), cairo_image_surface_get_stride(layer),
                cairo_image_surface_get_width(layer), cairo_image_surface_get_height(layer)};
  out.dx = static_cast<int>(ox);
  out.dy = static_cast<int>(oy);
  return out.pixels.data && out.pixels.width > 0 && out.pixels.height > 0;
}

// A region of one colour blurs to itself (an empty group, a flat cover).
bool isUniform(const LayerPixels& layer, const Region& r) {
  const PixelSource& p = layer.pixels;
  const int x0 = std::clamp(r.px0 + layer.dx, 0, p.width - 1);
  const int x1 = std::clamp(r.px0 + r.pw + layer.dx, x0 + 1, p.width);
  const int y0 = std::clamp(r.py0 + layer.dy, 0, p.height - 1);
  const int y1 = std::clamp(r.py0 + r.ph + layer.dy, y0 + 1, p.height);
  const auto row = [&](int y) {
    return reinterpret_cast<const std::uint32_t*>(p.data + std::ptrdiff_t(y) * p.stride);
  };
  const std::uint32_t first = row(y0)[x0];
  for (int y = y0; y < y1; ++y) {
    if (!std::all_of(row(y) + x0, row(y) + x1, [&](std::uint32_t w) { return w == first; }))
      return false;
  }
  return true;
}

// The layer's pixels of the read region (cut to the layer) laid over
// `beneath`'s, in a new image that `out` reads; nullptr when `beneath` is
// not a 32-bit image of the layer's size.
cairo_surface_t* laidOver(const LayerPixels& layer, const Region& r, cairo_surface_t* beneath,
                          LayerPixels& out) {
  LayerPixels under;
  if (!readLayer(beneath, under) || under.dx != 0 || under.dy != 0 ||
      under.pixels.width != layer.pixels.width || under.pixels.height != layer.pixels.height)
    return nullptr;
  const PixelSource& p = layer.pixels;
  const int x0 = std::clamp(r.px0 + layer.dx, 0, p.width - 1);
  const int x1 = std::clamp(r.px0 + r.pw + layer.dx, x0 + 1, p.width);
  const int y0 = std::clamp(r.py0 + layer.dy, 0, p.height - 1);
  const int y1 = std::clamp(r.py0 + r.ph + layer.dy, y0 + 1, p.height);
  cairo_surface_t* image = newImage(x1 - x0, y1 - y0);
  if (!image) return nullptr;
  cairo_t* c = cairo_create(image);
  cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(c, beneath, -x0, -y0);
  cairo_paint(c);
  cairo_surface_t* own = cairo_image_surface_create_for_data(
      const_cast<std::uint8_t*>(p.data), CAIRO_FORMAT_ARGB32, p.width, p.height, p.stride);
  cairo_set_operator(c, CAIRO_OPERATOR_OVER);
  cairo_set_source_surface(c, own, -x0, -y0);
  cairo_paint(c);
  cairo_destroy(c);
  cairo_surface_destroy(own);
  cairo_surface_flush(image);
  out.pixels = {cairo_image_surface_get_data(image), cairo_image_surface_get_stride(image), x1 - x0,
                y1 - y0};
  out.dx = layer.dx - x0;
  out.dy = layer.dy - y0;
  return image;
}

// The read region shrunk by `factor` and blurred.
cairo_surface_t* shrunkBlur(const LayerPixels& layer, const Region& r, int factor, double sigma) {
  const int w = r.pw / factor;
  const int h = r.ph / factor;
  cairo_surface_t* small = newImage(w, h);
  if (!small) return nullptr;
  std::uint8_t* data = cairo_image_surface_get_data(small);
  const int stride = cairo_image_surface_get_stride(small);
  shrinkPixels(layer.pixels, r.px0 + layer.dx, r.py0 + layer.dy, factor, data, stride, w, h);
  blurPixels(data, w, h, stride, sigma / factor);
  cairo_surface_mark_dirty(small);
  return small;
}

// The small blur stretched back with bilinear filtering over the written
// region: the pixels the layer gets under the area.
cairo_surface_t* stretched(cairo_surface_t* blurred, const Region& r, int factor) {
  cairo_surface_t* image = newImage(r.x1 - r.x0, r.y1 - r.y0);
  if (!image) return nullptr;
  cairo_t* c = cairo_create(image);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(blurred);
  cairo_matrix_t toSmall;
  cairo_matrix_init_scale(&toSmall, 1.0 / factor, 1.0 / factor);
  cairo_matrix_translate(&toSmall, r.x0 - r.px0, r.y0 - r.py0);
  cairo_pattern_set_matrix(pattern, &toSmall);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_set_source(c, pattern);
  cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
  cairo_paint(c);
  cairo_pattern_destroy(pattern);
  cairo_destroy(c);
  cairo_surface_flush(image);
  return image;
}

// Replaces the layer's pixels under the area (cut to the written region
// and to `clip`) by `pixels`, which cover the written region.
void writeBack(cairo_t* cr, const RoundedRect& area, cairo_surface_t* layer, const Region& r,
               cairo_surface_t* pixels, const DeviceBox& clip) {
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  cairo_t* c = cairo_create(layer);
  cairo_rectangle(c, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
  cairo_clip(c);
  cairo_rectangle(c, clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0);
  cairo_clip(c);
  cairo_set_matrix(c, &matrix);
  addRoundedRectPath(c, area);
  cairo_clip(c);
  cairo_identity_matrix(c);
  cairo_set_source_surface(c, pixels, r.x0, r.y0);
  cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
  cairo_paint(c);
  cairo_destroy(c);
  cairo_surface_flush(layer);
}

// What the blur of one layer is made from: the region, and the pixels it
// reads of the layer (cut to the layer) and of what lies beneath.
struct BlurInputs {
  std::uint64_t signature = 0;
  EffectCache::PixelRows rows[2];
  size_t count = 0;
  std::span<const EffectCache::PixelRows> pixels() const { return {rows, count}; }
};

// `told`: what the layer holds, when known without reading it.
BlurInputs inputsOf(const LayerPixels& layer, const Region& r, int factor, double sigma,
                    size_t index, cairo_surface_t* beneath, const Signature* told) {
  BlurInputs inputs;
  Signature s;
  for (const int n : {r.x0, r.y0, r.x1, r.y1, r.px0, r.py0, r.pw, r.ph, factor, layer.dx, layer.dy,
                      layer.pixels.width, layer.pixels.height})
    s.add(static_cast<std::uint64_t>(static_cast<std::int64_t>(n)));
  s.add(sigma);
  s.add(static_cast<std::uint64_t>(index));
  const PixelSource& p = layer.pixels;
  const int x0 = std::clamp(r.px0 + layer.dx, 0, p.width - 1);
  const int x1 = std::clamp(r.px0 + r.pw + layer.dx, x0 + 1, p.width);
  const int y0 = std::clamp(r.py0 + layer.dy, 0, p.height - 1);
  const int y1 = std::clamp(r.py0 + r.ph + layer.dy, y0 + 1, p.height);
  const auto rowsOf = [&](const PixelSource& q) {
    return EffectCache::PixelRows{q.data + std::ptrdiff_t(y0) * q.stride + x0 * 4, q.stride,
                                  static_cast<size_t>(x1 - x0) * 4, y1 - y0};
  };
  if (told) {
    s.add(std::uint64_t{'t'});
    s.add(told->value());
  } else {
    inputs.rows[inputs.count++] = rowsOf(p);
  }
  LayerPixels under;
  if (beneath && readLayer(beneath, under)) {
    const bool sameSize = under.pixels.width == p.width && under.pixels.height == p.height;
    s.add(std::uint64_t{sameSize ? 2u : 1u});
    if (sameSize) inputs.rows[inputs.count++] = rowsOf(under.pixels);
  }
  inputs.signature = s.value();
  return inputs;
}

}  // namespace

double backdropSigma(double radius, double deviceDeterminant) {
  // Wider than this looks no different; it would only read far past the
  // screen.
  return std::min(std::max(0.0, radius) * std::sqrt(std::abs(deviceDeterminant)), 256.0);
}

double backdropReach(double sigma) {
  return std::ceil(3 * sigma) + 2 * shrinkFactor(sigma);
}

bool reuseBackdrop(cairo_t* cr, const RoundedRect& area, double radius, cairo_surface_t* layer,
                   const View& owner, std::uint64_t serial) {
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  const double sigma = backdropSigma(radius, matrix.xx * matrix.yy - matrix.xy * matrix.yx);
  if (sigma < 0.5 || area.rect.isEmpty()) return true;
  LayerPixels own;
  if (!layer || !readLayer(layer, own)) return true;
  const int factor = shrinkFactor(sigma);
  // Placed as the whole frame that made it placed it.
  const DeviceBox whole{static_cast<double>(-own.dx), static_cast<double>(-own.dy),
                        static_cast<double>(own.pixels.width - own.dx),
                        static_cast<double>(own.pixels.height - own.dy)};
  Region region{};
  if (!regionOf(cr, area.rect, sigma, factor, whole, region)) return true;
  const auto* found = EffectCache::forThisThread().kept(owner, EffectCache::Kind::Backdrop, 0);
  if (!found || found->serial != serial) return false;
  ++EffectCache::forThisThread().counts().backdropsReused;
  if (found->surface) writeBack(cr, area, layer, region, found->surface, deviceClipOf(cr));
  return true;
}

void blurBackdrop(cairo_t* cr, const RoundedRect& area, double radius,
                  std::span<cairo_surface_t* const> layers, cairo_surface_t* beneath,
                  const View* owner, std::optional<Signature>* told) {
  if (told && !*told) told = nullptr;
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  const double sigma = backdropSigma(radius, matrix.xx * matrix.yy - matrix.xy * matrix.yx);
  if (sigma < 0.5 || area.rect.isEmpty()) return;
  const int factor = shrinkFactor(sigma);
  const DeviceBox clip = deviceClipOf(cr);
  Region region{};
  if (!regionOf(cr, area.rect, sigma, factor, clip, region)) return;
  EffectCache& cache = EffectCache::forThisThread();

  for (size_t index = 0; index < layers.size(); ++index) {
    cairo_surface_t* layer = layers[index];
    if (!layer || cairo_surface_status(layer) != CAIRO_STATUS_SUCCESS) continue;
    LayerPixels own;
    if (!readLayer(layer, own)) continue;
    cairo_surface_t* under = index == 0 ? beneath : nullptr;
    std::optional<Signature>* layerTold = index == 0 ? told : nullptr;
    BlurInputs inputs;
    EffectCache::Digest digest;
    // The layer as it will be with this blur written: what it held, where
    // and how the blur goes, and what it reads beneath.
    const auto tellWritten = [&] {
      if (!layerTold) return;
      Signature& s = **layerTold;
      s.add(std::uint64_t{'b'});
      s.add(inputs.signature);
      s.add(digest.low);
      s.add(digest.high);
      for (const double v : {matrix.xx, matrix.yx, matrix.xy, matrix.yy, matrix.x0, matrix.y0,
                             area.rect.x(), area.rect.y(), area.rect.width(), area.rect.height(),
                             area.cornerRadii.width, area.cornerRadii.height})
        s.add(v);
      s.add(static_cast<std::uint64_t>(area.corners));
    };
    if (owner || layerTold) {
      inputs =
          inputsOf(own, region, factor, sigma, index, under, layerTold ? &**layerTold : nullptr);
      digest = EffectCache::digestOf(inputs.pixels());
    }
    if (owner) {
      const int slot = static_cast<int>(index);
      if (const auto* found =
              cache.find(*owner, EffectCache::Kind::Backdrop, slot, inputs.signature, digest)) {
        ++cache.counts().backdropsReused;
        if (found->surface) writeBack(cr, area, layer, region, found->surface, clip);
        tellWritten();
        continue;
      }
    }
    // The target over what lies beneath it, read from a copy.
    LayerPixels pixels = own;
    cairo_surface_t* composed = under ? laidOver(own, region, under, pixels) : nullptr;
    cairo_surface_t* result = nullptr;
    if (!isUniform(pixels, region)) {
      cairo_surface_t* blurred = shrunkBlur(pixels, region, factor, sigma);
      if (blurred) {
        result = stretched(blurred, region, factor);
        cairo_surface_destroy(blurred);
      }
      if (!result) {
        if (composed) cairo_surface_destroy(composed);
        if (told) told->reset();
        return;
      }
    }
    if (composed) cairo_surface_destroy(composed);
    if (owner) {
      ++cache.counts().backdropsMade;
      cache.keep(*owner, EffectCache::Kind::Backdrop, static_cast<int>(index), inputs.signature,
                 digest, result ? cairo_surface_reference(result) : nullptr);
    }
    if (result) {
      writeBack(cr, area, layer, region, result, clip);
      cairo_surface_destroy(result);
    }
    tellWritten();
  }
}

}  // namespace platform
