/*
 * Reads one number of a view's geometry, or changes one by copying the whole frame or centre,
 * replacing that field and setting the copy back.
 */
#include "gamesdk/core/popups/ViewFrameAccess.h"

#include "platform/ui/View.h"

namespace gamesdk {

double fba_x(const platform::View& view) {
  return view.frame().x();
}
double fba_y(const platform::View& view) {
  return view.frame().y();
}
double fba_width(const platform::View& view) {
  return view.frame().width();
}
double fba_height(const platform::View& view) {
  return view.frame().height();
}
double fba_centerX(const platform::View& view) {
  return view.center().x;
}
double fba_centerY(const platform::View& view) {
  return view.center().y;
}

void setFba_x(platform::View& view, double x) {
  platform::Rect frame = view.frame();
  frame.origin.x = x;
  view.setFrame(frame);
}

void setFba_y(platform::View& view, double y) {
  platform::Rect frame = view.frame();
  frame.origin.y = y;
  view.setFrame(frame);
}

// The origin stays, so the view grows to the right: x 10 and width 20 set to width 50 moves the
// middle from 20 to 35.
void setFba_width(platform::View& view, double width) {
  platform::Rect frame = view.frame();
  frame.size.width = width;
  view.setFrame(frame);
}

void setFba_height(platform::View& view, double height) {
  platform::Rect frame = view.frame();
  frame.size.height = height;
  view.setFrame(frame);
}

// Moves without resizing: x 10 and width 20 with centre 50 ends at x 40.
void setFba_centerX(platform::View& view, double centerX) {
  platform::Point center = view.center();
  center.x = centerX;
  view.setCenter(center);
}

void setFba_centerY(platform::View& view, double centerY) {
  platform::Point center = view.center();
  center.y = centerY;
  view.setCenter(center);
}

}  // namespace gamesdk
