/*
 * Each getter reads one number from the view's frame or centre; each setter copies the whole
 * rectangle or point, replaces that number and passes the copy to setFrame or setCenter, so a
 * change made here takes the same path as any other.
 */
#include "platform/ui/ViewFrameAccess.h"

#include "platform/ui/View.h"

namespace platform {

double fba_x(const View& view) {
  return view.frame().x();
}
double fba_y(const View& view) {
  return view.frame().y();
}
double fba_width(const View& view) {
  return view.frame().width();
}
double fba_height(const View& view) {
  return view.frame().height();
}
double fba_centerX(const View& view) {
  return view.center().x;
}
double fba_centerY(const View& view) {
  return view.center().y;
}

void setFba_x(View& view, double x) {
  platform::Rect frame = view.frame();
  frame.origin.x = x;
  view.setFrame(frame);
}

void setFba_y(View& view, double y) {
  platform::Rect frame = view.frame();
  frame.origin.y = y;
  view.setFrame(frame);
}

// The origin stays put, so the view grows or shrinks at its right edge: a frame at x 10 with width
// 50, set to 80, then spans 10 to 90.
void setFba_width(View& view, double width) {
  platform::Rect frame = view.frame();
  frame.size.width = width;
  view.setFrame(frame);
}

void setFba_height(View& view, double height) {
  platform::Rect frame = view.frame();
  frame.size.height = height;
  view.setFrame(frame);
}

void setFba_centerX(View& view, double centerX) {
  platform::Point center = view.center();
  center.x = centerX;
  view.setCenter(center);
}

void setFba_centerY(View& view, double centerY) {
  platform::Point center = view.center();
  center.y = centerY;
  view.setCenter(center);
}

}  // namespace platform
