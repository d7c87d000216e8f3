#ifndef PLATFORM_UI_GIFSTRUCTURE_H_
#define PLATFORM_UI_GIFSTRUCTURE_H_
// Reads the frame structure of a GIF file (how many images it holds) without
// decoding pixels. The decoder's animation iterator does not say how many
// frames there are; this count tells it where one loop ends.
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

struct GifStructure {
  size_t frameCount = 0;
  // Times the animation plays (0: forever); 1 without a looping extension.
  size_t loopCount = 1;
  // The canvas the frames are drawn on: the logical screen the header
  // declares, widened to every frame's rectangle.
  size_t canvasWidth = 0;
  size_t canvasHeight = 0;
  // Where the first frame's image data ends (0 while no frame is
  // complete): the bytes before it, and a trailer, make a GIF of the
  // first frame alone.
  size_t firstFrameEnd = 0;
};

// Nothing when `bytes` is not a GIF; a truncated file answers the frames
// that were complete.
std::optional<GifStructure> readGifStructure(std::string_view bytes);

bool looksLikeGif(std::string_view bytes);

}  // namespace platform

#endif  // PLATFORM_UI_GIFSTRUCTURE_H_
