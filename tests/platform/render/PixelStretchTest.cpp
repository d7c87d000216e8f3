// A blur view's small blurred copy stretched back as it is written: a part
// written by itself (a frame that redraws only a box) gives the pixels the
// same part of a whole stretch gives, a flat copy stays its colour, and
// premultiplied pixels stay premultiplied.
#include "platform/render/PixelBlur.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace platform {
namespace pixel_stretch_test {

// `width` x `height` premultiplied pixels of random colours and alphas.
std::vector<std::uint32_t> randomPixels(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (auto& word : pixels) {
    const std::uint32_t alpha = random() % 256;
    std::uint32_t out = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8) out |= (random() % (alpha + 1)) << shift;
    word = out;
  }
  return pixels;
}

std::vector<std::uint32_t> stretch(const std::vector<std::uint32_t>& small, int smallWidth,
                                   int smallHeight, int factor, int x0, int y0, int width,
                                   int height) {
  std::vector<std::uint32_t> out(static_cast<size_t>(width) * static_cast<size_t>(height));
  const PixelSource source{reinterpret_cast<const std::uint8_t*>(small.data()), smallWidth * 4,
                           smallWidth, smallHeight};
  stretchPixels(source, factor, x0, y0, reinterpret_cast<std::uint8_t*>(out.data()), width * 4,
                width, height);
  return out;
}

TEST(PixelStretchTest, APartStretchedByItselfMatchesTheSamePartOfTheWhole) {
  struct Case {
    int factor;
    int smallWidth, smallHeight;
  };
  // Plain copies, an odd factor, and a cover's heavy blur.
  const Case cases[] = {{1, 9, 7}, {3, 11, 6}, {16, 7, 5}};
  struct Part {
    int x0, y0, width, height;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    const auto small = randomPixels(c.smallWidth, c.smallHeight, 7u + c.factor);
    const int width = c.smallWidth * c.factor, height = c.smallHeight * c.factor;
    const auto whole = stretch(small, c.smallWidth, c.smallHeight, c.factor, 0, 0, width, height);
    const Part parts[] = {{0, 0, 1, 1},
                          {width - 1, height - 1, 1, 1},
                          {1, 2, width - 3, 3},
                          {width / 2, height / 3, width / 2, height / 2},
                          {c.factor / 2, c.factor, 5, height - c.factor}};
    for (const Part& part : parts) {
      const auto piece = stretch(small, c.smallWidth, c.smallHeight, c.factor, part.x0, part.y0,
                                 part.width, part.height);
      int differing = 0;
      for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
          const std::uint32_t got = piece[static_cast<size_t>(y * part.width + x)];
          const std::uint32_t want =
              whole[static_cast<size_t>((part.y0 + y) * width + part.x0 + x)];
          differing += got != want;
        }
      }
      EXPECT_EQ(differing, 0) << "part at " << part.x0 << ", " << part.y0;
    }
    // Premultiplied: no channel above its alpha.
    for (const std::uint32_t word : whole) {
      const std::uint32_t alpha = word >> 24;
      for (int shift = 0; shift < 24; shift += 8) {
        ASSERT_LE((word >> shift) & 0xFFu, alpha);
      }
    }
  }
}

TEST(PixelStretchTest, AFlatCopyStretchesToItsColour) {
  const std::uint32_t colour = 0x80402010u;
  const std::vector<std::uint32_t> small(6 * 4, colour);
  for (const std::uint32_t word : stretch(small, 6, 4, 16, 0, 0, 96, 64)) {
    ASSERT_EQ(word, colour);
  }
}

}  // namespace pixel_stretch_test
}  // namespace platform
