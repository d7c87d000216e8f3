#ifndef PLATFORM_RENDER_PIXELBLUR_H_
#define PLATFORM_RENDER_PIXELBLUR_H_
// A gaussian-like blur of premultiplied 32-bit pixels (three box passes
// each way), for blur views' backdrops; cairo has no blur of its own.
#include <cstdint>

namespace platform {

// Blurs `height` rows of `width` pixels, `stride` bytes apart, in place.
// Pixels past the edges count as copies of the edge pixels. A sigma below
// 0.5 pixels leaves the image as it is.
void blurPixels(std::uint8_t* data, int width, int height, int stride, double sigma);

// Premultiplied 32-bit pixels to read from; reads past the edges repeat the
// edge pixels.
struct PixelSource {
  const std::uint8_t* data = nullptr;
  int stride = 0;
  int width = 0;
  int height = 0;
};

// Averages blocks of `factor` x `factor` pixels of `src` (at most 16), the
// first block's top left at (x0, y0), into each of the `width` x `height`
// pixels of `dst`.
void shrinkPixels(const PixelSource& src, int x0, int y0, int factor, std::uint8_t* dst,
                  int dstStride, int width, int height);

// The reverse of shrinkPixels: `src`, whose pixel (i, j) averages the
// block of `factor` x `factor` pixels at (i * factor, j * factor), stretched
// back with bilinear filtering between its pixel centres (past its edges,
// its edge pixels), into the `width` x `height` pixels of `dst` whose top
// left is pixel (x0, y0) of the stretched picture. Each pixel depends on its
// place alone, so a part stretched by itself matches the same part of the
// whole.
void stretchPixels(const PixelSource& src, int factor, int x0, int y0, std::uint8_t* dst,
                   int dstStride, int width, int height);

}  // namespace platform

#endif  // PLATFORM_RENDER_PIXELBLUR_H_
