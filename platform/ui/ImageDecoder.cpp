#include "platform/ui/ImageDecoder.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/ui/GifStructure.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

namespace platform {
namespace {

// Far more frames than any product animation; bounds the memory a hostile
// file can take.
constexpr size_t kMaxFrames = 600;
// Files that ask for almost no delay play at 10 frames a second, as the
// phone's image decoder does.
constexpr int kShortestDelayMs = 11;
constexpr double kDefaultDelay = 0.1;

std::atomic<int> decodesOnMain{0};
std::atomic<int> decodesElsewhere{0};
std::atomic<int> encodesOnMain{0};
std::atomic<int> encodesElsewhere{0};

void count(std::atomic<int>& onMain, std::atomic<int>& elsewhere) {
  (isMainThread() ? onMain : elsewhere).fetch_add(1, std::memory_order_relaxed);
}

// What a loader declared before it decoded anything.
struct DeclaredSize {
  std::int64_t maxPixels = 0;
  Size fit;
  int width = 0;
  int height = 0;
  bool refused = false;
};

// How much a picture of width x height shrinks to cover `fit` (1: not at all).
double shrinkToCover(int width, int height, Size fit) {
  const double sx = fit.width > 0 ? fit.width / width : 0;
  const double sy = fit.height > 0 ? fit.height / height : 0;
  const double cover = std::max(sx, sy);
  return cover > 0 && cover < 1 ? cover : 1;
}

bool exceeds(std::int64_t width, std::int64_t height, std::int64_t maxPixels) {
  return width * height > maxPixels;
}

// The loader's "size-prepared" signal: the format's header is read, no pixel
// buffer exists yet. A size of 0 x 0 tells the loader to stop there.
void checkDeclaredSize(GdkPixbufLoader* loader, int width, int height, gpointer data) {
  auto* declared = static_cast<DeclaredSize*>(data);
  declared->width = width;
  declared->height = height;
  if (exceeds(width, height, declared->maxPixels)) {
    declared->refused = true;
    gdk_pixbuf_loader_set_size(loader, 0, 0);
    return;
  }
  if (const double shrink = shrinkToCover(width, height, declared->fit); shrink < 1) {
    gdk_pixbuf_loader_set_size(loader, std::max(1, static_cast<int>(std::lround(width * shrink))),
                               std::max(1, static_cast<int>(std::lround(height * shrink))));
  }
}

Unexpected<Error> tooLarge(std::int64_t width, std::int64_t height, std::int64_t maxPixels) {
  return unexpected(kImageTooLarge, "image of " + std::to_string(width) + " x " +
                                        std::to_string(height) + " pixels exceeds the limit of " +
                                        std::to_string(maxPixels) + " pixels");
}

struct Unref {
  void operator()(void* object) const {
    if (object) g_object_unref(object);
  }
};
template <class T>
using Owned = std::unique_ptr<T, Unref>;

ImagePixels toPixels(GdkPixbuf* pixbuf) {
  ImagePixels out;
  if (!pixbuf || gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
      gdk_pixbuf_get_bits_per_sample(pixbuf) != 8) {
    return out;
  }
  out.width = gdk_pixbuf_get_width(pixbuf);
  out.height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guint8* data = gdk_pixbuf_read_pixels(pixbuf);
  out.argb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    const guint8* row = data + static_cast<ptrdiff_t>(y) * stride;
    for (int x = 0; x < out.width; ++x) {
      const guint8* p = row + static_cast<ptrdiff_t>(x) * channels;
      const uint32_t a = alpha ? p[3] : 255;
      const auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
      out.argb[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
          (a << 24) | (premultiply(p[0]) << 16) | (premultiply(p[1]) << 8) | premultiply(p[2]);
    }
  }
  return out;
}

DecodedImage framesOf(GdkPixbufAnimation* animation, size_t frameCount) {
  DecodedImage out;
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GTimeVal time{0, 0};
  Owned<GdkPixbufAnimationIter> iter(gdk_pixbuf_animation_get_iter(animation, &time));
  for (size_t i = 0; i < frameCount && i < kMaxFrames; ++i) {
    out.frames.push_back(toPixels(gdk_pixbuf_animation_iter_get_pixbuf(iter.get())));
    const int delay = gdk_pixbuf_animation_iter_get_delay_time(iter.get());
    out.frameDurations.push_back(delay >= kShortestDelayMs ? delay / 1000.0 : kDefaultDelay);
    if (delay < 0) break;  // the last frame stays
    g_time_val_add(&time, static_cast<glong>(std::max(delay, 1)) * 1000);
    gdk_pixbuf_animation_iter_advance(iter.get(), &time);
  }
  G_GNUC_END_IGNORE_DEPRECATIONS
  return out;
}

}  // namespace

std::int64_t maxImagePixels() {
  const auto setting = Settings::shared().integer(settings_keys::MaxImagePixels);
  return setting && *setting > 0 ? *setting : kDefaultMaxImagePixels;
}

Expected<DecodedImage> decodeImage(std::string_view bytes) {
  return decodeImage(bytes, maxImagePixels());
}

Expected<DecodedImage> decodeImage(std::string_view bytes, std::int64_t maxPixels) {
  return decodeImage(bytes, maxPixels, Size());
}

Expected<DecodedImage> decodeImage(std::string_view bytes, std::int64_t maxPixels, Size fit) {
  count(decodesOnMain, decodesElsewhere);
  if (bytes.empty()) return unexpected(kImageNotAnImage, "no image data");
  Owned<GdkPixbufLoader> loader(gdk_pixbuf_loader_new());
  DeclaredSize declared{.maxPixels = maxPixels, .fit = fit};
  g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(checkDeclaredSize), &declared);
  GError* error = nullptr;
  const bool written = gdk_pixbuf_loader_write(
      loader.get(), reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), &error);
  if (declared.refused) {
    g_clear_error(&error);
    gdk_pixbuf_loader_close(loader.get(), nullptr);
    return tooLarge(declared.width, declared.height, maxPixels);
  }
  if (!written) {
    std::string message = error ? error->message : "unreadable image data";
    g_clear_error(&error);
    gdk_pixbuf_loader_close(loader.get(), nullptr);
    return unexpected(kImageNotAnImage, message);
  }
  const bool closed = gdk_pixbuf_loader_close(loader.get(), &error);
  if (declared.refused) {
    g_clear_error(&error);
    return tooLarge(declared.width, declared.height, maxPixels);
  }
  if (!closed) {
    std::string message = error ? error->message : "damaged image data";
    g_clear_error(&error);
    // A truncated file may still have given a picture; keep it.
    if (!gdk_pixbuf_loader_get_pixbuf(loader.get())) return unexpected(kImageDamaged, message);
  }

  // A format whose loader announces no size is checked once decoded.
  if (GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
      pixbuf && exceeds(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf), maxPixels)) {
    return tooLarge(gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf), maxPixels);
  }

  GdkPixbufAnimation* animation = gdk_pixbuf_loader_get_animation(loader.get());
  if (animation && !gdk_pixbuf_animation_is_static_image(animation)) {
    if (const auto gif = readGifStructure(bytes); gif && gif->frameCount > 1) {
      DecodedImage decoded = framesOf(animation, gif->frameCount);
      decoded.loopCount = static_cast<int>(gif->loopCount);
      if (!decoded.frames.empty() && !decoded.frames.front().empty()) return decoded;
    }
  }
  ImagePixels still = toPixels(gdk_pixbuf_loader_get_pixbuf(loader.get()));
  if (still.empty()) return unexpected(kImageDamaged, "image without pixels");
  DecodedImage decoded;
  if (declared.width > 0 && still.width < declared.width)
    decoded.scale = static_cast<double>(still.width) / declared.width;
  decoded.frames.push_back(std::move(still));
  return decoded;
}

Expected<std::string> encodePng(const ImagePixels& pixels) {
  count(encodesOnMain, encodesElsewhere);
  if (pixels.empty()) return unexpected(kImageNothingToEncode, "no pixels to encode");
  Owned<GdkPixbuf> pixbuf(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, pixels.width, pixels.height));
  if (!pixbuf) return unexpected(kImageEncodeFailed, "out of memory");
  guint8* data = gdk_pixbuf_get_pixels(pixbuf.get());
  const int stride = gdk_pixbuf_get_rowstride(pixbuf.get());
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const Color c = pixels.colorAt(x, y);
      guint8* p = data + static_cast<ptrdiff_t>(y) * stride + static_cast<ptrdiff_t>(x) * 4;
      p[0] = static_cast<guint8>(c.r * 255 + 0.5);
      p[1] = static_cast<guint8>(c.g * 255 + 0.5);
      p[2] = static_cast<guint8>(c.b * 255 + 0.5);
      p[3] = static_cast<guint8>(c.a * 255 + 0.5);
    }
  }
  gchar* buffer = nullptr;
  gsize size = 0;
  GError* error = nullptr;
  if (!gdk_pixbuf_save_to_buffer(pixbuf.get(), &buffer, &size, "png", &error, nullptr)) {
    std::string message = error ? error->message : "PNG encoding failed";
    g_clear_error(&error);
    return unexpected(kImageEncodeFailed, message);
  }
  std::string out(buffer, size);
  g_free(buffer);
  return out;
}

ImageCodecCounts imageCodecCounts() {
  return {decodesOnMain.load(), decodesElsewhere.load(), encodesOnMain.load(),
          encodesElsewhere.load()};
}

}  // namespace platform
