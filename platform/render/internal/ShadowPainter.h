#pragma once
// Soft shadows, as a layer casts them: the alpha of a shape (or of whatever
// a callback draws) offset, blurred and filled with the shadow colour.
// Private to the renderer.
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

#include <cairo.h>

#include <functional>

namespace platform {

// `cr` is in the caster's bounds space; `area` bounds what `drawCaster`
// may draw there (the shadow is cut to it, padded by the blur).
// `drawCaster` draws into the context it is given, whose user space is
// that same bounds space.
void paintShadow(cairo_t* cr, const Shadow& shadow, double opacity, const Rect& area,
                 const std::function<void(cairo_t*)>& drawCaster);

// The shadow of a (rounded) shape.
void paintShapeShadow(cairo_t* cr, const Shadow& shadow, double opacity, const RoundedRect& shape);

}  // namespace platform
