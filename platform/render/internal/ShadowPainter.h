#ifndef PLATFORM_RENDER_INTERNAL_SHADOWPAINTER_H_
#define PLATFORM_RENDER_INTERNAL_SHADOWPAINTER_H_
// Soft shadows, as a layer casts them: the alpha of a shape (or of whatever
// a callback draws) offset, blurred and filled with the shadow colour.
// Private to the renderer.
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

#include <cairo.h>

#include <functional>

namespace platform {

// Whose shadow it is: its blurred mask is kept in the thread's EffectCache
// under (view, slot) and reused while the caster, its size, its place
// within a pixel and the blur stay the same. Without a view nothing is
// kept.
struct ShadowOwner {
  const View* view = nullptr;
  int slot = 0;
};

// `cr` is in the caster's bounds space; `area` bounds what `drawCaster`
// may draw there (the shadow is cut to it, padded by the blur).
// `drawCaster` draws into the context it is given, whose user space is
// that same bounds space.
void paintShadow(cairo_t* cr, const Shadow& shadow, double opacity, const Rect& area,
                 const std::function<void(cairo_t*)>& drawCaster, const ShadowOwner& owner = {});

// The shadow of a (rounded) shape.
void paintShapeShadow(cairo_t* cr, const Shadow& shadow, double opacity, const RoundedRect& shape,
                      const ShadowOwner& owner = {});

}  // namespace platform

#endif  // PLATFORM_RENDER_INTERNAL_SHADOWPAINTER_H_
