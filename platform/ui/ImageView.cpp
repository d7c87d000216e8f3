/*
 * Keeps what an image view shows and works out which picture to draw, where and in which tint.
 * Image changes go through showImage and playback changes through play, which records the start
 * time and arms a one-shot timer. The timer only requests redraws; the frame is computed from the
 * time asked for, so a late tick skips frames instead of slowing the animation. A generation
 * counter, raised by setImage and setImageURL, tells a finished download whether it is still
 * wanted.
 */
#include "platform/ui/ImageView.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {
namespace {

constexpr double kDefaultFrameSeconds = 1.0 / 30.0;
// The platform's default tint (system blue).
constexpr Color kDefaultTint(0, 0.478, 1, 1);

Duration toDuration(double seconds) {
  return std::chrono::duration_cast<Duration>(
      std::chrono::duration<double>(std::max(0.0, seconds)));
}

}  // namespace

ImageView::ImageView() : ImageView(Rect()) {}

ImageView::ImageView(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
}

ImageView::ImageView(ImageRef image) : ImageView(Rect()) {
  if (image) setFrame(Rect(Point(), image->size()));
  setImage(std::move(image));
}

ImageView::~ImageView() = default;

void ImageView::setImage(ImageRef image) {
  imageURL_.clear();
  // Raising the generation makes a download under way drop its result, so it can't replace this
  // image later.
  ++urlGeneration_;
  showImage(std::move(image));
}

void ImageView::showImage(ImageRef image) {
  image_ = std::move(image);
  if (image_ && image_->isAnimated()) {
    // A run of animationImages has priority and keeps playing over the new image; otherwise
    // playback restarts at the new image's first frame.
    if (playing_ != Playing::AnimationImages) play(Playing::AnimatedImage);
  } else if (playing_ == Playing::AnimatedImage) {
    play(Playing::Nothing);
  }
  setNeedsDisplay();
}

void ImageView::setImageNamed(std::string_view name) {
  setImage(Image::named(name));
}

std::string ImageView::imageName() const {
  return image_ ? image_->name() : std::string();
}

void ImageView::setAnimationImages(std::vector<ImageRef> images) {
  std::erase(images, nullptr);
  animationImages_ = std::move(images);
  if (animationImages_.empty() && playing_ == Playing::AnimationImages) play(Playing::Nothing);
  setNeedsDisplay();
}

void ImageView::setAnimationDuration(double seconds) {
  animationDuration_ = std::max(0.0, seconds);
}

void ImageView::setAnimationRepeatCount(int count) {
  animationRepeatCount_ = std::max(0, count);
}

void ImageView::startAnimating() {
  if (!animationImages_.empty()) {
    play(Playing::AnimationImages);
  } else if (image_ && image_->isAnimated()) {
    play(Playing::AnimatedImage);
  }
}

void ImageView::stopAnimating() {
  play(Playing::Nothing);
}

bool ImageView::isAnimating() const {
  // playing_ stays set after the last repeat, so the position decides whether anything still runs.
  return playing_ != Playing::Nothing && frameAt(now()).has_value();
}

// Restarts the clock even when `what` is already playing, and cancels the old timer before arming
// one for the new start.
void ImageView::play(Playing what) {
  playing_ = what;
  playStart_ = now();
  frameTimer_.cancel();
  if (what != Playing::Nothing) scheduleNextFrame();
  setNeedsDisplay();
}

const std::vector<ImageRef>& ImageView::playingFrames() const {
  static const std::vector<ImageRef> none;
  if (playing_ == Playing::AnimationImages) return animationImages_;
  if (playing_ == Playing::AnimatedImage && image_) return image_->images();
  return none;
}

std::vector<Duration> ImageView::playingDurations() const {
  std::vector<double> seconds;
  if (playing_ == Playing::AnimatedImage && image_) {
    seconds = image_->frameDurations();
  } else if (playing_ == Playing::AnimationImages && !animationImages_.empty()) {
    const size_t count = animationImages_.size();
    // Four images with a duration of 2 get 0.5 s each; with a duration of 0 they get 1/30 s each.
    const double total = animationDuration_ > 0 ? animationDuration_ : count * kDefaultFrameSeconds;
    seconds.assign(count, total / static_cast<double>(count));
  }
  // Whole clock ticks, so frame boundaries are exact points in time.
  std::vector<Duration> durations;
  // At least one tick a frame keeps the loop total above zero for the modulo in positionAt, and
  // keeps the timer from being armed with no delay.
  for (double s : seconds) durations.push_back(std::max(Duration(1), toDuration(s)));
  return durations;
}

std::optional<ImageView::FramePosition> ImageView::positionAt(TimePoint time) const {
  const auto durations = playingDurations();
  if (durations.empty()) return std::nullopt;
  Duration total{};
  for (Duration d : durations) total += d;
  const Duration elapsed = std::max(Duration{}, time - playStart_);
  // An animated image loops for as long as it is shown.
  if (playing_ == Playing::AnimationImages && animationRepeatCount_ > 0 &&
      elapsed >= total * animationRepeatCount_) {
    return std::nullopt;
  }
  // With frames of 100 and 200 ms and 750 ms elapsed, inLoop is 150; frame 0 uses up 100, so frame
  // 1 is showing with 150 ms to go.
  Duration inLoop = elapsed % total;
  for (size_t i = 0; i < durations.size(); ++i) {
    if (inLoop < durations[i]) return FramePosition{i, durations[i] - inLoop};
    inLoop -= durations[i];
  }
  return FramePosition{durations.size() - 1, durations.back()};
}

std::optional<size_t> ImageView::frameAt(TimePoint time) const {
  const auto position = positionAt(time);
  return position ? std::optional(position->frame) : std::nullopt;
}

void ImageView::scheduleNextFrame() {
  const auto position = positionAt(now());
  if (!position || playingFrames().size() < 2) return;
  // Each firing arms the next from the current time, so delays don't add up. The firing after the
  // last repeat still requests a redraw, which brings image_ back, and then arms nothing.
  frameTimer_.start(mainQueue(), position->untilNext, [this] {
    setNeedsDisplay();
    scheduleNextFrame();
  });
}

ImageRef ImageView::displayedImage(TimePoint time) const {
  if (playing_ != Playing::Nothing) {
    const auto& frames = playingFrames();
    // The durations and frames of an animated image are separate lists, hence the bounds check.
    // Once the repeats are over there is no index, and image_ shows again.
    if (const auto index = frameAt(time); index && *index < frames.size()) return frames[*index];
  }
  return image_;
}

void ImageView::setImageURL(const std::string& url, ImageRef placeholder) {
  imageURL_ = url;
  // Raised even when the cache answers, so an older load can't overwrite the cached picture.
  const uint64_t generation = ++urlGeneration_;
  auto& loader = RemoteImageLoader::shared();
  const Size fit = pixelsShown();
  // This calls showImage because setImage would clear imageURL_ and raise the generation again.
  if (ImageRef cached = loader.cachedImage(url, fit)) return showImage(std::move(cached));
  showImage(std::move(placeholder));
  if (!RemoteImageLoader::isLoadableURL(url)) return;
  loader.load(url, fit, bindWeak(this, [generation](ImageView& self, Expected<ImageRef> result) {
                // If A is requested and then B, A's late result carries the older generation and
                // is dropped. A failure leaves the placeholder in place.
                if (self.urlGeneration_ != generation || !result.has_value()) return;
                self.showImage(std::move(*result));
              }));
}

Size ImageView::pixelsShown() const {
  // Only the modes that draw the picture into the bounds; the others show
  // it at its own size.
  const ContentMode mode = contentMode();
  const bool intoBounds = mode == ContentMode::ScaleToFill || mode == ContentMode::ScaleAspectFit ||
                          mode == ContentMode::ScaleAspectFill || mode == ContentMode::Redraw;
  const Size size = bounds().size;
  if (!intoBounds || size.width <= 0 || size.height <= 0) return Size();
  const double scale = Screen::main().scale();
  // Rounding up covers a partly used last pixel: 33.5 points at scale 3 ask for 101 pixels, not
  // 100.
  return Size(std::ceil(size.width * scale), std::ceil(size.height * scale));
}

std::optional<Color> ImageView::tintForDrawing() const {
  const ImageRef shown = displayedImage();
  if (!shown || shown->renderingMode() != ImageRenderingMode::AlwaysTemplate) return std::nullopt;
  return tintColor().value_or(kDefaultTint);
}

Rect ImageView::imageRect(ContentMode mode, Size imageSize, const Rect& bounds) {
  const double iw = imageSize.width, ih = imageSize.height;
  const double bw = bounds.width(), bh = bounds.height();
  // `fx` and `fy` share out the free space: 0 is left or top, 0.5 centred, 1 right or bottom. A
  // picture larger than the bounds makes that space negative and sticks out.
  const auto place = [&](double w, double h, double fx, double fy) {
    return Rect(bounds.x() + (bw - w) * fx, bounds.y() + (bh - h) * fy, w, h);
  };
  switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw: return bounds;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
      if (iw <= 0 || ih <= 0) return place(0, 0, 0.5, 0.5);
      const double sx = bw / iw, sy = bh / ih;
      // A 100 by 50 picture in 200 by 200 bounds has sx 2 and sy 4: fit gives 200 by 100 at y 50,
      // fill gives 400 by 200 at x -100.
      const double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      return place(iw * s, ih * s, 0.5, 0.5);
    }
    case ContentMode::Center: return place(iw, ih, 0.5, 0.5);
    case ContentMode::Top: return place(iw, ih, 0.5, 0);
    case ContentMode::Bottom: return place(iw, ih, 0.5, 1);
    case ContentMode::Left: return place(iw, ih, 0, 0.5);
    case ContentMode::Right: return place(iw, ih, 1, 0.5);
    case ContentMode::TopLeft: return place(iw, ih, 0, 0);
    case ContentMode::TopRight: return place(iw, ih, 1, 0);
    case ContentMode::BottomLeft: return place(iw, ih, 0, 1);
    case ContentMode::BottomRight: return place(iw, ih, 1, 1);
  }
  return bounds;
}

Rect ImageView::imageRectForDrawing(TimePoint time) const {
  const ImageRef shown = displayedImage(time);
  return imageRect(contentMode(), shown ? shown->size() : Size(), bounds());
}

Size ImageView::sizeThatFits(Size) const {
  return image_ ? image_->size() : Size();
}

Size ImageView::intrinsicContentSize() const {
  // Without an image this answers -1 by -1, where sizeThatFits answers an empty size.
  return image_ ? image_->size() : Size(-1, -1);
}

}  // namespace platform
