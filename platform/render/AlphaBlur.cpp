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

// One box pass down every column at once, row after row (a column walk
// would touch a new cache line at every sample); same sums as boxPass.
void columnPass(std::uint8_t* data, int width, int height, int stride, int left, int right,
                std::vector<std::uint8_t>& copy, std::vector<int>& sums) {
  const size_t w = static_cast<size_t>(width);
  copy.resize(w * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    std::copy_n(data + static_cast<std::ptrdiff_t>(y) * stride, w, copy.data() + y * w);
  const auto row = [&](int y) { return copy.data() + static_cast<size_t>(y) * w; };
  const int size = left + right + 1;
  sums.assign(w, 0);
  for (int i = 0; i <= std::min(right, height - 1); ++i) {
    const std::uint8_t* in = row(i);
    for (size_t x = 0; x < w; ++x) sums[x] += in[x];
  }
  for (int y = 0; y < height; ++y) {
    std::uint8_t* out = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (size_t x = 0; x < w; ++x) out[x] = static_cast<std::uint8_t>((sums[x] + size / 2) / size);
    const int enter = y + right + 1;
    const int leave = y - left;
    if (enter < height) {
      const std::uint8_t* in = row(enter);
      for (size_t x = 0; x < w; ++x) sums[x] += in[x];
    }
    if (leave >= 0) {
      const std::uint8_t* in = row(leave);
      for (size_t x = 0; x < w; ++x) sums[x] -= in[x];
    }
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
  std::vector<int> sums;
  for (const auto& span : boxes.spans)
    columnPass(data, width, height, stride, span[0], span[1], scratch, sums);
}

}  // namespace platform
