/*
 * Keeps what one tab shows and lets observers follow it. Each setter here stores its value first
 * and then notifies, so a callback that reads the item sees the new state. Values are not
 * compared, so setting the same one again notifies too.
 */
#include "platform/ui/TabBarItem.h"

#include "platform/ui/ViewController.h"

namespace platform {

TabBarItem::TabBarItem(std::string title, ImageRef image, ImageRef selectedImage)
    : title_(std::move(title)),
      image_(std::move(image)),
      selectedImage_(std::move(selectedImage)) {}

void TabBarItem::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

void TabBarItem::setImage(ImageRef image) {
  image_ = std::move(image);
  changed();
}

void TabBarItem::setSelectedImage(ImageRef image) {
  selectedImage_ = std::move(image);
  changed();
}

void TabBarItem::setBadgeValue(std::optional<std::string> value) {
  badgeValue_ = std::move(value);
  changed();
}

void TabBarItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  changed();
}

void TabBarItem::setTitleTextAttributes(const TextAttributes& attributes, ControlState state) {
  titleAttributes_[state] = attributes;
  changed();
}

std::optional<TextAttributes> TabBarItem::titleTextAttributes(ControlState state) const {
  const auto it = titleAttributes_.find(state);
  if (it == titleAttributes_.end()) return std::nullopt;
  return it->second;
}

ObserverHandle TabBarItem::observeChanges(std::function<void()> callback) {
  return changes_.add(std::move(callback));
}

// Works on a const controller because attachments() gives access that can still be written
// through. The item made on the first call is stored there, so later calls share it and observers
// added through one caller hear changes made through another.
std::shared_ptr<TabBarItem> tabBarItemOf(const ViewController& controller) {
  auto& attachments = controller.attachments();
  if (!attachments.tabBarItem) attachments.tabBarItem = std::make_shared<TabBarItem>();
  return attachments.tabBarItem;
}

TabBarItem& tabBarItem(ViewController& controller) {
  return *tabBarItemOf(controller);
}

}  // namespace platform
