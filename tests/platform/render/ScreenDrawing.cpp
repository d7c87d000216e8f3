/*
 * Draws the pictures a layer's frame is checked against and finds where two of them part. The page
 * picture and the whole drawing are both painted on surfaces from newScreenSurface, so they share
 * the screen's device size, and the screen must be set up before they are made. Each surface
 * returned is the caller's to destroy.
 */
#include "tests/platform/render/ScreenDrawing.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/render/CairoRender.h"
#include "platform/ui/Screen.h"

namespace platform::render_testing {

cairo_surface_t* newScreenSurface() {
  const Size size = Screen::main().bounds().size;
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                    static_cast<int>(std::ceil(size.width * kScale)),
                                    static_cast<int>(std::ceil(size.height * kScale)));
}

cairo_surface_t* pagePicture(double hue) {
  cairo_surface_t* page = newScreenSurface();
  cairo_t* cr = cairo_create(page);
  cairo_set_source_rgb(cr, hue, 0.4, 1 - hue);
  cairo_paint(cr);
  for (int i = 0; i < 12; ++i) {
    cairo_set_source_rgba(cr, (i * 37 % 10) / 10.0, hue, (i * 17 % 10) / 10.0, 1);
    // Placed in device pixels, as no scale is set: for i = 11 the centre is at 407 % 400 = 7 and
    // 583 % 240 = 103, with radius 17.
    cairo_arc(cr, i * 37 % 400, i * 53 % 240, 6 + i, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(page);
  return page;
}

cairo_surface_t* wholeDrawing(cairo_surface_t* beneath) {
  cairo_surface_t* surface = newScreenSurface();
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, kScale, kScale);
  renderScreenInto(cr, WebContent::Painted, true, beneath);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

std::string firstDifference(cairo_surface_t* a, cairo_surface_t* b) {
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b))
    return "sizes differ";
  for (int y = 0; y < h; ++y) {
    const auto* ra = cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
    const auto* rb = cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
    // Only the 4 * w bytes of pixels are compared, so padding at a row's end does not count; a row
    // that differs is then searched for its first pixel.
    if (std::memcmp(ra, rb, 4 * static_cast<size_t>(w)) == 0) continue;
    for (int x = 0; x < w; ++x) {
      if (std::memcmp(ra + 4 * x, rb + 4 * x, 4) != 0)
        return "pixel " + std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

}  // namespace platform::render_testing
