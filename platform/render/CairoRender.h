#ifndef PLATFORM_RENDER_CAIRORENDER_H_
#define PLATFORM_RENDER_CAIRORENDER_H_
// The renderer's cairo side, for the desktop shell (which draws the tree
// into its window) and the renderer's own files. Product code never
// includes this header.
#include "platform/render/RenderedImage.h"
#include "platform/render/Renderer.h"

#include <cairo.h>

namespace platform {

class View;

struct RenderedImage::Surface {
  // Takes ownership of an ARGB32 image surface.
  explicit Surface(cairo_surface_t* s) : surface(s) {}
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  cairo_surface_t* surface = nullptr;
};

// The image's cairo surface (nullptr for an empty image); owned by the image.
inline cairo_surface_t* cairoSurface(const RenderedImage& image) {
  return image.surface() ? image.surface()->surface : nullptr;
}

// Where renderInto puts the view.
enum class ViewPlacement {
  // The view's bounds origin at the context's origin (what render() does).
  OwnBounds,
  // As its superview sees it: position, anchor point and transform apply,
  // so a window lands at its frame in screen coordinates.
  InSuperview,
};

// Draws the view and its subviews into `cr` in the context's current user
// space, taken as points (scale it to pixels first). Uses OVER only; `cr`'s
// state is left as found. Ignores options.scale and options.background.
// Without `drawsText` texts are left out (RenderOptions::drawsText).
void renderInto(cairo_t* cr, const View& view, ViewPlacement placement = ViewPlacement::OwnBounds,
                bool drawsText = true);

// What happens to web views (WebView, LegacyWebView) and their area.
enum class WebContent {
  // Drawn as any view (their background colour).
  Painted,
  // Their area is cleared to transparent instead, wiping what lies behind
  // them; their subviews and the views above them still draw. The desktop
  // shell's native layer, under which the real pages show through.
  CutOut,
};

// Every visible window of the application, back to front, at its frame in
// screen coordinates (the shell's whole native layer). Runs no layout.
// `beneath`, when given, is the picture this drawing will be laid over
// (the shell's pages), an ARGB32 image with the target's pixels: a blur
// view then blurs it too under its area, where the drawing turns opaque.
// Elsewhere the drawing is the same with or without it. With `beneath` the
// target must start clear (a new surface, as the shell's layer is): what
// the drawing puts under a blur view is then told from the steps drawn,
// without reading the pixels back.
void renderScreenInto(cairo_t* cr, WebContent web = WebContent::Painted, bool drawsText = true,
                      cairo_surface_t* beneath = nullptr);

}  // namespace platform

#endif  // PLATFORM_RENDER_CAIRORENDER_H_
