/*
 * Reads and writes single parts of a view's frame, mostly by passing on to the platform's fba_
 * accessors. The right and bottom edges are not stored: they are computed from origin and size
 * when read, and turned back into an origin when set. Setters act on the view at once, so the
 * order of calls matters when an edge and a size both change.
 */
#include "gamesdk/service/helpers/ViewFrame.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewFrameAccess.h"

namespace gamesdk::frame {

double x(const platform::View& view) {
  return platform::fba_x(view);
}
double y(const platform::View& view) {
  return platform::fba_y(view);
}
double width(const platform::View& view) {
  return platform::fba_width(view);
}
double height(const platform::View& view) {
  return platform::fba_height(view);
}
double centerX(const platform::View& view) {
  return platform::fba_centerX(view);
}
double centerY(const platform::View& view) {
  return platform::fba_centerY(view);
}
double left(const platform::View& view) {
  return platform::fba_x(view);
}
double right(const platform::View& view) {
  return platform::fba_x(view) + platform::fba_width(view);
}
double bottom(const platform::View& view) {
  return platform::fba_y(view) + platform::fba_height(view);
}
platform::Size size(const platform::View& view) {
  return view.frame().size;
}
// The view's own centre, passed on without rounding.
platform::Point sharpCenter(const platform::View& view) {
  return view.center();
}

void setX(platform::View& view, double x) {
  platform::setFba_x(view, x);
}
void setY(platform::View& view, double y) {
  platform::setFba_y(view, y);
}
void setWidth(platform::View& view, double width) {
  platform::setFba_width(view, width);
}
void setHeight(platform::View& view, double height) {
  platform::setFba_height(view, height);
}
void setCenterX(platform::View& view, double centerX) {
  platform::setFba_centerX(view, centerX);
}
void setCenterY(platform::View& view, double centerY) {
  platform::setFba_centerY(view, centerY);
}
// Changes a copy of the whole frame and assigns it back, so the origin stays and the right and
// bottom edges move.
void setSize(platform::View& view, platform::Size size) {
  platform::Rect frame = view.frame();
  frame.size = size;
  view.setFrame(frame);
}
void setLeft(platform::View& view, double left) {
  platform::setFba_x(view, left);
}
// Uses the width at the time of the call: with width 30, a right edge of 100 puts x at 70. Set the
// width first, since a later setWidth moves the edge again.
void setRight(platform::View& view, double right) {
  platform::setFba_x(view, right - platform::fba_width(view));
}
// As with setRight, the current height decides the new y, so set the height beforehand.
void setBottom(platform::View& view, double bottom) {
  platform::setFba_y(view, bottom - platform::fba_height(view));
}
// The height inside `frame` is ignored; the view's current one is used instead.
void setFramePreservingHeight(platform::View& view, const platform::Rect& frame) {
  view.setFrame(
      platform::Rect(frame.origin.x, frame.origin.y, frame.size.width, platform::fba_height(view)));
}

}  // namespace gamesdk::frame
