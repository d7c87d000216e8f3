/*
 * Geometry and layer shortcuts that act straight on the view passed in and keep no state of their
 * own. The single-axis accessors forward to the platform, while size, origin, right and bottom
 * work from the view's frame. The edge setters move a view by its present size, so a size change
 * has to come before them. The corner and shadow helpers write the same layer properties, so when
 * several are applied to one view the last call decides.
 */
#include "channel/ui/UIViewExtension.h"

#include "channel/helpers/URLEncode.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewFrameAccess.h"

namespace channel {

double UIViewExtension::getLabelHeightByWidth(double width, const std::string& title,
                                              const platform::Font& font) {
  platform::Label label({0, 0, width, 0});
  label.setText(title);
  label.setFont(font);
  // Zero lifts the line limit so the title can wrap. Text, font and line count must all be in
  // place before sizeToFit, which measures what the label holds at that moment.
  label.setNumberOfLines(0);
  label.sizeToFit();
  return label.frame().height();
}

// The frame accessors are the platform's (ViewFrameAccess.h).
double UIViewExtension::x(const platform::View& v) {
  return platform::fba_x(v);
}
void UIViewExtension::setX(platform::View& v, double value) {
  platform::setFba_x(v, value);
}
double UIViewExtension::y(const platform::View& v) {
  return platform::fba_y(v);
}
void UIViewExtension::setY(platform::View& v, double value) {
  platform::setFba_y(v, value);
}
double UIViewExtension::centerX(const platform::View& v) {
  return platform::fba_centerX(v);
}
void UIViewExtension::setCenterX(platform::View& v, double value) {
  platform::setFba_centerX(v, value);
}
double UIViewExtension::centerY(const platform::View& v) {
  return platform::fba_centerY(v);
}
void UIViewExtension::setCenterY(platform::View& v, double value) {
  platform::setFba_centerY(v, value);
}
double UIViewExtension::width(const platform::View& v) {
  return platform::fba_width(v);
}
void UIViewExtension::setWidth(platform::View& v, double value) {
  platform::setFba_width(v, value);
}
double UIViewExtension::height(const platform::View& v) {
  return platform::fba_height(v);
}
void UIViewExtension::setHeight(platform::View& v, double value) {
  platform::setFba_height(v, value);
}
platform::Size UIViewExtension::size(const platform::View& v) {
  return v.frame().size;
}
void UIViewExtension::setSize(platform::View& v, platform::Size value) {
  // The frame is copied, changed and written back whole, so the origin stays and the view grows or
  // shrinks at its right and bottom edges.
  auto f = v.frame();
  f.size = value;
  v.setFrame(f);
}
platform::Point UIViewExtension::origin(const platform::View& v) {
  return v.frame().origin;
}
void UIViewExtension::setOrigin(platform::View& v, platform::Point value) {
  auto f = v.frame();
  f.origin = value;
  v.setFrame(f);
}
double UIViewExtension::right(const platform::View& v) {
  return v.frame().x() + v.frame().width();
}
void UIViewExtension::setRight(platform::View& v, double value) {
  // The width is kept and only x changes: a view 100 wide set to a right of 300 gets x = 200.
  // Changing the width afterwards moves the right edge again.
  setX(v, value - width(v));
}
double UIViewExtension::bottom(const platform::View& v) {
  return v.frame().y() + v.frame().height();
}
void UIViewExtension::setBottom(platform::View& v, double value) {
  // Works like setRight on the vertical axis: a height of 40 and a bottom of 100 give y = 60.
  setY(v, value - height(v));
}

void UIViewExtension::setLayerBorderWidth(platform::View& v, double width,
                                          const platform::Color& color) {
  v.setBorderWidth(width);
  v.setBorderColor(color);
}

void UIViewExtension::setLayerCornerRadius(platform::View& v, double radius) {
  v.setCornerRadius(radius);
  // Clipping makes the content follow the rounded corners, but it also cuts off a shadow drawn by
  // the same layer, so this undoes setShadowWithCornerRadius on that view.
  v.setMasksToBounds(true);
}

void UIViewExtension::setCornerRadius(platform::View& v, double radius,
                                      platform::RectCorner corners) {
  // The path is built once from the bounds at this moment. Call it after layout, and again after a
  // resize, or the mask keeps the old shape.
  v.setMaskPath(platform::RoundedRect{v.bounds(), corners, {radius, radius}});
}

void UIViewExtension::setShadowWithCornerRadius(platform::View& v, double cornerRadius,
                                                double shadowRadius, platform::Size shadowOffset) {
  v.setShadowColor(platform::Color::rgb255(230, 230, 230));
  // A layer's shadow falls outside its bounds, so masking has to be off for it to show.
  v.setMasksToBounds(false);
  v.setCornerRadius(cornerRadius);
  v.setShadowRadius(shadowRadius);
  v.setShadowOffset(shadowOffset);
  v.setShadowOpacity(0.9);
}

void UIViewExtension::setShadowWithRadius(platform::View& v, double cornerRadius) {
  // With no offset the shadow spreads evenly on all four sides.
  setShadowWithCornerRadius(v, cornerRadius, 3, {0, 0});
}

void UIViewExtension::setShadow(platform::View& v) {
  setShadowWithCornerRadius(v, 5, 3, {0, 0});
}

void UIViewExtension::setBorderUIColor(platform::View& v, const platform::Color& color) {
  // Only the colour changes; with a border width of 0 nothing becomes visible until
  // setLayerBorderWidth sets one.
  v.setBorderColor(color);
}

platform::Color UIViewExtension::borderUIColor(const platform::View& v) {
  return v.borderColor();
}

std::shared_ptr<platform::View> UIViewExtension::ViewFromXib(const std::string& name) {
  return platform::viewFromNib<platform::View>(name, URLEncode::getSdkBundle());
}

}  // namespace channel
