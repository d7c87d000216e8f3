/*
 * Rearranges a button's image and title purely through edge insets, which shift the two from their
 * default place side by side, image first. Both sizes are measured up front, so call the layout
 * again after the title, font or image changes. The fill helper is separate and turns a colour
 * into a background image for one state.
 */
#include "channel/ui/VLButtonExtension.h"

#include "channel/ui/VLImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace channel {

void VLButtonExtension::layoutButtonWithEdgeInsetsStyle(platform::Button& button,
                                                        VLButtonEdgeInsetsStyle style,
                                                        double space) {
  // The sizes are those of the laid-out image and title; a button that has
  // not been laid out yet would measure an empty image.
  button.layoutIfNeeded();
  const auto imageSize = button.imageView() ? button.imageView()->frame().size : platform::Size{};
  // The intrinsic size is the title's full width, even where the current frame truncates it.
  const auto labelSize =
      button.titleLabel() ? button.titleLabel()->intrinsicContentSize() : platform::Size{};
  const double iw = imageSize.width, ih = imageSize.height;
  const double lw = labelSize.width, lh = labelSize.height;
  const double s = space / 2;
  // Insets are (top, left, bottom, right).
  platform::EdgeInsets title{}, image{};
  switch (style) {
    case VLButtonEdgeInsetsStyle::Top:
      // With a 20 x 20 image, a 40 x 16 title and space 10, the title gets left -20 and bottom
      // -25, the image top -21 and right -40. Each is centred across the other's width and pushed
      // apart vertically.
      title = {0, -iw, -ih - s, 0};
      image = {-lh - s, 0, 0, -lw};
      break;
    case VLButtonEdgeInsetsStyle::Left:
      // Opposite insets of s shift without resizing; the two shifts add up to the full space.
      title = {0, s, 0, -s};
      image = {0, -s, 0, s};
      break;
    case VLButtonEdgeInsetsStyle::Bottom:
      title = {-ih - s, -iw, 0, 0};
      image = {0, 0, -lh - s, -lw};
      break;
    case VLButtonEdgeInsetsStyle::Right:
      // The two swap places: with the sizes above the title moves 25 left and the image 45 right.
      title = {0, -iw - s, 0, iw + s};
      image = {0, lw + s, 0, -lw - s};
      break;
  }
  button.setTitleEdgeInsets(title);
  button.setImageEdgeInsets(image);
}

void VLButtonExtension::setBackgroundColor(platform::Button& button, const platform::Color& color,
                                           platform::ControlState state) {
  button.setBackgroundImage(VLImage::imageWithColor(color), state);
}

}  // namespace channel
