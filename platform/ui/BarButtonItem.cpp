/*
 * Holds the content, look and action of one bar item and tells observers when they change. The
 * factories fill a new item directly, while the setters that affect its look store the value and
 * then call changed(), which notifies the callbacks added through observeChanges(). A tap goes
 * through performAction(), which hands the item itself to the action. Title attributes set here
 * stay apart from the shared appearance, which comes from the current application context.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/foundation/ApplicationContext.h"

#include "platform/ui/View.h"

namespace platform {

// The fields are set without changed(), since nobody can be observing an item that has not been
// returned yet.
std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, BarButtonItemStyle style,
                                                        Action action) {
  auto item = std::make_shared<BarButtonItem>();
  item->title_ = std::move(title);
  item->style_ = style;
  item->action_ = std::move(action);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(ImageRef image, BarButtonItemStyle style,
                                                        Action action) {
  auto item = std::make_shared<BarButtonItem>();
  item->image_ = std::move(image);
  item->style_ = style;
  item->action_ = std::move(action);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
  auto item = std::make_shared<BarButtonItem>();
  item->customView_ = std::move(view);
  return item;
}

void BarButtonItem::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

void BarButtonItem::setImage(ImageRef image) {
  image_ = std::move(image);
  changed();
}

void BarButtonItem::setCustomView(std::shared_ptr<View> view) {
  customView_ = std::move(view);
  changed();
}

void BarButtonItem::setStyle(BarButtonItemStyle style) {
  style_ = style;
  changed();
}

void BarButtonItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  changed();
}

void BarButtonItem::setTintColor(std::optional<Color> color) {
  tintColor_ = color;
  changed();
}

void BarButtonItem::setWidth(double width) {
  width_ = width;
  changed();
}

void BarButtonItem::performAction() {
  if (!enabled_) return;
  // A copy: the action may replace itself or drop the item.
  const auto keep = weak_from_this().lock();
  // For an item not owned by a shared_ptr, weak_from_this() gives null where shared_from_this()
  // would throw, so the action still runs.
  if (auto action = action_) action(*this);
}

void BarButtonItem::setTitleTextAttributes(const TextAttributes& attributes, ControlState state) {
  titleAttributes_[state] = attributes;
  changed();
}

// Looks for exactly this state on this item; on nullopt the fallback is left to the caller.
std::optional<TextAttributes> BarButtonItem::titleTextAttributes(ControlState state) const {
  const auto it = titleAttributes_.find(state);
  if (it == titleAttributes_.end()) return std::nullopt;
  return it->second;
}

ObserverHandle BarButtonItem::observeChanges(std::function<void()> callback) {
  return changes_.add(std::move(callback));
}

BarButtonItem::Appearance& BarButtonItem::appearance() {
  return ApplicationContext::current().service<Appearance>();
}

}  // namespace platform
