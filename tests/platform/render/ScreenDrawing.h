#ifndef TESTS_PLATFORM_RENDER_SCREENDRAWING_H_
#define TESTS_PLATFORM_RENDER_SCREENDRAWING_H_
// What the screen layer's tests compare a layer's kept frame with: the
// screen drawn whole, from clear, at the tests' scale, and the first pixel
// where two drawings differ.
#include <cairo.h>

#include <string>

namespace platform::render_testing {

// Device pixels per point in these tests.
inline constexpr double kScale = 2;

// A clear surface the size of the screen, at kScale.
cairo_surface_t* newScreenSurface();

// A busy picture the size of the screen, standing for the pages; `hue`
// (0 to 1) tells one from another.
cairo_surface_t* pagePicture(double hue);

// The screen drawn whole, from clear (the pictures it lacks made in it),
// over `beneath` (the pages' picture) or over nothing.
cairo_surface_t* wholeDrawing(cairo_surface_t* beneath = nullptr);

// The first pixel where the two differ ("pixel x,y"), "sizes differ", or ""
// when they are the same.
std::string firstDifference(cairo_surface_t* a, cairo_surface_t* b);

}  // namespace platform::render_testing

#endif  // TESTS_PLATFORM_RENDER_SCREENDRAWING_H_
