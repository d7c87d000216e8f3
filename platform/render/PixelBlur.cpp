#include "platform/render/PixelBlur.h"

#include "platform/render/AlphaBlur.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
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

// Four words at a time, and the same bytes as eight 16-bit lanes (GCC's and
// clang's vector types: SSE2 or NEON, or plain code where there is none).
using Words4 = std::uint32_t __attribute__((vector_size(16)));
using Lanes16 = std::uint16_t __attribute__((vector_size(16)));

inline Words4 loadWords(const std::uint32_t* p) {
  Words4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void storeWords(std::uint32_t* p, const Words4& v) {
  std::memcpy(p, &v, sizeof v);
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
      size_t i = 0;
      for (; i + 4 <= rb.size(); i += 4) {
        const Words4 word = loadWords(in + i);
        storeWords(rb.data() + i, loadWords(rb.data() + i) + (word & 0x00FF00FFu));
        storeWords(ag.data() + i, loadWords(ag.data() + i) + ((word >> 8) & 0x00FF00FFu));
      }
      for (; i < rb.size(); ++i) {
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

namespace {

// Where pixel `n` of a picture resampled from `from` pixels to `to` samples
// the source: between its pixels `first` and `first + 1` (both cut to its
// `size`), `weight` / 256 of the way from the first to the second. Pixel
// n's centre, n + 0.5, falls at (n + 0.5) * from / to in the source, whose
// pixel centres lie at i + 0.5.
struct Tap {
  int first = 0, second = 0;
  std::uint32_t weight = 0;
};

Tap tapOf(int n, long long from, long long to, int size) {
  // (n + 0.5) * from / to - 0.5 = ((2n + 1) from - to) / (2 to).
  const long long numerator = (2LL * n + 1) * from - to;
  const long long denominator = 2 * to;
  long long first = numerator / denominator;
  if (numerator % denominator < 0) --first;
  const long long remainder = numerator - first * denominator;
  Tap tap;
  tap.weight = static_cast<std::uint32_t>((remainder * 256 + to) / denominator);
  tap.first = static_cast<int>(std::clamp<long long>(first, 0, size - 1));
  tap.second = static_cast<int>(std::clamp<long long>(first + 1, 0, size - 1));
  return tap;
}

// Four stored words mixed as mix() mixes one: the same sums in 16-bit lanes.
inline void mixWords(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weight,
                     std::uint32_t* out) {
  Lanes16 va, vb;
  std::memcpy(&va, a, sizeof va);
  std::memcpy(&vb, b, sizeof vb);
  const auto keep = static_cast<std::uint16_t>(256 - weight);
  const auto take = static_cast<std::uint16_t>(weight);
  // Blue and red in the low byte of each lane, green and alpha in the high.
  const Lanes16 low = ((va & 0xFF) * keep + (vb & 0xFF) * take + 0x80) >> 8;
  const Lanes16 high = ((va >> 8) * keep + (vb >> 8) * take + 0x80) >> 8;
  const Lanes16 mixed = low | high << 8;
  std::memcpy(out, &mixed, sizeof mixed);
}

// `a` and `b` mixed, `weight` / 256 of the way to `b`, each channel rounded.
// Red and blue, then alpha and green, in 16-bit lanes: 255 * 256 + 128
// fits.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t rb =
      (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight + 0x00800080u) >> 8) & 0x00FF00FFu;
  const std::uint32_t ag =
      ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight + 0x00800080u) >> 8) &
      0x00FF00FFu;
  return rb | ag << 8;
}

}  // namespace

namespace {

// `src` resampled with bilinear filtering, `from` source pixels to `to`
// on each axis, into the `width` x `height` pixels of `dst` whose top left
// is pixel (x0, y0) of the resampled picture.
void resample(const PixelSource& src, long long fromX, long long toX, long long fromY,
              long long toY, int x0, int y0, std::uint8_t* dst, int dstStride, int width,
              int height) {
  const size_t w = static_cast<size_t>(width);
  std::vector<Tap> columns(w);
  for (size_t i = 0; i < w; ++i)
    columns[i] = tapOf(x0 + static_cast<int>(i), fromX, toX, src.width);
  // The source rows resampled across, two at a time: the pair the output
  // rows between them mix.
  std::vector<std::uint32_t> across(2 * w);
  int rowsHeld[2] = {-1, -1};
  const auto acrossRow = [&](int j, int slot) {
    std::uint32_t* out = across.data() + static_cast<size_t>(slot) * w;
    if (rowsHeld[slot] == j) return out;
    const auto* in = reinterpret_cast<const std::uint32_t*>(
        src.data + static_cast<std::ptrdiff_t>(j) * src.stride);
    for (size_t i = 0; i < w; ++i)
      out[i] = mix(in[columns[i].first], in[columns[i].second], columns[i].weight);
    rowsHeld[slot] = j;
    return out;
  };
  for (int y = 0; y < height; ++y) {
    const Tap row = tapOf(y0 + y, fromY, toY, src.height);
    // Rows go down in order: the upper row is often the lower one of the
    // row before, already resampled.
    int upperSlot = rowsHeld[0] == row.first ? 0 : rowsHeld[1] == row.first ? 1 : -1;
    if (upperSlot < 0) upperSlot = rowsHeld[0] == row.second ? 1 : 0;
    const std::uint32_t* upper = acrossRow(row.first, upperSlot);
    std::uint32_t* out = wordRow(dst, dstStride, y);
    if (row.weight == 0 || row.first == row.second) {
      std::copy_n(upper, w, out);
      continue;
    }
    const std::uint32_t* lower = acrossRow(row.second, 1 - upperSlot);
    size_t i = 0;
    for (; i + 4 <= w; i += 4) mixWords(upper + i, lower + i, row.weight, out + i);
    for (; i < w; ++i) out[i] = mix(upper[i], lower[i], row.weight);
  }
}

bool usable(const PixelSource& src, int width, int height) {
  return src.data && src.width > 0 && src.height > 0 && width > 0 && height > 0;
}

}  // namespace

void stretchPixels(const PixelSource& src, int factor, int x0, int y0, std::uint8_t* dst,
                   int dstStride, int width, int height) {
  if (!usable(src, width, height) || factor < 1) return;
  resample(src, 1, factor, 1, factor, x0, y0, dst, dstStride, width, height);
}

}  // namespace platform
