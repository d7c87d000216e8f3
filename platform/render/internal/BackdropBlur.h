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
// up to the area's edges. `beneath`, when given, is what the target (the
// first layer) will be laid over, pixel for pixel: the target is blurred
// as laid over it and comes out opaque where it was, so what lies beneath
// blurs too.
void blurBackdrop(cairo_t* cr, const RoundedRect& area, double radius,
                  std::span<cairo_surface_t* const> layers, cairo_surface_t* beneath = nullptr);

}  // namespace platform
