#pragma once
// Decoding and encoding of picture files (gdk-pixbuf behind the .cpp).
#include "platform/ui/Image.h"
#include "platform/values/Expected.h"

#include <cstdint>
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
};

enum ImageCodecErrorCode : int {
  kImageNotAnImage = 1,
  kImageDamaged = 2,
  kImageNothingToEncode = 3,
  kImageEncodeFailed = 4,
  kImageTooLarge = 5,
};

// The most pixels (width x height) a picture may declare: the deployment's
// MaxImagePixels setting, else 4096 x 4096.
std::int64_t maxImagePixels();
inline constexpr std::int64_t kDefaultMaxImagePixels = 4096 * 4096;

// PNG, JPEG or GIF bytes. Fails with a message for anything else or a
// damaged file, and with kImageTooLarge, before any pixel is decoded, for a
// picture that declares more than `maxPixels` pixels.
Expected<DecodedImage> decodeImage(std::string_view bytes);
Expected<DecodedImage> decodeImage(std::string_view bytes, std::int64_t maxPixels);
// The same, decoding a still picture no larger than it takes to cover
// `fit` (in pixels; a side of 0 or less sets no bound, and neither side
// none at all): a larger one is scaled down as it decodes, its aspect kept,
// so that only the shown pixels are kept.
Expected<DecodedImage> decodeImage(std::string_view bytes, std::int64_t maxPixels, Size fit);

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
