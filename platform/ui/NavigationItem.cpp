/*
 * Holds what a controller contributes to a navigation bar and reports every edit. The setters in
 * this file store their value and then run the change callbacks without comparing old and new, so
 * setting an equal value notifies as well. The item lives in its controller's attachments and
 * points back only weakly, so the two do not keep each other alive.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace platform {

void NavigationItem::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

// Falls through from the item's own title to the owner's. The result is empty when the owner is
// gone or not set yet.
std::string NavigationItem::displayTitle() const {
  if (!title_.empty()) return title_;
  if (const auto owner = owner_.lock()) return owner->title();
  return {};
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
  titleView_ = std::move(view);
  changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::leftBarButtonItem() const {
  return leftItems_.empty() ? nullptr : leftItems_.front();
}

// Replaces the whole left side, not just the first item; null becomes an empty list and so clears
// it. Going through the list setter keeps this to one notification.
void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
  std::vector<std::shared_ptr<BarButtonItem>> items;
  if (item) items.push_back(std::move(item));
  setLeftBarButtonItems(std::move(items), animated);
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items,
                                           bool /*animated*/) {
  // Nulls go before the list is stored, so {null, a} leaves {a} and leftBarButtonItem() then
  // answers a.
  std::erase(items, nullptr);
  leftItems_ = std::move(items);
  changed();
}

std::shared_ptr<BarButtonItem> NavigationItem::rightBarButtonItem() const {
  return rightItems_.empty() ? nullptr : rightItems_.front();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
  std::vector<std::shared_ptr<BarButtonItem>> items;
  if (item) items.push_back(std::move(item));
  setRightBarButtonItems(std::move(items), animated);
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items,
                                            bool /*animated*/) {
  std::erase(items, nullptr);
  rightItems_ = std::move(items);
  changed();
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  backItem_ = std::move(item);
  changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool /*animated*/) {
  hidesBackButton_ = hides;
  changed();
}

void NavigationItem::setLeftItemsSupplementBackButton(bool on) {
  supplementBackButton_ = on;
  changed();
}

ObserverHandle NavigationItem::observeChanges(std::function<void()> callback) {
  return changes_.add(std::move(callback));
}

std::shared_ptr<NavigationItem> navigationItemOf(const ViewController& controller) {
  auto& attachments = controller.attachments();
  // Made once and kept, so later calls return the same item with its values and observers.
  if (!attachments.navigationItem) attachments.navigationItem = std::make_shared<NavigationItem>();
  // Made in a constructor, the item learns its owner on a later call.
  if (auto owner = controller.weak_from_this(); !owner.expired())
    attachments.navigationItem->setOwner(std::move(owner));
  return attachments.navigationItem;
}

// The temporary pointer ends here, so the reference relies on the attachments keeping the item.
NavigationItem& navigationItem(ViewController& controller) {
  return *navigationItemOf(controller);
}

}  // namespace platform
