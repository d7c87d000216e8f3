#ifndef PLATFORM_UI_CONTROLLERATTACHMENTS_H_
#define PLATFORM_UI_CONTROLLERATTACHMENTS_H_
// What containers attach to a view controller: its navigation item, its tab
// bar item and whether pushing it hides the tab bar. A member of the
// controller (ViewController::attachments()), so it lives and dies with it;
// the items are made on first use. Main queue only.
#include <memory>

namespace platform {

class NavigationItem;
class TabBarItem;

struct ControllerAttachments {
  std::shared_ptr<NavigationItem> navigationItem;
  std::shared_ptr<TabBarItem> tabBarItem;
  bool hidesBottomBarWhenPushed = false;
};

}  // namespace platform

#endif  // PLATFORM_UI_CONTROLLERATTACHMENTS_H_
