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
#include "platform/render/CairoRender.h"

#include <cairo.h>

#include <memory>

namespace platform {

class ScreenLayer {
 public:
  ScreenLayer();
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

 private:
  struct State;
  std::unique_ptr<State> state_;
  Drawn lastDrawn_;
};

}  // namespace platform

#endif  // PLATFORM_RENDER_SCREENLAYER_H_
