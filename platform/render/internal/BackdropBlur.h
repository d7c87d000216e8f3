#pragma once
// What a blur view shows: the backdrop already drawn under it, blurred in
// place. Private to the renderer.
#include "platform/ui/Geometry.h"

#include <cairo.h>

#include <span>

namespace platform {

// Blurs, in every surface of `layers`, what lies under `area` (in `cr`'s
// user space, cut to `cr`'s clip) by a gaussian-like blur of `radius` user
// units. The layers are the drawing's target and the groups pushed on it
// so far, all in the device space of `cr`; the blur reads past the area
// (and repeats the edge pixels past a layer's end) so it keeps its strength
// up to the area's edges.
void blurBackdrop(cairo_t* cr, const RoundedRect& area, double radius,
                  std::span<cairo_surface_t* const> layers);

}  // namespace platform
