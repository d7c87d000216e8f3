#include "platform/render/PixelBlur.h"

#include "platform/render/AlphaBlur.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {
namespace {

// A stored word's channels in two words of two 32-bit lanes each (blue and
// red, green and alpha), so a sum of many words adds two words at a time.
struct Lanes {
  std::uint64_t br = 0;
  std::uint64_t ga = 0;

  static Lanes of(std::uint32_t word) {
    return {(word & 0xFFu) | static_cast<std::uint64_t>((word >> 16) & 0xFFu) << 32,
            ((word >> 8) & 0xFFu) | static_cast<std::uint64_t>(word >> 24) << 32};
  }
  void add(const Lanes& l) {
    br += l.br;
    ga += l.ga;
  }
  // Never borrows across lanes: a sum holds every word taken from it.
  void remove(const Lanes& l) {
    br -= l.br;
    ga -= l.ga;
  }
  // The average of `count` summed words, dividing by multiplying with
  // `reciprocal` (2^24 / count): a division per channel would cost most of
  // the blur.
  std::uint32_t average(std::uint64_t reciprocal) const {
    auto channel = [&](std::uint64_t lanes, int lane) {
      const std::uint64_t sum = (lanes >> (lane * 32)) & 0xFFFFFFFFu;
      return static_cast<std::uint32_t>(
          std::min<std::uint64_t>((sum * reciprocal + (std::uint64_t{1} << 23)) >> 24, 255));
    };
    return channel(br, 0) | channel(ga, 0) << 8 | channel(br, 1) << 16 | channel(ga, 1) << 24;
  }
};

// One box pass over `count` words `step` words apart; the box spans `left`
// words before each one and `right` after, the edge words repeating past
// the ends.
void boxPass(std::uint32_t* line, int count, std::ptrdiff_t step, int left, int right,
             std::vector<Lanes>& scratch) {
  // The line with its edge words repeated `left + 1` times before it and
  // `right + 1` times after.
  scratch.resize(static_cast<size_t>(count + left + right + 2));
  Lanes* padded = scratch.data() + left + 1;
  for (int i = 0; i < count; ++i) padded[i] = Lanes::of(line[i * step]);
  std::fill(scratch.data(), padded, padded[0]);
  std::fill(padded + count, scratch.data() + scratch.size(), padded[count - 1]);

  const int size = left + right + 1;
  const std::uint64_t reciprocal = ((std::uint64_t{1} << 24) + size / 2) / size;
  Lanes sum;
  for (int i = -left; i <= right; ++i) sum.add(padded[i]);
  for (int i = 0; i < count; ++i) {
    line[i * step] = sum.average(reciprocal);
    sum.add(padded[i + right + 1]);
    sum.remove(padded[i - left]);
  }
}

std::uint32_t* wordRow(std::uint8_t* data, int stride, int y) {
  return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
}

// One box pass down every column at once, row after row (a column walk
// would touch a new cache line at every sample); same sums as boxPass.
void columnPass(std::uint8_t* data, int width, int height, int stride, int left, int right,
                std::vector<std::uint32_t>& copy, std::vector<Lanes>& sums) {
  const size_t w = static_cast<size_t>(width);
  copy.resize(w * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) std::copy_n(wordRow(data, stride, y), w, copy.data() + y * w);
  // Rows past the ends repeat the edge rows.
  const auto row = [&](int y) {
    return copy.data() + static_cast<size_t>(std::clamp(y, 0, height - 1)) * w;
  };
  const int size = left + right + 1;
  const std::uint64_t reciprocal = ((std::uint64_t{1} << 24) + size / 2) / size;
  sums.assign(w, Lanes{});
  for (int i = -left; i <= right; ++i) {
    const std::uint32_t* in = row(i);
    for (size_t x = 0; x < w; ++x) sums[x].add(Lanes::of(in[x]));
  }
  for (int y = 0; y < height; ++y) {
    std::uint32_t* out = wordRow(data, stride, y);
    const std::uint32_t* enter = row(y + right + 1);
    const std::uint32_t* leave = row(y - left);
    for (size_t x = 0; x < w; ++x) {
      out[x] = sums[x].average(reciprocal);
      sums[x].add(Lanes::of(enter[x]));
      sums[x].remove(Lanes::of(leave[x]));
    }
  }
}

}  // namespace

void blurPixels(std::uint8_t* data, int width, int height, int stride, double sigma) {
  if (sigma < 0.5 || width <= 0 || height <= 0) return;
  const GaussianBoxes boxes = gaussianBoxes(sigma);
  std::vector<Lanes> scratch;
  for (int y = 0; y < height; ++y) {
    for (const auto& span : boxes.spans)
      boxPass(wordRow(data, stride, y), width, 1, span[0], span[1], scratch);
  }
  std::vector<std::uint32_t> copy;
  for (const auto& span : boxes.spans)
    columnPass(data, width, height, stride, span[0], span[1], copy, scratch);
}

void shrinkPixels(const PixelSource& src, int x0, int y0, int factor, std::uint8_t* dst,
                  int dstStride, int width, int height) {
  if (src.width <= 0 || src.height <= 0 || factor < 1 || factor > 16) return;
  // The source columns read; those past the edges repeat the edge ones.
  const int first = std::clamp(x0, 0, src.width - 1);
  const int last = std::clamp(x0 + width * factor, first + 1, src.width);
  // Per column, red and blue, then alpha and green, in 16-bit lanes: 256
  // samples of 255 fit in a lane, so a block of 16 x 16 sums without
  // carrying over. Rows are summed down the columns first (a straight run
  // over memory), then the column sums across each block.
  std::vector<std::uint32_t> rb(static_cast<size_t>(last - first));
  std::vector<std::uint32_t> ag(rb.size());
  std::vector<int> columns(static_cast<size_t>(width * factor));
  for (size_t i = 0; i < columns.size(); ++i)
    columns[i] = std::clamp(x0 + static_cast<int>(i), first, last - 1) - first;
  const std::uint32_t count = static_cast<std::uint32_t>(factor * factor);
  auto lane = [&](std::uint32_t sum, int shift) {
    return (((sum >> shift) & 0xFFFFu) + count / 2) / count;
  };
  for (int y = 0; y < height; ++y) {
    std::fill(rb.begin(), rb.end(), 0u);
    std::fill(ag.begin(), ag.end(), 0u);
    for (int row = 0; row < factor; ++row) {
      const int sy = std::clamp(y0 + y * factor + row, 0, src.height - 1);
      const auto* in = reinterpret_cast<const std::uint32_t*>(
                           src.data + static_cast<std::ptrdiff_t>(sy) * src.stride) +
                       first;
      for (size_t i = 0; i < rb.size(); ++i) {
        rb[i] += in[i] & 0x00FF00FFu;
        ag[i] += (in[i] >> 8) & 0x00FF00FFu;
      }
    }
    std::uint32_t* out = wordRow(dst, dstStride, y);
    const int* column = columns.data();
    for (int x = 0; x < width; ++x) {
      std::uint32_t sumRb = 0, sumAg = 0;
      for (int i = 0; i < factor; ++i, ++column) {
        sumRb += rb[static_cast<size_t>(*column)];
        sumAg += ag[static_cast<size_t>(*column)];
      }
      out[x] = lane(sumRb, 0) | lane(sumRb, 16) << 16 | lane(sumAg, 0) << 8 | lane(sumAg, 16) << 24;
    }
  }
}

}  // namespace platform
