#pragma once
// What a blur view shows: the backdrop already drawn under it, blurred in
// place. Private to the renderer.
#include "platform/render/internal/EffectCache.h"
#include "platform/ui/Geometry.h"

#include <cairo.h>

#include <optional>
#include <span>

namespace platform {

class View;

// Blurs, in every surface of `layers`, what lies under `area` (in `cr`'s
// user space, cut to `cr`'s clip) by a gaussian-like blur of `radius` user
// units. The layers are the drawing's target and the groups pushed on it
// so far, all in the device space of `cr`; the blur reads past the area
// (and repeats the edge pixels past a layer's end) so it keeps its strength
// up to the area's edges. `beneath`, when given, is what the target (the
// first layer) will be laid over, pixel for pixel: the target is blurred
// as laid over it and comes out opaque where it was, so what lies beneath
// blurs too.
// With `owner` (the blur view) the blur of each layer is kept in the
// thread's EffectCache and reused while the pixels it reads and the
// region are the same; without it the blur is made and dropped.
// `told`, when given and holding a signature, tells what the first layer
// holds (everything drawn into it so far, ViewRenderer's log): the blur is
// then kept under it instead of a digest of the layer's pixels, and it
// comes back telling the layer with the blur written (empty when that
// cannot be told).
void blurBackdrop(cairo_t* cr, const RoundedRect& area, double radius,
                  std::span<cairo_surface_t* const> layers, cairo_surface_t* beneath = nullptr,
                  const View* owner = nullptr, std::optional<Signature>* told = nullptr);

}  // namespace platform
