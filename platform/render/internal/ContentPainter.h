#ifndef PLATFORM_RENDER_INTERNAL_CONTENTPAINTER_H_
#define PLATFORM_RENDER_INTERNAL_CONTENTPAINTER_H_
// Draws a view's own content (between its background and its subviews):
// the kit's content classes by their properties, any other view through
// its draw(). Private to the renderer.
#include "platform/render/internal/RenderPass.h"
#include "platform/ui/View.h"

#include <cairo.h>

namespace platform {

// `cr` is in the view's bounds space. Answers false when it painted
// nothing for sure (no picture, no text drawn, a draw() that painted
// nothing).
bool paintContent(cairo_t* cr, const View& view, const PresentationValues& p, RenderPass& pass);

// False for content that can reach past the bounds (an image view showing
// its image larger than itself without clipping).
bool contentStaysInBounds(const View& view);

}  // namespace platform

#endif  // PLATFORM_RENDER_INTERNAL_CONTENTPAINTER_H_
