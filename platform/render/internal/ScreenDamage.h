#ifndef PLATFORM_RENDER_INTERNAL_SCREENDAMAGE_H_
#define PLATFORM_RENDER_INTERNAL_SCREENDAMAGE_H_
// Which device pixels of the screen's drawing changed since the last frame
// (private to platform/render). Each frame walks the windows as the
// renderer draws them and keeps, for every view, a signature of everything
// its own drawing reads (its values as presented, its place on the device,
// its content generation, its place among its siblings) and the device box
// it draws in. A view whose signature or box changed, or that came or
// went, damages its old and its new box. A blur view also changes when
// anything drawn before it changed where it reads, or when the pictures
// beneath changed: then all it reads is redrawn with it, so it blurs a
// whole backdrop; otherwise its kept blur is written again as it is.
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

// Whole device pixels x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  // The pixels `r` (device units) touches, with a pixel to spare for
  // antialiased edges; nothing when it is not finite.
  static PixelBox around(const Rect& r);
  bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
  bool meets(const PixelBox& o) const {
    return !isEmpty() && !o.isEmpty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  PixelBox united(const PixelBox& o) const;
  PixelBox cutTo(int width, int height) const;
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

class ScreenDamage {
 public:
  // What one frame redraws.
  struct Frame {
    // Everything, from clear.
    bool whole = true;
    // Otherwise the box to clear and redraw (empty: nothing changed).
    PixelBox redraw;
    // Blur views drawn in it whose kept blur still holds.
    std::unordered_set<const View*> reusedBlurs;
  };

  // Walks the visible windows as drawn at `scale` into `width` x `height`
  // device pixels. Then readsBeneath() tells whether a blur reads the
  // pictures beneath (whose change the caller finds out), and compare()
  // answers what to redraw.
  void walk(double scale, int width, int height);
  bool readsBeneath() const { return readsBeneath_; }
  // The blur views of the walk that blur the drawing itself (not a group).
  const std::vector<const View*>& blurs() const { return blurs_; }
  Frame compare(bool beneathChanged);
  // The next frame is drawn whole (the drawing was lost or not finished).
  void forget() { previous_.clear(), known_ = false; }
  // Whether a drawing is known (compared since, and not forgotten).
  bool knows() const { return known_; }

 private:
  struct Drawn {
    std::weak_ptr<const View> owner;
    std::uint64_t signature = 0;
    PixelBox box;
    int order = 0;
    // Blur views: the device pixels the blur reads, and whether it blurs a
    // group of an alpha below one (which this does not follow: always
    // redrawn whole).
    bool blurs = false;
    bool inGroup = false;
    PixelBox reads;
  };
  struct Place;
  std::uint64_t walkView(const View& view, const Place& place);

  std::unordered_map<const View*, Drawn> previous_;
  std::unordered_map<const View*, Drawn> current_;
  std::vector<const View*> order_;
  std::vector<const View*> blurs_;
  int width_ = 0, height_ = 0;
  double scale_ = 0;
  bool known_ = false;
  bool readsBeneath_ = false;
};

}  // namespace platform

#endif  // PLATFORM_RENDER_INTERNAL_SCREENDAMAGE_H_
