/*
 * Wraps a background-image button in a bar item, so the tap handler and both pictures belong to
 * the button inside it.
 */
#include "channel/ui/VLBarButtonItemExtension.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace channel {

std::shared_ptr<platform::BarButtonItem> VLBarButtonItemExtension::itemWithTarget(
    std::function<void()> action, const std::string& image, const std::string& highImage,
    platform::Size size) {
  auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
  // Calling an empty std::function throws, so without an action the button gets no handler.
  if (action) {
    button->addTarget(platform::ControlEvents::TouchUpInside,
                      [action = std::move(action)](platform::Control&) { action(); });
  }
  auto normal = platform::Image::named(image);
  button->setBackgroundImage(normal, platform::ControlState::Normal);
  button->setBackgroundImage(platform::Image::named(highImage),
                             platform::ControlState::Highlighted);
  // Only the width is tested: {0, 40} takes the picture's whole size and drops the 40. Without a
  // normal picture the given size stands.
  const auto fitted = size.width == 0 && normal ? normal->size() : size;
  button->setFrame({0, 0, fitted.width, fitted.height});
  return platform::BarButtonItem::withCustomView(button);
}

}  // namespace channel
