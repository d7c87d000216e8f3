#ifndef PLATFORM_UI_TABBARCONTROLLER_H_
#define PLATFORM_UI_TABBARCONTROLLER_H_
// Tabs of controllers over a tab bar: the selected controller's view fills
// the space above the bar (the whole view while the bar is hidden, or while
// a navigation controller's pushed screen hides the bottom bar). The tabs
// are the controller's children; the selected one gets its appearance
// calls as the selection changes.
//
// A tab shows its controller's tab bar item; a navigation controller
// without an item of its own shows its root controller's item, so an item
// set on a controller before wrapping it in a navigation controller shows.
//
// Tapping a tab asks the delegate (shouldSelectViewController) and, when it
// agrees, selects the tab and tells the delegate; tapping the selected tab
// of a navigation controller pops it to its root. Selecting from code asks
// nobody.
#include "platform/ui/ViewController.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class TabBar;
class TabBarControllerDelegate;
class TabBarItem;

class TabBarController : public ViewController {
 public:
  static constexpr size_t kNoSelection = static_cast<size_t>(-1);

  TabBarController();
  ~TabBarController() override;

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                          bool animated = false);
  // On a tab bar controller, adding a child appends a tab (as the
  // platform does). Called through a ViewController pointer it only
  // adds a child: call it on the tab bar controller.
  void addChildViewController(std::shared_ptr<ViewController> child);

  size_t selectedIndex() const { return selected_; }
  void setSelectedIndex(size_t index);
  std::shared_ptr<ViewController> selectedViewController() const;
  void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

  const std::shared_ptr<TabBar>& tabBar() const { return tabBar_; }

  void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }

  // A tap on tab `index`, as the tab bar reports it.
  void tabTapped(size_t index);
  // Re-reads whether the selected navigation stack hides the bottom bar
  // (navigation controllers call it as their stack changes).
  void updateTabBarVisibility();
  void childBottomBarWishChanged(ViewController& child) override;

  void loadView() override;
  bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }

 private:
  class ContainerView;

  void select(size_t index);
  void showSelected(const std::shared_ptr<ViewController>& previous);
  void layoutContent();
  void updateItems();
  std::shared_ptr<TabBarItem> itemForTab(const ViewController& controller) const;

  std::vector<std::shared_ptr<ViewController>> tabs_;
  size_t selected_ = kNoSelection;
  std::shared_ptr<TabBar> tabBar_;
  std::weak_ptr<TabBarControllerDelegate> delegate_;
};

// The nearest tab bar controller above `controller` (null when none).
std::shared_ptr<TabBarController> tabBarController(const ViewController& controller);

}  // namespace platform

#endif  // PLATFORM_UI_TABBARCONTROLLER_H_
