#include "platform/render/AlphaBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

// One box pass over `count` samples `step` bytes apart; the box spans
// `left` samples before each one and `right` after, edges reading as zero.
void boxPass(std::uint8_t* line, int count, int step, int left, int right,
             std::vector<std::uint8_t>& scratch) {
  scratch.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    scratch[static_cast<size_t>(i)] = line[static_cast<std::ptrdiff_t>(i) * step];
  const int size = left + right + 1;
  int sum = 0;
  for (int i = 0; i <= std::min(right, count - 1); ++i) sum += scratch[static_cast<size_t>(i)];
  for (int i = 0; i < count; ++i) {
    line[static_cast<std::ptrdiff_t>(i) * step] =
        static_cast<std::uint8_t>((sum + size / 2) / size);
    const int enter = i + right + 1;
    const int leave = i - left;
    if (enter < count) sum += scratch[static_cast<size_t>(enter)];
    if (leave >= 0) sum -= scratch[static_cast<size_t>(leave)];
  }
}

}  // namespace

GaussianBoxes gaussianBoxes(double sigma) {
  // Three boxes of this size approximate a gaussian of `sigma`.
  const int d = std::max(
      1, static_cast<int>(std::floor(sigma * 3 * std::sqrt(2 * 3.14159265358979) / 4 + 0.5)));
  // An even box cannot be centred: it runs off-centre once each way, then
  // one box of d + 1.
  GaussianBoxes boxes{};
  for (int pass = 0; pass < 3; ++pass) {
    if (d % 2 == 1) {
      boxes.spans[pass][0] = boxes.spans[pass][1] = d / 2;
    } else {
      boxes.spans[pass][0] = pass == 1 ? d / 2 - 1 : d / 2;
      boxes.spans[pass][1] = pass == 0 ? d / 2 - 1 : d / 2;
    }
  }
  return boxes;
}

void blurAlpha(std::uint8_t* data, int width, int height, int stride, double sigma) {
  if (sigma < 0.5 || width <= 0 || height <= 0) return;
  const GaussianBoxes boxes = gaussianBoxes(sigma);
  std::vector<std::uint8_t> scratch;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (const auto& span : boxes.spans) boxPass(row, width, 1, span[0], span[1], scratch);
  }
  for (int x = 0; x < width; ++x) {
    for (const auto& span : boxes.spans)
      boxPass(data + x, height, stride, span[0], span[1], scratch);
  }
}

}  // namespace platform
