#ifndef PLATFORM_UI_INTERNAL_IMAGEDRAWING_H_
#define PLATFORM_UI_INTERNAL_IMAGEDRAWING_H_
// Drawing images with cairo, private to platform/ui and platform/render.
// The renderer draws image views and button images through these, and the
// text engine draws inline images and pattern colours with them.
#include "platform/ui/Image.h"

#include <cairo.h>

#include <memory>
#include <optional>

namespace platform::imaging {

struct SurfaceDestroy {
  void operator()(cairo_surface_t* surface) const;
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;

// A cairo surface over the pixels (no copy: the pixels must outlive it).
// Null for empty pixels.
SurfacePtr surfaceFor(const ImagePixels& pixels);

// Draws `image` (its first frame; pass a frame of images() for an animation)
// into `rect` (points, cr's user space): scaled to fill it, or in nine
// parts when it has cap insets (the caps keep their size, the middle tiles
// or stretches by its resizing mode). A template image, or any image given
// a tint, is drawn as a mask filled with the tint. A missing image draws
// nothing.
void drawImage(cairo_t* cr, const Image& image, const Rect& rect,
               std::optional<Color> tint = std::nullopt);

}  // namespace platform::imaging

#endif  // PLATFORM_UI_INTERNAL_IMAGEDRAWING_H_
