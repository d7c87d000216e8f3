#ifndef PLATFORM_UI_VIEWFRAMEACCESS_H_
#define PLATFORM_UI_VIEWFRAMEACCESS_H_
// Reading and replacing one component of a view's frame or centre, keeping
// the rest: fba_x, fba_y, fba_width, fba_height (the frame's origin and
// size), fba_centerX, fba_centerY (the centre), each with its setter.
namespace platform {

class View;

double fba_x(const View& view);
double fba_y(const View& view);
double fba_width(const View& view);
double fba_height(const View& view);
double fba_centerX(const View& view);
double fba_centerY(const View& view);

void setFba_x(View& view, double x);
void setFba_y(View& view, double y);
void setFba_width(View& view, double width);
void setFba_height(View& view, double height);
void setFba_centerX(View& view, double centerX);
void setFba_centerY(View& view, double centerY);

}  // namespace platform

#endif  // PLATFORM_UI_VIEWFRAMEACCESS_H_
