#ifndef PLATFORM_TESTING_PICTURECHECK_H_
#define PLATFORM_TESTING_PICTURECHECK_H_
// Cheap questions about a rendered picture, for tests that must notice a
// drawing gone blank or a colour gone missing without comparing against a
// stored picture (which any font or antialiasing change would break).
#include "platform/render/RenderedImage.h"
#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

#include <string>

namespace platform::testing {

// The colour as a pixel (components rounded to 0..255).
Pixel toPixel(const Color& colour);
// For messages: "rgba(255, 0, 0, 255)".
std::string describePixel(Pixel pixel);
// Whether each component differs by at most `tolerance`.
bool isNear(Pixel a, Pixel b, int tolerance);

// How much the pixels of a rectangle (points, clipped to the picture)
// differ: the largest spread of any one component, 0 for a flat colour or
// an empty rectangle.
int colourSpread(const RenderedImage& image, const Rect& pointsRect);

// The share (0..1) of the rectangle's pixels within `tolerance` of
// `colour`; 0 for an empty rectangle.
double shareNear(const RenderedImage& image, const Rect& pointsRect, Pixel colour, int tolerance);

// Where a button picture's title lies, in points: the middle three
// quarters across and the middle half down.
Rect buttonTitleArea(const RenderedImage& picture);

// The least contrast ratio (1..21) of `text` against any pixel of the
// rectangle (alpha ignored): whether a title in that colour reads wherever
// it lies there. 21 for an empty rectangle.
double leastContrast(const RenderedImage& image, const Rect& pointsRect, const Color& text);

// Where the view can be seen on the screen picture (visibleRectInRoot,
// moved by its window's place on the screen); empty when it cannot be.
Rect visibleRectOnScreen(const View& view);

}  // namespace platform::testing

#endif  // PLATFORM_TESTING_PICTURECHECK_H_
