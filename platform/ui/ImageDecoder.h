#pragma once
// Decoding and encoding of picture files (gdk-pixbuf behind the .cpp).
#include "platform/ui/Image.h"
#include "platform/values/Expected.h"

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
};

// PNG, JPEG or GIF bytes. Fails with a message for anything else or a
// damaged file.
Expected<DecodedImage> decodeImage(std::string_view bytes);

Expected<std::string> encodePng(const ImagePixels& pixels);

}  // namespace platform
