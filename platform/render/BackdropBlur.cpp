#include "platform/render/internal/BackdropBlur.h"

#include "platform/render/PixelBlur.h"
#include "platform/render/internal/CairoPaths.h"
#include "platform/render/internal/EffectCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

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
// square. What stays is a blur of about 3 pixels on the small copy (a
// cover's blur of 40 pixels works on a copy 13 times smaller each way).
int shrinkFactor(double sigma) {
  return std::clamp(static_cast<int>(sigma / 3), 1, 16);
}

// `box`: the area's device box; `clip`: the device box the blur is
// written in.
bool regionOf(const DeviceBox& box, double sigma, int factor, const DeviceBox& clip, Region& out) {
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
// The pixels the region reads of the layer, cut to the layer (never empty).
struct ReadBox {
  int x0, y0, x1, y1;
};
ReadBox readBoxOf(const LayerPixels& layer, const Region& r) {
  const PixelSource& p = layer.pixels;
  const int x0 = std::clamp(r.px0 + layer.dx, 0, p.width - 1);
  const int y0 = std::clamp(r.py0 + layer.dy, 0, p.height - 1);
  return {x0, y0, std::clamp(r.px0 + r.pw + layer.dx, x0 + 1, p.width),
          std::clamp(r.py0 + r.ph + layer.dy, y0 + 1, p.height)};
}

// The one colour of every pixel the region reads of the layer, if it is
// of one colour there.
std::optional<std::uint32_t> uniformColour(const LayerPixels& layer, const Region& r) {
  const PixelSource& p = layer.pixels;
  const ReadBox box = readBoxOf(layer, r);
  const auto row = [&](int y) {
    return reinterpret_cast<const std::uint32_t*>(p.data + std::ptrdiff_t(y) * p.stride);
  };
  // A row is of one colour when it equals itself moved by a pixel, and the
  // others when they equal it: memcmp reads a full-screen layer several
  // times faster than a loop that compares pixel by pixel.
  const std::uint32_t* top = row(box.y0) + box.x0;
  const size_t bytes = static_cast<size_t>(box.x1 - box.x0) * sizeof(std::uint32_t);
  if (std::memcmp(top, top + 1, bytes - sizeof(std::uint32_t)) != 0) return std::nullopt;
  for (int y = box.y0 + 1; y < box.y1; ++y) {
    if (std::memcmp(row(y) + box.x0, top, bytes) != 0) return std::nullopt;
  }
  return *top;
}

// The layer's pixels of the read region (cut to the layer) laid over
// `beneath`'s (a 32-bit image of the layer's size), in a new image that
// `out` reads.
cairo_surface_t* laidOver(const LayerPixels& layer, const Region& r, cairo_surface_t* beneath,
                          LayerPixels& out) {
  const PixelSource& p = layer.pixels;
  const auto [x0, y0, x1, y1] = readBoxOf(layer, r);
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

// The small blur of region `r` stretched back over the written region and
// put in place of the layer's pixels under the area (cut to `clip`). A
// pixel's value depends on its place alone (stretchPixels), so a part
// written by itself matches the same part of a whole frame. An area that is
// a rectangle on whole device pixels, under a clip on whole pixels, is
// written straight into the layer; any other shape goes through a copy of
// the box and cairo's clip of the area (its edges antialiased).
void writeBlur(cairo_t* cr, const RoundedRect& area, cairo_surface_t* layer, const LayerPixels& own,
               const Region& r, int factor, cairo_surface_t* small, const DeviceBox& clip) {
  if (cairo_image_surface_get_format(small) != CAIRO_FORMAT_ARGB32) return;
  cairo_surface_flush(small);
  const PixelSource blurred{
      cairo_image_surface_get_data(small), cairo_image_surface_get_stride(small),
      cairo_image_surface_get_width(small), cairo_image_surface_get_height(small)};
  // The written region cut to the clip, and to the layer.
  const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-9; };
  const auto cut = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
  int x0 = std::max({r.x0, cut(std::floor(clip.x0)), -own.dx});
  int y0 = std::max({r.y0, cut(std::floor(clip.y0)), -own.dy});
  int x1 = std::min({r.x1, cut(std::ceil(clip.x1)), own.pixels.width - own.dx});
  int y1 = std::min({r.y1, cut(std::ceil(clip.y1)), own.pixels.height - own.dy});
  if (x1 <= x0 || y1 <= y0) return;

  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  const Rect rect = area.rect.standardized();
  const bool square = area.corners == RectCorner::None ||
                      std::min(area.cornerRadii.width, rect.width() / 2) <= 0 ||
                      std::min(area.cornerRadii.height, rect.height() / 2) <= 0;
  const DeviceBox box = deviceBoxOf(cr, area.rect);
  if (square && matrix.xy == 0 && matrix.yx == 0 && whole(box.x0) && whole(box.y0) &&
      whole(box.x1) && whole(box.y1) && whole(clip.x0) && whole(clip.y0) && whole(clip.x1) &&
      whole(clip.y1)) {
    x0 = std::max(x0, cut(std::round(box.x0)));
    y0 = std::max(y0, cut(std::round(box.y0)));
    x1 = std::min(x1, cut(std::round(box.x1)));
    y1 = std::min(y1, cut(std::round(box.y1)));
    if (x1 <= x0 || y1 <= y0) return;
    std::uint8_t* data = cairo_image_surface_get_data(layer);
    const int stride = cairo_image_surface_get_stride(layer);
    stretchPixels(blurred, factor, x0 - r.px0, y0 - r.py0,
                  data + std::ptrdiff_t(y0 + own.dy) * stride + std::ptrdiff_t(x0 + own.dx) * 4,
                  stride, x1 - x0, y1 - y0);
    cairo_surface_mark_dirty(layer);
    return;
  }
  cairo_surface_t* pixels = newImage(x1 - x0, y1 - y0);
  if (!pixels) return;
  stretchPixels(blurred, factor, x0 - r.px0, y0 - r.py0, cairo_image_surface_get_data(pixels),
                cairo_image_surface_get_stride(pixels), x1 - x0, y1 - y0);
  cairo_surface_mark_dirty(pixels);
  cairo_t* c = cairo_create(layer);
  cairo_rectangle(c, x0, y0, x1 - x0, y1 - y0);
  cairo_clip(c);
  cairo_rectangle(c, clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0);
  cairo_clip(c);
  cairo_set_matrix(c, &matrix);
  addRoundedRectPath(c, area);
  cairo_clip(c);
  cairo_identity_matrix(c);
  cairo_set_source_surface(c, pixels, x0, y0);
  cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
  cairo_paint(c);
  cairo_destroy(c);
  cairo_surface_destroy(pixels);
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

// `told`: what the layer holds, when known without reading it;
// `beneathDigest`: the digest of all of `beneath`, when already taken.
BlurInputs inputsOf(const LayerPixels& layer, const Region& r, int factor, double sigma,
                    size_t index, cairo_surface_t* beneath, const Signature* told,
                    const EffectCache::Digest* beneathDigest) {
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
    if (sameSize && beneathDigest) {
      s.add(std::uint64_t{'d'});
      s.add(beneathDigest->low);
      s.add(beneathDigest->high);
      s.add(static_cast<std::uint64_t>(beneathDigest->bytes));
    } else if (sameSize) {
      inputs.rows[inputs.count++] = rowsOf(under.pixels);
    }
  }
  inputs.signature = s.value();
  return inputs;
}

// `over` (premultiplied) laid over every pixel of `image`, channel by
// channel as cairo lays a colour over: c + d * (255 - alpha) / 255.
void layOver(std::uint32_t over, cairo_surface_t* image) {
  cairo_surface_flush(image);
  std::uint8_t* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const std::uint32_t left = 255 - (over >> 24);
  const auto times = [&](std::uint32_t d) {
    const std::uint32_t t = d * left + 128;
    return (t + (t >> 8)) >> 8;
  };
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
    for (int x = 0; x < width; ++x) {
      std::uint32_t out = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t c = ((over >> shift) & 0xFFu) + times((row[x] >> shift) & 0xFFu);
        out |= std::min<std::uint32_t>(c, 255) << shift;
      }
      row[x] = out;
    }
  }
  cairo_surface_mark_dirty(image);
}

// What a blur of the pictures beneath alone reads of them, for finding it
// when made ahead: its region and shrink, and where the layer lies on them.
std::uint64_t readsOf(const Region& r, int factor, double sigma, int dx, int dy, int width,
                      int height) {
  Signature s;
  for (const int n : {r.px0, r.py0, r.pw, r.ph, factor, dx, dy, width, height})
    s.add(static_cast<std::uint64_t>(static_cast<std::int64_t>(n)));
  s.add(sigma);
  return s.value();
}

// The blur of region `r` of the layer, over `under` when given (the
// target over what lies beneath it): the small picture writeBlur
// stretches. Null with `flat` set when what it reads is of one colour (it
// blurs to itself: nothing to write); null alone when it could not be made.
// `underDigest`, when given, is the digest of all of `under`: a blur of it
// made ahead is taken instead of made again.
cairo_surface_t* smallBlur(const LayerPixels& own, const Region& r, int factor, double sigma,
                           cairo_surface_t* under, const EffectCache::Digest* underDigest,
                           bool& flat) {
  flat = false;
  LayerPixels beneath;
  if (under &&
      (!readLayer(under, beneath) || beneath.dx != 0 || beneath.dy != 0 ||
       beneath.pixels.width != own.pixels.width || beneath.pixels.height != own.pixels.height))
    under = nullptr;
  const auto colour = uniformColour(own, r);
  if (!under) {
    if (colour) {
      flat = true;
      return nullptr;
    }
    return shrunkBlur(own, r, factor, sigma);
  }
  // A layer of one colour there (a cover's dimming, nothing yet): what
  // lies beneath, shrunk and blurred, with that colour laid over it, as
  // the layer laid over it would blur.
  beneath.dx = own.dx;
  beneath.dy = own.dy;
  if (colour) {
    const std::uint32_t word = *colour;
    if (word >> 24 == 255 || uniformColour(beneath, r)) {
      flat = true;
      return nullptr;
    }
    cairo_surface_t* small = underDigest
                                 ? EffectCache::forThisThread().takeAhead(
                                       *underDigest, readsOf(r, factor, sigma, own.dx, own.dy,
                                                             own.pixels.width, own.pixels.height))
                                 : nullptr;
    if (!small) small = shrunkBlur(beneath, r, factor, sigma);
    if (small && word != 0) layOver(word, small);
    return small;
  }
  LayerPixels pixels;
  cairo_surface_t* composed = laidOver(own, r, under, pixels);
  if (!composed) return nullptr;
  cairo_surface_t* small = nullptr;
  if (uniformColour(pixels, r)) {
    flat = true;
  } else {
    small = shrunkBlur(pixels, r, factor, sigma);
  }
  cairo_surface_destroy(composed);
  return small;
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

std::optional<BeneathBlur> beneathBlurOf(const cairo_matrix_t& m, const Rect& area, double radius,
                                         int width, int height) {
  const double sigma = backdropSigma(radius, m.xx * m.yy - m.xy * m.yx);
  if (sigma < 0.5 || area.isEmpty()) return std::nullopt;
  const int factor = shrinkFactor(sigma);
  Region region{};
  if (!regionOf(deviceBoxOf(m, area), sigma, factor, DeviceBox{0, 0, double(width), double(height)},
                region))
    return std::nullopt;
  return BeneathBlur{readsOf(region, factor, sigma, 0, 0, width, height),
                     region.px0,
                     region.py0,
                     region.pw,
                     region.ph,
                     factor,
                     sigma};
}

cairo_surface_t* makeBeneathBlur(const PixelSource& beneath, const BeneathBlur& blur) {
  Region region{};
  region.px0 = blur.px0;
  region.py0 = blur.py0;
  region.pw = blur.pw;
  region.ph = blur.ph;
  return shrunkBlur(LayerPixels{beneath, 0, 0}, region, blur.factor, blur.sigma);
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
  if (!regionOf(deviceBoxOf(cr, area.rect), sigma, factor, whole, region)) return true;
  const auto* found = EffectCache::forThisThread().kept(owner, EffectCache::Kind::Backdrop, 0);
  if (!found || found->serial != serial) return false;
  ++EffectCache::forThisThread().counts().backdropsReused;
  if (found->surface)
    writeBlur(cr, area, layer, own, region, factor, found->surface, deviceClipOf(cr));
  return true;
}

void blurBackdrop(cairo_t* cr, const RoundedRect& area, double radius,
                  std::span<cairo_surface_t* const> layers, cairo_surface_t* beneath,
                  const View* owner, std::optional<Signature>* told,
                  const EffectCache::Digest* beneathDigest) {
  if (told && !*told) told = nullptr;
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  const double sigma = backdropSigma(radius, matrix.xx * matrix.yy - matrix.xy * matrix.yx);
  if (sigma < 0.5 || area.rect.isEmpty()) return;
  const int factor = shrinkFactor(sigma);
  const DeviceBox clip = deviceClipOf(cr);
  Region region{};
  if (!regionOf(deviceBoxOf(cr, area.rect), sigma, factor, clip, region)) return;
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
      inputs = inputsOf(own, region, factor, sigma, index, under,
                        layerTold ? &**layerTold : nullptr, under ? beneathDigest : nullptr);
      digest = EffectCache::digestOf(inputs.pixels());
    }
    if (owner) {
      const int slot = static_cast<int>(index);
      if (const auto* found =
              cache.find(*owner, EffectCache::Kind::Backdrop, slot, inputs.signature, digest)) {
        ++cache.counts().backdropsReused;
        if (found->surface) writeBlur(cr, area, layer, own, region, factor, found->surface, clip);
        tellWritten();
        continue;
      }
    }
    bool flat = false;
    cairo_surface_t* result =
        smallBlur(own, region, factor, sigma, under, under ? beneathDigest : nullptr, flat);
    if (!result && !flat) {
      if (told) told->reset();
      return;
    }
    if (owner) {
      ++cache.counts().backdropsMade;
      cache.keep(*owner, EffectCache::Kind::Backdrop, static_cast<int>(index), inputs.signature,
                 digest, result ? cairo_surface_reference(result) : nullptr);
    }
    if (result) {
      writeBlur(cr, area, layer, own, region, factor, result, clip);
      cairo_surface_destroy(result);
    }
    tellWritten();
  }
}

}  // namespace platform
