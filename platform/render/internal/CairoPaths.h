#ifndef PLATFORM_RENDER_INTERNAL_CAIROPATHS_H_
#define PLATFORM_RENDER_INTERNAL_CAIROPATHS_H_
// Path helpers shared by the renderer's painters (private: includes cairo).
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

#include <cairo.h>

namespace platform {

// Adds a rectangle whose chosen corners are rounded by elliptical radii
// (clamped to half the sides) as a closed sub-path.
void addRoundedRectPath(cairo_t* cr, const RoundedRect& r);
// The bounds rounded by one radius on `corners` (a plain rectangle at 0).
void addRoundedRectPath(cairo_t* cr, const Rect& r, double radius,
                        RectCorner corners = RectCorner::All);
// An ellipse inscribed in `r`.
void addEllipsePath(cairo_t* cr, const Rect& r);

void setSourceColor(cairo_t* cr, const Color& c, double alpha = 1);

// A box in device space, not rounded to pixels.
struct DeviceBox {
  double x0, y0, x1, y1;
};
// The device box around `r` (in `cr`'s user space).
DeviceBox deviceBoxOf(cairo_t* cr, const Rect& r);
// The device box around `r` drawn through `m` (a user-to-device transform).
DeviceBox deviceBoxOf(const cairo_matrix_t& m, const Rect& r);
// The device box of `cr`'s clip.
DeviceBox deviceClipOf(cairo_t* cr);
cairo_matrix_t toCairoMatrix(const AffineTransform& t);

}  // namespace platform

#endif  // PLATFORM_RENDER_INTERNAL_CAIROPATHS_H_
