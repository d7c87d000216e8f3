#ifndef PLATFORM_RENDER_ALPHABLUR_H_
#define PLATFORM_RENDER_ALPHABLUR_H_
// A gaussian-like blur of an 8-bit alpha image (three box passes each way),
// for soft shadows; cairo has no blur of its own.
#include <cstdint>

namespace platform {

// Blurs `height` rows of `width` bytes, `stride` bytes apart, in place.
// A sigma below 0.5 pixels leaves the image as it is.
void blurAlpha(std::uint8_t* data, int width, int height, int stride, double sigma);

// The extents (samples before, samples after) of the three box passes that
// together approximate a gaussian of `sigma` (at least 0.5).
struct GaussianBoxes {
  int spans[3][2];
};
GaussianBoxes gaussianBoxes(double sigma);

}  // namespace platform

#endif  // PLATFORM_RENDER_ALPHABLUR_H_
