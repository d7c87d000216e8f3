#ifndef GAMESDK_SERVICE_HELPERS_VIEWFRAME_H_
#define GAMESDK_SERVICE_HELPERS_VIEWFRAME_H_
// Geometry shortcuts over a view's frame and centre. Each setter keeps the
// other parts of the frame: setRight and setBottom move the origin so that
// the right or bottom edge lands on the value; the size stays.
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace gamesdk::frame {

double x(const platform::View& view);
double y(const platform::View& view);
double width(const platform::View& view);
double height(const platform::View& view);
double centerX(const platform::View& view);
double centerY(const platform::View& view);
// The frame's x.
double left(const platform::View& view);
// x + width, y + height.
double right(const platform::View& view);
double bottom(const platform::View& view);
platform::Size size(const platform::View& view);
// The centre.
platform::Point sharpCenter(const platform::View& view);

void setX(platform::View& view, double x);
void setY(platform::View& view, double y);
void setWidth(platform::View& view, double width);
void setHeight(platform::View& view, double height);
void setCenterX(platform::View& view, double centerX);
void setCenterY(platform::View& view, double centerY);
void setSize(platform::View& view, platform::Size size);
void setLeft(platform::View& view, double left);
void setRight(platform::View& view, double right);
void setBottom(platform::View& view, double bottom);
// Origin and width from `frame`; the height stays.
void setFramePreservingHeight(platform::View& view, const platform::Rect& frame);

}  // namespace gamesdk::frame

#endif  // GAMESDK_SERVICE_HELPERS_VIEWFRAME_H_
