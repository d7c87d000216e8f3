#ifndef PLATFORM_RENDER_INTERNAL_IMAGEPAINTER_H_
#define PLATFORM_RENDER_INTERNAL_IMAGEPAINTER_H_
// Images as views show them, private to the renderer: placed by a content
// mode, tinted when asked, and a missing image as a placeholder.
#include "platform/render/internal/ScaledImageCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <cairo.h>

#include <optional>
#include <string_view>

namespace platform {

// Draws `image` into `rect` (cr's user space, points); a missing image
// draws placeholder(name) over `placeholderRect`.
void paintImage(cairo_t* cr, const ImageRef& image, const Rect& rect, const Rect& placeholderRect,
                std::optional<Color> tint = std::nullopt);

// Where paintImage draws `image` into `rect` (user space) from a copy at
// its device size, under `m` (user space to device pixels): the copy and
// its top left device pixel. Nothing when it draws the picture in place
// (missing, turned or sheared, or already at its size).
struct KeptPlacement {
  ScaledImageCache::Picture picture;
  double x0 = 0;
  double y0 = 0;
};
std::optional<KeptPlacement> keptPlacementOf(const cairo_matrix_t& m, const ImageRef& image,
                                             const Rect& rect, std::optional<Color> tint);

// A translucent box of a colour chosen by the name, outlined, with the name
// written in it: what stands for an image the bundle lacks.
void paintPlaceholder(cairo_t* cr, const Rect& rect, std::string_view name);

}  // namespace platform

#endif  // PLATFORM_RENDER_INTERNAL_IMAGEPAINTER_H_
