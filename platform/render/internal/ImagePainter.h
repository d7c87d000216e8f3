#ifndef PLATFORM_RENDER_INTERNAL_IMAGEPAINTER_H_
#define PLATFORM_RENDER_INTERNAL_IMAGEPAINTER_H_
// Images as views show them, private to the renderer: placed by a content
// mode, tinted when asked, and a missing image as a placeholder.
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

// A translucent box of a colour chosen by the name, outlined, with the name
// written in it: what stands for an image the bundle lacks.
void paintPlaceholder(cairo_t* cr, const Rect& rect, std::string_view name);

}  // namespace platform

#endif  // PLATFORM_RENDER_INTERNAL_IMAGEPAINTER_H_
