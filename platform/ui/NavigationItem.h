#ifndef PLATFORM_UI_NAVIGATIONITEM_H_
#define PLATFORM_UI_NAVIGATIONITEM_H_
// What a controller shows in the navigation bar while it is on top of a
// navigation stack: a title (else the controller's title) or a title view,
// left and right bar items, and how the back button looks or whether it
// shows. Reach a controller's item with navigationItem(controller).
#include "platform/foundation/ObserverHandle.h"
#include "platform/ui/CallbackList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class BarButtonItem;
class View;
class ViewController;

class NavigationItem {
 public:
  NavigationItem() = default;
  explicit NavigationItem(std::string title) : title_(std::move(title)) {}
  NavigationItem(const NavigationItem&) = delete;
  NavigationItem& operator=(const NavigationItem&) = delete;

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  // The title shown: title(), else the owning controller's title.
  std::string displayTitle() const;
  std::shared_ptr<View> titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<View> view);

  std::shared_ptr<BarButtonItem> leftBarButtonItem() const;
  void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
  const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const {
    return leftItems_;
  }
  void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items,
                             bool animated = false);
  std::shared_ptr<BarButtonItem> rightBarButtonItem() const;
  void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
  const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const {
    return rightItems_;
  }
  void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items,
                              bool animated = false);

  // The item the next controller's back button shows (its title), when set.
  std::shared_ptr<BarButtonItem> backBarButtonItem() const { return backItem_; }
  void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
  bool hidesBackButton() const { return hidesBackButton_; }
  void setHidesBackButton(bool hides, bool animated = false);
  // Whether left items show beside the back button rather than instead of it.
  bool leftItemsSupplementBackButton() const { return supplementBackButton_; }
  void setLeftItemsSupplementBackButton(bool on);

  // Called after any change of the item (the bar showing it rebuilds).
  [[nodiscard]] ObserverHandle observeChanges(std::function<void()> callback);

  // The controller whose item this is (set by navigationItem()).
  void setOwner(std::weak_ptr<const ViewController> owner) { owner_ = std::move(owner); }

 private:
  void changed() { changes_.notify(); }

  std::string title_;
  std::shared_ptr<View> titleView_;
  std::vector<std::shared_ptr<BarButtonItem>> leftItems_;
  std::vector<std::shared_ptr<BarButtonItem>> rightItems_;
  std::shared_ptr<BarButtonItem> backItem_;
  bool hidesBackButton_ = false;
  bool supplementBackButton_ = false;
  std::weak_ptr<const ViewController> owner_;
  CallbackList<> changes_;
};

// The controller's navigation item, made on first use. The controller
// should be shared-owned (std::make_shared), as controllers are.
NavigationItem& navigationItem(ViewController& controller);
std::shared_ptr<NavigationItem> navigationItemOf(const ViewController& controller);

}  // namespace platform

#endif  // PLATFORM_UI_NAVIGATIONITEM_H_
