#ifndef PLATFORM_UI_IMAGE_H_
#define PLATFORM_UI_IMAGE_H_
// A decoded picture, in points: its pixel size divided by its scale (2 for
// "name@2x.png"). Images are immutable and shared (ImageRef); the variants
// (resizable, template) share their pixels.
//
// An image a bundle lacks is still an image: named() answers a "missing"
// image that keeps the name it was asked by and has no pixels and no size,
// so a view showing it keeps its name (the UI driver finds views by image
// name) and the renderer draws a placeholder showing that name.
#include "platform/foundation/Bundle.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/values/Expected.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Image;
using ImageRef = std::shared_ptr<const Image>;

enum class ImageRenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };
// How the middle of a resizable image fills the space between its caps.
enum class ImageResizingMode { Tile, Stretch };

// Decoded pixels: premultiplied ARGB in native-endian 32-bit words, rows
// packed (width words a row) - the layout cairo's ARGB32 surfaces use.
struct ImagePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;

  bool empty() const { return width <= 0 || height <= 0; }
  // Straight (not premultiplied) colour of one pixel.
  Color colorAt(int x, int y) const;
};

class Image {
  struct Key {
    explicit Key() = default;
  };

 public:
  // By bundle name, through the process's ImageCache: "gifts/bg",
  // "bg.png", "ZRDAXSDK.bundle/gifts/bg". Never null; missing when the
  // bundle lacks it (see above).
  static ImageRef named(std::string_view name);
  static ImageRef named(std::string_view name, const Bundle& bundle);
  // Decodes a PNG, JPEG or GIF file (every frame of an animated GIF).
  // The scale comes from an "@2x"/"@3x" suffix of the file name.
  static Expected<ImageRef> fromFile(const std::filesystem::path& path);
  static Expected<ImageRef> fromData(std::string_view bytes, double scale = 1);
  // Decoded no larger than it takes to cover `fit` pixels (see decodeImage):
  // the same size in points, with fewer pixels (a smaller scale).
  static Expected<ImageRef> fromData(std::string_view bytes, double scale, Size fit);
  // The bytes the decoded pixels take (every frame of an animation).
  size_t decodedBytes() const;
  static ImageRef missing(std::string name);
  static ImageRef fromPixels(ImagePixels pixels, double scale = 1);
  // A picture of one colour.
  static ImageRef filled(const Color& color, Size size, double scale = 1);
  // An animation through `frames`, `duration` seconds a loop, each frame
  // shown for the same time (the platform's animatedImageWithImages).
  static ImageRef animated(std::vector<ImageRef> frames, double duration);
  // An animation whose frames show for their own times (a GIF's).
  static ImageRef animated(std::vector<ImageRef> frames, std::vector<double> frameDurations);

  Image(Key);

  // The bundle name it was loaded by (empty for images made otherwise).
  const std::string& name() const { return name_; }
  bool isMissing() const { return missing_; }
  // In points. An animated image has its first frame's size.
  Size size() const;
  double scale() const { return scale_; }
  // The first frame's pixels (empty for a missing image).
  const ImagePixels& pixels() const;

  // ---- Animation ----
  bool isAnimated() const { return frames_.size() > 1; }
  // The frames of an animated image; empty for a still one.
  const std::vector<ImageRef>& images() const { return frames_; }
  const std::vector<double>& frameDurations() const { return frameDurations_; }
  // Seconds a loop takes (0 for a still image).
  double duration() const;
  // Times the animation plays (0: forever).
  int loopCount() const { return loopCount_; }
  // The frame shown `seconds` after the animation started, looping.
  size_t frameIndexAt(double seconds) const;

  // ---- Variants ----
  const EdgeInsets& capInsets() const { return capInsets_; }
  ImageResizingMode resizingMode() const { return resizingMode_; }
  bool isResizable() const { return !(capInsets_ == EdgeInsets()); }
  ImageRef resizable(const EdgeInsets& capInsets,
                     ImageResizingMode mode = ImageResizingMode::Tile) const;
  // The platform's stretchable image: caps of the given widths and a
  // middle of one point, stretched (a zero cap stretches the whole image
  // in that direction).
  ImageRef stretchable(double leftCapWidth, double topCapHeight) const;
  ImageRenderingMode renderingMode() const { return renderingMode_; }
  ImageRef withRenderingMode(ImageRenderingMode mode) const;
  // The same pixels under another name (a cache keeps the name asked for).
  ImageRef withName(std::string name) const;

  // PNG encoding of the first frame; fails for a missing image.
  Expected<std::string> pngData() const;

 private:
  std::shared_ptr<Image> copy() const;

  std::string name_;
  bool missing_ = false;
  double scale_ = 1;
  std::shared_ptr<const ImagePixels> pixels_;
  std::vector<ImageRef> frames_;
  std::vector<double> frameDurations_;
  int loopCount_ = 0;
  EdgeInsets capInsets_;
  ImageResizingMode resizingMode_ = ImageResizingMode::Tile;
  ImageRenderingMode renderingMode_ = ImageRenderingMode::Automatic;
};

}  // namespace platform

#endif  // PLATFORM_UI_IMAGE_H_
