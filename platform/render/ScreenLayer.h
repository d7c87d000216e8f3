#ifndef PLATFORM_RENDER_SCREENLAYER_H_
#define PLATFORM_RENDER_SCREENLAYER_H_
// The desktop shell's native layer kept between frames: every visible
// window drawn into one ARGB32 surface, as renderScreenInto draws them,
// where each frame redraws only the device pixels whose drawing changed
// (a view moved, restyled, added or gone; its content marked with
// setNeedsDisplay(); an animation's step; anything under a blur view, or
// the pictures beneath). A frame where nothing changed draws nothing. The
// pixels are always those a whole drawing of the screen would give.
// Main thread only, like the views it draws.
//
// A layer given a queue to prepare on does not make in a frame what costs
// more than a frame: when the frame would first have to make copies of its
// pictures at their drawn sizes (a newly shown window's backgrounds), it
// makes them on that queue instead and shows the frame it kept until they
// are made (isPreparing()); the main queue then hands them to the drawing
// (onPrepared) and the next frame shows the window whole. A layer with
// nothing kept yet (its first frame, a new size) draws at once.
#include "platform/dispatch/Queue.h"
#include "platform/render/CairoRender.h"

#include <cairo.h>

#include <functional>
#include <memory>

namespace platform {

class ScreenLayer {
 public:
  // Without a queue every frame is made whole in update().
  explicit ScreenLayer(QueueRef prepareOn = nullptr);
  ~ScreenLayer();
  ScreenLayer(const ScreenLayer&) = delete;
  ScreenLayer& operator=(const ScreenLayer&) = delete;

  // Brings the layer up to date with the screen at `scale` device pixels a
  // point, over `beneath` (renderScreenInto's; may be null), and answers
  // its surface (owned by the layer; valid until the next update). Null
  // when the screen has no area.
  cairo_surface_t* update(double scale, WebContent web, bool drawsText,
                          cairo_surface_t* beneath = nullptr);

  // The device pixels the last update drew, as x, y, width, height (all
  // zero when it drew nothing).
  struct Drawn {
    int x = 0, y = 0, width = 0, height = 0;
    bool whole = false;
  };
  Drawn lastDrawn() const { return lastDrawn_; }

  // The next update draws everything again (its surface was drawn over).
  void invalidate();

  // True from an update that started a preparation until the main queue
  // has run its end: updates meanwhile keep the frame before.
  bool isPreparing() const;
  // Called on the main queue when a preparation has ended: the next update
  // draws what it prepared (the shell asks for a frame).
  void setOnPrepared(std::function<void()> prepared);

 private:
  struct State;
  std::unique_ptr<State> state_;
  Drawn lastDrawn_;
};

}  // namespace platform

#endif  // PLATFORM_RENDER_SCREENLAYER_H_
