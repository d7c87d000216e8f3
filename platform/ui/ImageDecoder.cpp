/*
 * Turns PNG, JPEG and GIF bytes into premultiplied pixels, and pixels back into PNG, with
 * gdk-pixbuf as the codec. Decoding goes from cheap checks to costly work: the first bytes pick
 * the format, then the header or GIF structure gives sizes, scans and frames to hold against the
 * limits, and then a loader is fed. The loader's size callback checks the size again and may ask
 * for a smaller picture. What comes out is copied from gdk's buffers, as a run of frames for an
 * animated GIF or else as one still. The only state shared between calls here is a set of atomic
 * counters.
 */
#include "platform/ui/ImageDecoder.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/log/Log.h"
#include "platform/ui/GifStructure.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>

namespace platform {
namespace {

// Files that ask for almost no delay play at 10 frames a second, as the
// phone's image decoder does.
constexpr int kShortestDelayMs = 11;
// Stands in for delays of 10 ms or less, negative ones included; 11 ms is kept as 0.011 s.
constexpr double kDefaultDelay = 0.1;

std::atomic<int> decodesOnMain{0};
std::atomic<int> decodesElsewhere{0};
std::atomic<int> encodesOnMain{0};
std::atomic<int> encodesElsewhere{0};

// Relaxed order is enough: the counters are plain tallies, and no other data is published through
// them.
void count(std::atomic<int>& onMain, std::atomic<int>& elsewhere) {
  (isMainThread() ? onMain : elsewhere).fetch_add(1, std::memory_order_relaxed);
}

// What a loader declared before it decoded anything.
struct DeclaredSize {
  // maxPixels and fit are set before the loader runs; checkDeclaredSize fills in the rest.
  std::int64_t maxPixels = 0;
  Size fit;
  int width = 0;
  int height = 0;
  bool refused = false;
};

// How much a picture of width x height shrinks to cover `fit` (1: not at all).
double shrinkToCover(int width, int height, Size fit) {
  // The larger ratio wins, so that both sides are covered: 400 x 200 with a fit of 100 x 100 gives
  // 0.25 and 0.5, hence 0.5 and a picture of 200 x 100. A side of 0 or less counts as 0 and so has
  // no say, and a picture is not enlarged.
  const double sx = fit.width > 0 ? fit.width / width : 0;
  const double sy = fit.height > 0 ? fit.height / height : 0;
  const double cover = std::max(sx, sy);
  return cover > 0 && cover < 1 ? cover : 1;
}

// Whether width x height is over maxPixels, without overflowing.
bool exceeds(std::int64_t width, std::int64_t height, std::int64_t maxPixels) {
  // Sizes of 0 or less do not count as over the limit; they are left to the decoder and the check
  // for empty pixels. Dividing replaces width * height: with a limit of 100 and a width of 30, 100
  // / 30 is 3, so a height of 3 passes (90 pixels) and 4 does not (120).
  if (width <= 0 || height <= 0) return false;
  return width > maxPixels || height > maxPixels / width;
}

// The loader's "size-prepared" signal: the format's header is read, no pixel
// buffer exists yet. A size of 0 x 0 tells the loader to stop there.
void checkDeclaredSize(GdkPixbufLoader* loader, int width, int height, gpointer data) {
  auto* declared = static_cast<DeclaredSize*>(data);
  // Kept as declared, before any shrinking: decodeImage names this size when it refuses a picture
  // and divides by its width to get the scale.
  declared->width = width;
  declared->height = height;
  if (exceeds(width, height, declared->maxPixels)) {
    declared->refused = true;
    gdk_pixbuf_loader_set_size(loader, 0, 0);
    return;
  }
  if (const double shrink = shrinkToCover(width, height, declared->fit); shrink < 1) {
    // A thin picture could round to 0 on one side, which would stop the loader. 1000 x 1 shrunk by
    // 0.1 becomes 100 x 1, not 100 x 0.
    gdk_pixbuf_loader_set_size(loader, std::max(1, static_cast<int>(std::lround(width * shrink))),
                               std::max(1, static_cast<int>(std::lround(height * shrink))));
  }
}

Unexpected<Error> tooLarge(std::int64_t width, std::int64_t height, std::int64_t maxPixels) {
  return unexpected(kImageTooLarge, "image of " + std::to_string(width) + " x " +
                                        std::to_string(height) + " pixels exceeds the limit of " +
                                        std::to_string(maxPixels) + " pixels");
}

// Drops one GObject reference, so early returns release what they hold. The pixbuf and animation
// asked of a loader are borrowed from it and must not be wrapped in this.
struct Unref {
  void operator()(void* object) const {
    if (object) g_object_unref(object);
  }
};
template <class T>
using Owned = std::unique_ptr<T, Unref>;

ImagePixels toPixels(GdkPixbuf* pixbuf) {
  ImagePixels out;
  // Any other layout gives empty pixels, which decodeImage reports as kImageDamaged for a still
  // picture.
  if (!pixbuf || gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
      gdk_pixbuf_get_bits_per_sample(pixbuf) != 8) {
    return out;
  }
  out.width = gdk_pixbuf_get_width(pixbuf);
  out.height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  // Rows may be padded at the end, so each row is found by the stride and not by width times
  // channels.
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guint8* data = gdk_pixbuf_read_pixels(pixbuf);
  out.argb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    const guint8* row = data + static_cast<ptrdiff_t>(y) * stride;
    for (int x = 0; x < out.width; ++x) {
      const guint8* p = row + static_cast<ptrdiff_t>(x) * channels;
      const uint32_t a = alpha ? p[3] : 255;
      // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101, where
      // plain division would give 100. At alpha 255 a channel stays as it is.
      const auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
      out.argb[static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)] =
          (a << 24) | (premultiply(p[0]) << 16) | (premultiply(p[1]) << 8) | premultiply(p[2]);
    }
  }
  return out;
}

// Every frame, composited, while they stay within `maxBytes` together (the
// structure said they would; this holds should the decoder's canvas differ).
DecodedImage framesOf(GdkPixbufAnimation* animation, size_t frameCount, std::int64_t maxBytes) {
  DecodedImage out;
  std::int64_t bytes = 0;
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GTimeVal time{0, 0};
  // The iterator runs on a made-up clock that starts at 0 and is moved on by each frame's delay,
  // so the frames come out in order without any waiting.
  Owned<GdkPixbufAnimationIter> iter(gdk_pixbuf_animation_get_iter(animation, &time));
  for (size_t i = 0; i < frameCount; ++i) {
    GdkPixbuf* frame = gdk_pixbuf_animation_iter_get_pixbuf(iter.get());
    if (!frame) break;
    bytes += std::int64_t{4} * gdk_pixbuf_get_width(frame) * gdk_pixbuf_get_height(frame);
    // The frame that goes over the budget is dropped and ends the run: with room for 100 MB and
    // frames of 40 MB, two are kept. The first frame stays whatever its size.
    if (bytes > maxBytes && !out.frames.empty()) break;
    out.frames.push_back(toPixels(frame));
    const int delay = gdk_pixbuf_animation_iter_get_delay_time(iter.get());
    out.frameDurations.push_back(delay >= kShortestDelayMs ? delay / 1000.0 : kDefaultDelay);
    if (delay < 0) break;  // the last frame stays
    // g_time_val_add counts in microseconds, hence the factor of 1000. A delay of 0 still moves
    // the clock by 1 ms.
    g_time_val_add(&time, static_cast<glong>(std::max(delay, 1)) * 1000);
    gdk_pixbuf_animation_iter_advance(iter.get(), &time);
  }
  G_GNUC_END_IGNORE_DEPRECATIONS
  return out;
}

// ---- What the first bytes tell -------------------------------------------------

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1A\n", 8);

// The caller makes sure that four bytes exist from `at` on. The cast to unsigned char keeps bytes
// of 0x80 and above from being sign-extended into the higher bits.
std::uint32_t bigEndian32(std::string_view bytes, size_t at) {
  std::uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

unsigned bigEndian16(std::string_view bytes, size_t at) {
  return (static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 8) |
         static_cast<unsigned char>(bytes[at + 1]);
}

// A name for bytes of a refused format, for the message.
std::string refusedFormatName(std::string_view bytes) {
  const auto startsWith = [&](std::string_view prefix) { return bytes.starts_with(prefix); };
  // Text formats may start after white space, so they are matched on a trimmed view. Its 512 bytes
  // also bound the search for "<svg" in a long XML document.
  std::string_view text = bytes.substr(0, 512);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                           text.front() == '\n')) {
    text.remove_prefix(1);
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (text.starts_with("<svg") ||
      (text.starts_with("<?xml") && text.find("<svg") != std::string_view::npos)) {
    return "an SVG picture";
  }
  if (startsWith("BM")) return "a BMP picture";
  if (text.starts_with("/* XPM */") || text.starts_with("! XPM2")) return "an XPM picture";
  // The explicit lengths keep the NUL bytes, at which a plain literal would end.
  if (startsWith(std::string_view("II*\0", 4)) || startsWith(std::string_view("MM\0*", 4)))
    return "a TIFF picture";
  if (startsWith(std::string_view("\0\0\1\0", 4)) || startsWith(std::string_view("\0\0\2\0", 4)))
    return "an ICO picture";
  if (startsWith("RIFF") && bytes.size() >= 12 && bytes.substr(8, 4) == "WEBP")
    return "a WebP picture";
  if (startsWith("#define")) return "an XBM picture";
  if (bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7')
    return "a PNM picture";
  return "not a picture";
}

// The size a header declares, read before the decoder sees the bytes
// (nothing when the header is cut before it).
struct HeaderSize {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

std::optional<HeaderSize> pngHeaderSize(std::string_view bytes) {
  // Signature, IHDR's length and type, then its width and height.
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  // IHDR's data starts at byte 16, after 8 bytes of signature, 4 of length and 4 of type; width
  // and height end at byte 24, hence the size check above.
  return HeaderSize{bigEndian32(bytes, 16), bigEndian32(bytes, 20)};
}

// A JPEG's size from its frame header, and its scans, walking its markers
// (a scan's entropy-coded data runs to the next marker that is neither a
// stuffed FF 00 nor a restart).
struct JpegShape {
  std::optional<HeaderSize> size;
  int scans = 0;
};

JpegShape jpegShape(std::string_view bytes) {
  const auto byteAt = [&](size_t at) { return static_cast<unsigned char>(bytes[at]); };
  JpegShape shape;
  // Skips the two bytes of the start-of-image marker, which imageFormatOf has already matched.
  size_t at = 2;
  while (at + 2 <= bytes.size()) {
    if (byteAt(at) != 0xFF) break;  // damaged: the decoder says so
    const unsigned marker = byteAt(at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD9) break;  // end of image
    // These markers stand alone, with no length field after them, so just their two bytes are
    // skipped.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    if (at + 4 > bytes.size()) break;
    const size_t length = bigEndian16(bytes, at + 2);
    // The length counts its own two bytes, so a smaller value means a damaged segment.
    if (length < 2) break;
    // C4, C8 and CC lie in the same range but do not start a frame: they are Huffman tables, a
    // reserved code and arithmetic coding conditions.
    const bool frameHeader =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    // After marker (2 bytes), length (2) and precision (1), the height comes at offset 5 and the
    // width at 7. Only the first frame header counts.
    if (frameHeader && !shape.size && at + 9 <= bytes.size())
      shape.size = HeaderSize{bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5)};
    at += 2 + length;
    if (marker != 0xDA) continue;
    ++shape.scans;
    // Scan data has no length of its own, so it is searched byte by byte. The loop leaves `at` on
    // the FF of the next marker for the outer loop to read. At FF FF it moves on by one, as the
    // second FF may begin that marker.
    for (; at + 1 < bytes.size(); ++at) {
      if (byteAt(at) != 0xFF) continue;
      const unsigned next = byteAt(at + 1);
      if (next != 0x00 && next != 0xFF && (next < 0xD0 || next > 0xD7)) break;
    }
  }
  return shape;
}

const char* loaderTypeOf(ImageFormat format) {
  switch (format) {
    case ImageFormat::Png: return "png";
    case ImageFormat::Jpeg: return "jpeg";
    case ImageFormat::Gif: return "gif";
  }
  return "png";
}

double megabytes(std::int64_t bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

std::optional<ImageFormat> imageFormatOf(std::string_view bytes) {
  if (bytes.starts_with(kPngSignature)) return ImageFormat::Png;
  if (bytes.starts_with("\xFF\xD8\xFF")) return ImageFormat::Jpeg;
  if (looksLikeGif(bytes)) return ImageFormat::Gif;
  return std::nullopt;
}

std::int64_t maxImagePixels() {
  const auto setting = Settings::shared().integer(settings_keys::MaxImagePixels);
  // A setting that is absent, 0 or negative falls back to the default.
  return setting && *setting > 0 ? *setting : kDefaultMaxImagePixels;
}

ImageLimits ImageLimits::forMaxPixels(std::int64_t maxPixels) {
  ImageLimits limits;
  limits.maxPixels = maxPixels;
  // For a limit of 1,000,000 pixels this allows 4,000,000 bytes, which is 100 frames of 100 x 100
  // (40,000 bytes each). The limits on frame and scan counts keep their defaults.
  limits.maxDecodedBytes = 4 * maxPixels;
  limits.maxJpegScanPixels = 16 * maxPixels;
  return limits;
}

Expected<DecodedImage> decodeImage(std::string_view bytes) {
  return decodeImage(bytes, maxImagePixels());
}

Expected<DecodedImage> decodeImage(std::string_view bytes, std::int64_t maxPixels) {
  return decodeImage(bytes, maxPixels, Size());
}

Expected<DecodedImage> decodeImage(std::string_view bytes, std::int64_t maxPixels, Size fit) {
  return decodeImage(bytes, ImageLimits::forMaxPixels(maxPixels), fit);
}

Expected<DecodedImage> decodeImage(std::string_view bytes, const ImageLimits& limits, Size fit) {
  // The other overloads all end here, so a decode is counted once, even when it then fails.
  count(decodesOnMain, decodesElsewhere);
  if (bytes.empty()) return unexpected(kImageNotAnImage, "no image data");
  const std::optional<ImageFormat> format = imageFormatOf(bytes);
  if (!format) {
    return unexpected(kImageFormatRefused,
                      refusedFormatName(bytes) + ": only PNG, JPEG or GIF pictures are decoded");
  }
  const std::int64_t maxPixels = limits.maxPixels;

  // What the header declares, checked before the decoder allocates.
  std::optional<HeaderSize> header;
  std::optional<GifStructure> gif;
  std::string_view toDecode = bytes;
  // Owns the shortened GIF that toDecode may point into, so it must stay unchanged until the
  // loader has been fed.
  std::string firstFrameGif;
  bool firstFrameOnly = false;
  if (*format == ImageFormat::Png) {
    header = pngHeaderSize(bytes);
  } else if (*format == ImageFormat::Jpeg) {
    const JpegShape jpeg = jpegShape(bytes);
    header = jpeg.size;
    // Each scan is charged with the whole picture: under the default limits 4096 x 4096 pixels may
    // take 16 scans and 2048 x 2048 may take 64. Without a size in the header only the number of
    // scans is checked.
    const std::int64_t pixels = header ? header->width * header->height : 0;
    if (jpeg.scans > limits.maxJpegScans ||
        (header && pixels * std::max(1, jpeg.scans) > limits.maxJpegScanPixels)) {
      return unexpected(kImageTooCostly, "JPEG of " + std::to_string(jpeg.scans) + " scans over " +
                                             std::to_string(pixels) +
                                             " pixels costs more to decode than allowed");
    }
  } else {
    gif = readGifStructure(bytes);
    if (gif) {
      header = HeaderSize{static_cast<std::int64_t>(gif->canvasWidth),
                          static_cast<std::int64_t>(gif->canvasHeight)};
      // Dividing the budget by the bytes of one frame avoids multiplying by the frame count in the
      // test. A 400 x 300 canvas takes 480,000 bytes, so the default budget of 67,108,864 bytes
      // holds 139 frames, and a 140th makes the picture a still.
      const std::int64_t frameBytes = 4 * header->width * header->height;
      const auto frames = static_cast<std::int64_t>(gif->frameCount);
      if (gif->frameCount > 1 && gif->firstFrameEnd > 0 &&
          (gif->frameCount > limits.maxFrames ||
           (frameBytes > 0 && frames > limits.maxDecodedBytes / frameBytes))) {
        // A canvas over the pixel limit is refused further down, so a warning that its first frame
        // is shown would be untrue.
        if (!exceeds(header->width, header->height, maxPixels)) {
          log::warn(
              "an animated picture of {} frames on {} x {} pixels (all frames {:.0f} MB, "
              "over {:.0f} MB or {} frames) is decoded as its first frame",
              gif->frameCount, header->width, header->height, megabytes(frames * frameBytes),
              megabytes(limits.maxDecodedBytes), limits.maxFrames);
        }
        // A copy is needed because the trailer has to follow the first frame directly, where the
        // original bytes go on with the next one.
        firstFrameGif.assign(bytes.substr(0, gif->firstFrameEnd));
        firstFrameGif += '\x3B';  // trailer
        toDecode = firstFrameGif;
        firstFrameOnly = true;
      }
    }
  }
  if (header && exceeds(header->width, header->height, maxPixels))
    return tooLarge(header->width, header->height, maxPixels);
  // At 4 bytes a pixel, one canvas must also fit the byte budget. Limits from forMaxPixels make
  // both bounds equal, so this matters when maxDecodedBytes is set lower by hand.
  if (header && exceeds(header->width, header->height, limits.maxDecodedBytes / 4))
    return tooLarge(header->width, header->height, limits.maxDecodedBytes / 4);

  GError* error = nullptr;
  // Naming the type makes gdk-pixbuf use the decoder of the format found above instead of
  // detecting one itself.
  Owned<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type(loaderTypeOf(*format), &error));
  if (!loader) {
    std::string message = error ? error->message : "no decoder for the picture's format";
    g_clear_error(&error);
    return unexpected(kImageNotAnImage, message);
  }
  DeclaredSize declared{.maxPixels = maxPixels, .fit = fit};
  g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(checkDeclaredSize), &declared);
  const bool written = gdk_pixbuf_loader_write(
      loader.get(), reinterpret_cast<const guchar*>(toDecode.data()), toDecode.size(), &error);
  // Asked before the result of the write: stopping the loader can make the write fail too, and the
  // caller should then get kImageTooLarge, not kImageNotAnImage.
  if (declared.refused) {
    g_clear_error(&error);
    // gdk-pixbuf expects a loader to be closed before its last reference goes, so the failing
    // paths close it as well and ignore that error.
    gdk_pixbuf_loader_close(loader.get(), nullptr);
    return tooLarge(declared.width, declared.height, maxPixels);
  }
  if (!written) {
    std::string message = error ? error->message : "unreadable image data";
    g_clear_error(&error);
    gdk_pixbuf_loader_close(loader.get(), nullptr);
    return unexpected(kImageNotAnImage, message);
  }
  // Closing tells the loader that no more bytes come. It may still parse what it has buffered and
  // announce the size only now, so the refusal is checked a second time.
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
  if (!firstFrameOnly && gif && gif->frameCount > 1 && animation &&
      !gdk_pixbuf_animation_is_static_image(animation)) {
    DecodedImage decoded =
        framesOf(animation, std::min(gif->frameCount, limits.maxFrames), limits.maxDecodedBytes);
    decoded.loopCount = static_cast<int>(gif->loopCount);
    // When the first frame came out without pixels, control falls through to the loader's still
    // picture.
    if (!decoded.frames.empty() && !decoded.frames.front().empty()) return decoded;
  }
  ImagePixels still = toPixels(gdk_pixbuf_loader_get_pixbuf(loader.get()));
  if (still.empty()) return unexpected(kImageDamaged, "image without pixels");
  DecodedImage decoded;
  decoded.firstFrameOnly = firstFrameOnly;
  // Declared 400 wide and decoded 200 wide gives a scale of 0.5. The declared width stays 0 if the
  // loader announced no size, and the scale then stays 1.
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
      // A GdkPixbuf holds straight colour, so the premultiplication is undone for each pixel.
      const Color c = pixels.colorAt(x, y);
      guint8* p = data + static_cast<ptrdiff_t>(y) * stride + static_cast<ptrdiff_t>(x) * 4;
      // Adding 0.5 before the cast rounds to the nearest value: 0.5 becomes 128, and 1.0 becomes
      // 255.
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
  // Copied by length, as PNG data contains NUL bytes; the buffer comes from GLib's allocator and
  // must go back through g_free.
  std::string out(buffer, size);
  g_free(buffer);
  return out;
}

ImageCodecCounts imageCodecCounts() {
  // The counters are read one after another, so work that runs meanwhile may show in some of them
  // and not in others.
  return {decodesOnMain.load(), decodesElsewhere.load(), encodesOnMain.load(),
          encodesElsewhere.load()};
}

}  // namespace platform
