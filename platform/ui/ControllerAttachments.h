#pragma once
// What containers attach to a view controller without the controller
// holding it: its navigation item, its tab bar item and whether pushing it
// hides the tab bar. Kept in a side table keyed by the controller; an entry
// whose (shared) controller died is recognised and replaced, and dead
// entries are swept as the table grows. Main queue only.
#include <memory>

namespace platform {

class NavigationItem;
class TabBarItem;
class ViewController;

struct ControllerAttachments {
  std::shared_ptr<NavigationItem> navigationItem;
  std::shared_ptr<TabBarItem> tabBarItem;
  bool hidesBottomBarWhenPushed = false;
};

// The controller's attachments, made on first use.
ControllerAttachments& attachmentsOf(const ViewController& controller);
// Nothing when none were made yet.
ControllerAttachments* findAttachments(const ViewController& controller);

}  // namespace platform
