/*
 * Draws one view, or the visible windows in turn, into a caller's cairo context or a new image.
 * The image functions settle layout if asked, size a surface from the resulting bounds, and hand
 * it to the same drawing functions that outside contexts use. Each drawing pass opens a new frame
 * in this thread's effect cache before a ViewRenderer walks the views. A snapshot is such an image
 * written to a PNG file.
 */
#include "platform/render/Renderer.h"

#include "platform/render/CairoRender.h"
#include "platform/render/internal/CairoPaths.h"
#include "platform/render/internal/EffectCache.h"
#include "platform/render/internal/FrameMemory.h"
#include "platform/render/internal/ViewRenderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// A transparent (or background-filled) surface of `size` points, a context
// on it scaled to points, drawn by `draw`.
template <class Draw>
RenderedImage renderSurface(Size size, const RenderOptions& options, Draw draw) {
  // A scale of zero or less means the main screen's scale.
  const double scale = options.scale > 0 ? options.scale : Screen::main().scale();
  const auto pixels = framePixelsOf(size, scale);
  if (!pixels) return RenderedImage();
  keepFrameBuffersInHeap();

  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels->width, pixels->height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return RenderedImage();
  }
  cairo_t* cr = cairo_create(surface);
  if (options.background) {
    setSourceColor(cr, *options.background);
    cairo_paint(cr);
  }
  // From here on the drawing works in points: at scale 2, a view 100 points wide covers 200
  // pixels.
  cairo_scale(cr, scale, scale);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // The image takes over the surface reference, so only the failure path above destroys it here.
  return RenderedImage(std::make_shared<RenderedImage::Surface>(surface), scale);
}

}  // namespace

void renderInto(cairo_t* cr, const View& view, ViewPlacement placement, bool drawsText) {
  keepFrameBuffersInHeap();
  EffectCache::forThisThread().beginFrame();
  cairo_save(cr);
  // The caller's context may carry another operator; the surrounding save and restore give it back
  // afterwards.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  ViewRenderer renderer(cr, WebContent::Painted, drawsText);
  if (placement == ViewPlacement::OwnBounds)
    renderer.drawAtOrigin(view);
  else
    renderer.drawInSuperview(view);
  cairo_restore(cr);
}

void renderScreenInto(cairo_t* cr, WebContent web, bool drawsText, cairo_surface_t* beneath) {
  keepFrameBuffersInHeap();
  EffectCache::forThisThread().beginFrame();
  // The cache frame is opened once for all windows, but each window gets its own save and restore,
  // so state left by one can't reach the next. Later windows paint over earlier ones.
  for (const auto& window : Application::shared().visibleWindows()) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    ViewRenderer(cr, web, drawsText, beneath).drawInSuperview(*window);
    cairo_restore(cr);
  }
}

RenderedImage render(const View& view, double scale) {
  RenderOptions options;
  options.scale = scale;
  return render(view, options);
}

RenderedImage render(const View& view, const RenderOptions& options) {
  // Layout first: it may change the bounds.
  if (options.layoutFirst) View::layoutPendingViews();
  // The bounds are read after layout, so the surface matches the size the view ends up with.
  return renderSurface(view.bounds().size, options, [&](cairo_t* cr) {
    renderInto(cr, view, ViewPlacement::OwnBounds, options.drawsText);
  });
}

RenderedImage renderScreen(const RenderOptions& options) {
  if (options.layoutFirst) View::layoutPendingViews();
  return renderSurface(Screen::main().bounds().size, options, [&](cairo_t* cr) {
    renderScreenInto(cr, WebContent::Painted, options.drawsText);
  });
}

Expected<void> writeSnapshot(const View& view, const std::filesystem::path& path,
                             const RenderOptions& options) {
  const RenderedImage image = render(view, options);
  // Stopping here reports an error before any file is created.
  if (image.isEmpty()) return unexpected(1, "nothing to snapshot: the view has no area");
  return image.writePng(path);
}

}  // namespace platform
