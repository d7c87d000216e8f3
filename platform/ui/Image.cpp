/*
 * Creates images from names, files, encoded bytes, raw pixels or a plain colour, and derives
 * variants from them. Named lookups go through the shared ImageCache, while files and data are
 * decoded and end in fromPixels, or in animated when there are several frames. Pixels are held
 * through a shared pointer to const data, so the variants made by copy reuse the same buffer. An
 * image without pixels reads as an empty one, which lets size and pixels work on missing images
 * too.
 */
#include "platform/ui/Image.h"

#include "platform/foundation/Files.h"
#include "platform/ui/ImageCache.h"
#include "platform/ui/ImageDecoder.h"
#include "platform/ui/ImageLookup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace platform {
namespace {

const ImagePixels& noPixels() {
  static const ImagePixels empty;
  return empty;
}

}  // namespace

// Pixels are stored row by row as ARGB with the colour multiplied by alpha; this undoes that. For
// 0x80400000, alpha is 128/255 and red is 64/128 = 0.5. Points outside the image are clear.
Color ImagePixels::colorAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  const uint32_t p =
      argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  const double a = (p >> 24) / 255.0;
  // Without this a fully transparent pixel would divide by zero below.
  if (a == 0) return Color::clear();
  // The cap at 1 handles a channel stored larger than its alpha.
  const auto unpremultiply = [a](uint32_t c) { return std::min(1.0, (c & 0xFF) / 255.0 / a); };
  return Color(unpremultiply(p >> 16), unpremultiply(p >> 8), unpremultiply(p), a);
}

Image::Image(Key) {}

ImageRef Image::named(std::string_view name) {
  return ImageCache::shared().imageNamed(name);
}

ImageRef Image::named(std::string_view name, const Bundle& bundle) {
  return ImageCache::shared().imageNamed(name, bundle);
}

Expected<ImageRef> Image::fromFile(const std::filesystem::path& path) {
  auto bytes = readWholeFile(path);
  if (!bytes.has_value()) return unexpected(bytes.error());
  auto image = fromData(*bytes, scaleFromFileName(path));
  // A decoding error does not know the file, so the path is put in front of its message; the code
  // is kept.
  if (!image.has_value())
    return unexpected(image.error().code, path.string() + ": " + image.error().message);
  return image;
}

Expected<ImageRef> Image::fromData(std::string_view bytes, double scale) {
  return fromData(bytes, scale, Size());
}

Expected<ImageRef> Image::fromData(std::string_view bytes, double scale, Size fit) {
  auto decoded = decodeImage(bytes, maxImagePixels(), fit);
  if (!decoded.has_value()) return unexpected(decoded.error());
  if (scale <= 0) scale = 1;
  // The decoder's factor joins the requested scale: 2 with a factor of 0.5 gives 1, so 100 pixels
  // measure 100 points.
  scale *= decoded->scale;
  if (decoded->frames.size() == 1) return fromPixels(std::move(decoded->frames.front()), scale);
  std::vector<ImageRef> frames;
  frames.reserve(decoded->frames.size());
  for (auto& pixels : decoded->frames) frames.push_back(fromPixels(std::move(pixels), scale));
  // Casting away const is valid here, as animated has just created the object as a non-const Image
  // and nobody else holds it yet.
  auto image = std::const_pointer_cast<Image>(
      animated(std::move(frames), std::move(decoded->frameDurations)));
  image->loopCount_ = decoded->loopCount;
  return ImageRef(image);
}

ImageRef Image::missing(std::string name) {
  auto image = std::make_shared<Image>(Key{});
  image->name_ = std::move(name);
  image->missing_ = true;
  return image;
}

ImageRef Image::fromPixels(ImagePixels pixels, double scale) {
  auto image = std::make_shared<Image>(Key{});
  image->pixels_ = std::make_shared<const ImagePixels>(std::move(pixels));
  image->scale_ = scale > 0 ? scale : 1;
  return image;
}

ImageRef Image::filled(const Color& color, Size size, double scale) {
  ImagePixels pixels;
  // Partial pixels round up: a width of 10.2 at scale 2 needs 21 pixels, and size then reports
  // 10.5.
  pixels.width = std::max(0, static_cast<int>(std::ceil(size.width * scale)));
  pixels.height = std::max(0, static_cast<int>(std::ceil(size.height * scale)));
  const double a = std::clamp(color.a, 0.0, 1.0);
  // Colours are multiplied by alpha to match what colorAt expects. Red at alpha 0.5 gives 128 for
  // both alpha and red, so the pixel is 0x80800000.
  const auto channel = [a](double c) {
    return static_cast<uint32_t>(std::lround(std::clamp(c, 0.0, 1.0) * a * 255));
  };
  const uint32_t argb = (static_cast<uint32_t>(std::lround(a * 255)) << 24) |
                        (channel(color.r) << 16) | (channel(color.g) << 8) | channel(color.b);
  pixels.argb.assign(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height), argb);
  return fromPixels(std::move(pixels), scale);
}

ImageRef Image::animated(std::vector<ImageRef> frames, double duration) {
  // Null frames go first so that the time is shared among the real ones: 2 seconds over 4 frames
  // is 0.5 each.
  std::erase(frames, nullptr);
  const size_t count = frames.size();
  std::vector<double> durations(count,
                                count ? std::max(0.0, duration) / static_cast<double>(count) : 0.0);
  return animated(std::move(frames), std::move(durations));
}

ImageRef Image::animated(std::vector<ImageRef> frames, std::vector<double> frameDurations) {
  std::erase(frames, nullptr);
  // Missing durations become 0 and surplus ones are dropped, which keeps both lists the same
  // length for frameIndexAt.
  frameDurations.resize(frames.size(), 0.0);
  auto image = std::make_shared<Image>(Key{});
  if (!frames.empty()) {
    // The first frame also serves as the still picture, giving the animation its size and scale.
    // With a single frame the list stays empty and the result is a plain image.
    image->pixels_ = frames.front()->pixels_;
    image->scale_ = frames.front()->scale_;
    image->missing_ = frames.front()->missing_;
  }
  if (frames.size() > 1) {
    image->frames_ = std::move(frames);
    image->frameDurations_ = std::move(frameDurations);
  }
  return image;
}

size_t Image::decodedBytes() const {
  const auto bytesOf = [](const ImagePixels& p) { return p.argb.size() * sizeof(std::uint32_t); };
  // An animation's own pixels are the first frame's buffer, so adding them to the frames would
  // count it twice.
  if (frames_.empty()) return bytesOf(pixels());
  size_t total = 0;
  for (const auto& frame : frames_) total += frame ? bytesOf(frame->pixels()) : 0;
  return total;
}

Size Image::size() const {
  const ImagePixels& p = pixels();
  return Size(p.width / scale_, p.height / scale_);
}

const ImagePixels& Image::pixels() const {
  return pixels_ ? *pixels_ : noPixels();
}

double Image::duration() const {
  return std::accumulate(frameDurations_.begin(), frameDurations_.end(), 0.0);
}

size_t Image::frameIndexAt(double seconds) const {
  const double total = duration();
  // Written as a negation so that NaN also gives the first frame, along with zero and negative
  // times.
  if (!isAnimated() || total <= 0 || !(seconds > 0)) return 0;
  // Time wraps around without regard to the loop count. With durations 0.1, 0.2 and 0.3, second
  // 0.75 becomes 0.15, passes the first frame and lands in index 1.
  double t = std::fmod(seconds, total);
  for (size_t i = 0; i < frameDurations_.size(); ++i) {
    if (t < frameDurations_[i]) return i;
    t -= frameDurations_[i];
  }
  // Reached when rounding in the subtractions leaves a small remainder after the last frame.
  return frameDurations_.size() - 1;
}

std::shared_ptr<Image> Image::copy() const {
  return std::make_shared<Image>(*this);
}

ImageRef Image::resizable(const EdgeInsets& capInsets, ImageResizingMode mode) const {
  auto image = copy();
  image->capInsets_ = capInsets;
  image->resizingMode_ = mode;
  return image;
}

ImageRef Image::stretchable(double leftCapWidth, double topCapHeight) const {
  const Size s = size();
  const double left = std::max(0.0, leftCapWidth);
  const double top = std::max(0.0, topCapHeight);
  // Leaves one point to stretch between the caps: a width of 20 with a left cap of 9 gives a right
  // cap of 10. A left cap of 0 means no caps on that axis, so the whole width stretches.
  const double right = left > 0 ? std::max(0.0, s.width - left - 1) : 0;
  const double bottom = top > 0 ? std::max(0.0, s.height - top - 1) : 0;
  return resizable(EdgeInsets(top, left, bottom, right), ImageResizingMode::Stretch);
}

ImageRef Image::withRenderingMode(ImageRenderingMode mode) const {
  auto image = copy();
  image->renderingMode_ = mode;
  return image;
}

ImageRef Image::withName(std::string name) const {
  auto image = copy();
  image->name_ = std::move(name);
  return image;
}

Expected<std::string> Image::pngData() const {
  if (missing_) return unexpected(1, "the image " + name_ + " is missing");
  // For an animation this encodes the first frame.
  return encodePng(pixels());
}

}  // namespace platform
