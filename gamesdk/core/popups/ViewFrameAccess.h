#pragma once
// Reading and replacing one component of a view's frame or centre, keeping
// the rest: fba_x, fba_y, fba_width, fba_height (the frame's origin and
// size), fba_centerX, fba_centerY (the centre), each with its setter.
namespace platform {
class View;
}

namespace gamesdk {

double fba_x(const platform::View& view);
double fba_y(const platform::View& view);
double fba_width(const platform::View& view);
double fba_height(const platform::View& view);
double fba_centerX(const platform::View& view);
double fba_centerY(const platform::View& view);

void setFba_x(platform::View& view, double x);
void setFba_y(platform::View& view, double y);
void setFba_width(platform::View& view, double width);
void setFba_height(platform::View& view, double height);
void setFba_centerX(platform::View& view, double centerX);
void setFba_centerY(platform::View& view, double centerY);

}  // namespace gamesdk
