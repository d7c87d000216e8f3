#ifndef PLATFORM_UI_IMAGEVIEW_H_
#define PLATFORM_UI_IMAGEVIEW_H_
// A view that shows an image: by bundle name, by URL through the remote
// loader, or as an animation (animationImages, or an animated image such as
// a GIF, which plays by itself). It takes no touches by default,
// and the content mode (View::contentMode) places the image in the bounds.
//
// The name an image was asked by stays readable even when the bundle lacks
// the picture (imageName()), so a driver can find the view by it and the
// renderer can show a placeholder with it.
//
// Animations run on the dispatch clock: displayedImage() answers the frame
// for any instant, and a frame timer marks the view changed at each frame.
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ImageView : public View {
 public:
  ImageView();
  explicit ImageView(const Rect& frame);
  explicit ImageView(ImageRef image);
  ~ImageView() override;

  ImageRef image() const { return image_; }
  // Starts an animated image playing; a still one stops nothing else.
  void setImage(ImageRef image);
  // The image by bundle name, with or without ".png" (Image::named).
  void setImageNamed(std::string_view name);
  // The bundle name of the shown image (empty when none, or when it was
  // not loaded by name).
  std::string imageName() const;

  // ---- Animation ----
  const std::vector<ImageRef>& animationImages() const { return animationImages_; }
  void setAnimationImages(std::vector<ImageRef> images);
  // Seconds a loop through animationImages takes (0: 1/30 s a frame).
  double animationDuration() const { return animationDuration_; }
  void setAnimationDuration(double seconds);
  // Loops to play (0: forever).
  int animationRepeatCount() const { return animationRepeatCount_; }
  void setAnimationRepeatCount(int count);
  // Plays animationImages, or the animated image, from its first frame.
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const;

  // The picture to draw at `time`: the animation's frame while animating,
  // else the image (a still image; an animated image not playing shows
  // its first frame).
  ImageRef displayedImage(TimePoint time) const;
  ImageRef displayedImage() const { return displayedImage(now()); }

  // ---- Remote images ----
  // Shows `placeholder` at once (nothing when null) and the picture at
  // `url` when the remote loader has it; a failed load keeps the
  // placeholder. A later call (or setImage) supersedes a load under way.
  // A view whose content mode draws the picture into its bounds asks for
  // it no larger than its bounds take on the screen (a larger picture is
  // decoded that small), so size the view first.
  void setImageURL(const std::string& url, ImageRef placeholder = nullptr);
  const std::string& imageURL() const { return imageURL_; }

  // ---- Tint and geometry ----
  // Draw a template image (or the image, when tinting is forced) in this
  // colour: the view's tint colour (View::tintColor).
  std::optional<Color> tintForDrawing() const;
  // Where a picture of `imageSize` goes in `bounds` for a content mode.
  static Rect imageRect(ContentMode mode, Size imageSize, const Rect& bounds);
  // Where the displayed image goes in this view's bounds.
  Rect imageRectForDrawing(TimePoint time) const;

  // The image's size.
  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;

 private:
  enum class Playing { Nothing, AnimationImages, AnimatedImage };

  // The pixels the bounds take on the screen when the picture is drawn
  // into them; a zero size when it is not, or the bounds are empty.
  Size pixelsShown() const;
  // Shows an image without touching a remote load.
  void showImage(ImageRef image);
  void play(Playing what);
  void scheduleNextFrame();
  const std::vector<ImageRef>& playingFrames() const;
  std::vector<Duration> playingDurations() const;
  struct FramePosition {
    size_t frame = 0;
    Duration untilNext{};  // until the next frame starts
  };
  // The frame playing at `time`, or nothing once the repeats are over.
  std::optional<FramePosition> positionAt(TimePoint time) const;
  std::optional<size_t> frameAt(TimePoint time) const;

  ImageRef image_;
  std::vector<ImageRef> animationImages_;
  double animationDuration_ = 0;
  int animationRepeatCount_ = 0;
  // Which frames play, since when.
  Playing playing_ = Playing::Nothing;
  TimePoint playStart_{};
  OneShotTimer frameTimer_;
  std::string imageURL_;
  uint64_t urlGeneration_ = 0;
};

}  // namespace platform

#endif  // PLATFORM_UI_IMAGEVIEW_H_
