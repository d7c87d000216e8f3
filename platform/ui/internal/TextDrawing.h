#ifndef PLATFORM_UI_INTERNAL_TEXTDRAWING_H_
#define PLATFORM_UI_INTERNAL_TEXTDRAWING_H_
// Drawing laid-out text with cairo, private to platform/ui and
// platform/render. Pango draws the fills, underlines, strike-throughs and
// backgrounds; this adds what pango cannot: outlined glyphs (stroke width
// and colour), pattern-image fills, text shadows and inline images.
#include "platform/ui/internal/PangoLayoutBuilder.h"

#include "platform/ui/internal/TextShadowCounts.h"

#include <cairo.h>

namespace platform::text {

// Draws the shown lines of `layout` with its top left corner at `origin`,
// in cr's user space taken as points.
void drawLayout(cairo_t* cr, const TextLayout& layout, Point origin);

// Lays out and draws text a label or a text view placed, clipped to its
// clip (nothing when the clip is empty).
void drawPlacedText(cairo_t* cr, const PlacedText& placed);

}  // namespace platform::text

#endif  // PLATFORM_UI_INTERNAL_TEXTDRAWING_H_
