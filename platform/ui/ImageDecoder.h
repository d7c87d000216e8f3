#ifndef PLATFORM_UI_IMAGEDECODER_H_
#define PLATFORM_UI_IMAGEDECODER_H_
// Decoding and encoding of picture files (gdk-pixbuf behind the .cpp).
#include "platform/ui/Image.h"
#include "platform/values/Expected.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DecodedImage {
  // One entry for a still picture; every frame, composited, for an
  // animated GIF.
  std::vector<ImagePixels> frames;
  // Seconds each frame shows (empty for a still picture).
  std::vector<double> frameDurations;
  // Times a GIF plays (0: forever).
  int loopCount = 0;
  // Decoded pixels per pixel the file declares: below 1 when a still
  // picture was decoded smaller than it is (see decodeImage's `fit`).
  double scale = 1;
  // True when an animation over its limits was decoded as its first frame
  // alone (see ImageLimits).
  bool firstFrameOnly = false;
};

enum ImageCodecErrorCode : int {
  kImageNotAnImage = 1,
  kImageDamaged = 2,
  kImageNothingToEncode = 3,
  kImageEncodeFailed = 4,
  kImageTooLarge = 5,
  // Bytes of a format the product does not decode (SVG, BMP, XPM, TIFF,
  // ICO, WebP...): told by their first bytes, never handed to a decoder.
  kImageFormatRefused = 6,
  // A picture whose decoding would cost more than a picture may (see
  // ImageLimits): a JPEG of too many scans for its size.
  kImageTooCostly = 7,
};

// The formats the product decodes, told by their first bytes (magic
// numbers): PNG "\x89PNG\r\n\x1A\n", JPEG "\xFF\xD8\xFF", GIF "GIF87a" or
// "GIF89a". Nothing for anything else.
enum class ImageFormat { Png, Jpeg, Gif };
std::optional<ImageFormat> imageFormatOf(std::string_view bytes);

// The most pixels (width x height) a picture may declare: the deployment's
// MaxImagePixels setting, else 4096 x 4096.
std::int64_t maxImagePixels();
inline constexpr std::int64_t kDefaultMaxImagePixels = 4096 * 4096;
// The most frames an animation keeps.
inline constexpr std::size_t kMaxImageFrames = 600;

// What one picture may cost, whatever road it comes by (menu images,
// remote image views, the URL image loader's disk cache, bundle pictures):
// every picture is decoded here and nowhere else.
//  - Its canvas (a GIF's logical screen widened to every frame's
//    rectangle; a PNG's or JPEG's size), read from the header before any
//    pixel buffer exists, is at most `maxPixels`; more fails with
//    kImageTooLarge.
//  - Its decoded pixels over ALL its frames together take at most
//    `maxDecodedBytes` (4 bytes a pixel, every frame a whole canvas), and
//    it keeps at most `maxFrames` frames. An animation over either bound is
//    decoded as its first frame alone (a still picture, `firstFrameOnly`):
//    the decoder is only handed the bytes up to the end of that frame, so
//    the rest costs nothing, and the picture still shows (a cut loop would
//    jump). Both are known from the file's structure before decoding.
//  - Its decoding work is bounded by those sizes: every format decodes in
//    time proportional to the pixels it may keep, but for a progressive
//    JPEG, which redraws the picture for each scan: its pixels times its
//    scans are at most `maxJpegScanPixels`, and its scans at most
//    `maxJpegScans` (more fails with kImageTooCostly). So no picture holds
//    the one-at-a-time decode queue much longer than the largest allowed
//    still picture takes; there is no clock-based deadline.
struct ImageLimits {
  std::int64_t maxPixels = kDefaultMaxImagePixels;
  std::int64_t maxDecodedBytes = 4 * kDefaultMaxImagePixels;
  std::size_t maxFrames = kMaxImageFrames;
  std::int64_t maxJpegScanPixels = 16 * kDefaultMaxImagePixels;
  int maxJpegScans = 256;

  // The limits for a canvas of at most `maxPixels` pixels: the decoded
  // bytes of one such still picture over all frames together.
  static ImageLimits forMaxPixels(std::int64_t maxPixels);
};

// PNG, JPEG or GIF bytes, within `limits` (the deployment's pixel limit
// when not given). Fails with kImageNotAnImage for no bytes,
// kImageFormatRefused for any other format, kImageTooLarge before any pixel
// is decoded for a picture declaring more than the pixel limit,
// kImageTooCostly (above) and kImageDamaged for a damaged file (a truncated
// one that still gave a picture answers that picture).
Expected<DecodedImage> decodeImage(std::string_view bytes);
Expected<DecodedImage> decodeImage(std::string_view bytes, std::int64_t maxPixels);
// The same, decoding a still picture no larger than it takes to cover
// `fit` (in pixels; a side of 0 or less sets no bound, and neither side
// none at all): a larger one is scaled down as it decodes, its aspect kept,
// so that only the shown pixels are kept.
Expected<DecodedImage> decodeImage(std::string_view bytes, std::int64_t maxPixels, Size fit);
Expected<DecodedImage> decodeImage(std::string_view bytes, const ImageLimits& limits,
                                   Size fit = Size());

Expected<std::string> encodePng(const ImagePixels& pixels);

// How many decodes and encodes have run on the main thread and elsewhere
// since the process started: tests check that heavy picture work stays off
// the main queue.
struct ImageCodecCounts {
  int decodesOnMainThread = 0;
  int decodesElsewhere = 0;
  int encodesOnMainThread = 0;
  int encodesElsewhere = 0;
};
ImageCodecCounts imageCodecCounts();

}  // namespace platform

#endif  // PLATFORM_UI_IMAGEDECODER_H_
