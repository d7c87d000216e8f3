/*
 * Keeps a list of child controllers as tabs and shows the view of the selected one in a container,
 * under a tab bar it owns. Taps arrive through the bar's handler, pass the delegate and end in
 * select; calls from code skip the delegate. Both lead to showSelected, which swaps the views and
 * sends the appearance calls. The selected index is kept here and copied to the bar. Before the
 * view is loaded only the index and items change, and loadView then brings in the selected tab.
 */
#include "platform/ui/TabBarController.h"

#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarControllerDelegate.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {

// Root view that passes its layout to the controller. The back pointer is not owning, and the view
// may outlive the controller if someone else holds it, so the controller's destructor calls
// detach.
class TabBarController::ContainerView final : public View {
 public:
  ContainerView(const Rect& frame, TabBarController* owner) : View(frame), owner_(owner) {}
  void layoutSubviews() override {
    if (owner_) owner_->layoutContent();
  }
  void detach() { owner_ = nullptr; }

 private:
  TabBarController* owner_;
};

TabBarController::TabBarController() : tabBar_(std::make_shared<TabBar>()) {}

TabBarController::~TabBarController() {
  if (auto container = std::dynamic_pointer_cast<ContainerView>(viewIfLoaded()))
    container->detach();
}

void TabBarController::loadView() {
  auto container = std::make_shared<ContainerView>(Screen::main().bounds(), this);
  container->setBackgroundColor(Color::white());
  setView(container);
  container->addSubview(tabBar_);
  // The handler holds the controller weakly; a strong reference would form a cycle, as the
  // controller owns the bar.
  tabBar_->setTapHandler(
      bindWeak(this, [](TabBarController& self, size_t index) { self.tabTapped(index); }));
  updateItems();
  // No tab view is in the container yet, so there is no previous controller to take out.
  showSelected(nullptr);
}

// ---- Tabs ------------------------------------------------------------------------------

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                          bool /*animated*/) {
  std::erase(controllers, nullptr);
  // Taken before the list changes: it decides where the selection goes, and showSelected needs it
  // to remove the old view.
  const auto previous = selectedViewController();
  for (const auto& old : tabs_) {
    if (std::find(controllers.begin(), controllers.end(), old) != controllers.end()) continue;
    if (old == previous) continue;  // leaves in showSelected, with its appearance calls
    old->willMoveToParentViewController(nullptr);
    // viewIfLoaded avoids loading a view just to remove it.
    if (auto oldView = old->viewIfLoaded(); oldView && oldView->superview() == viewIfLoaded().get())
      oldView->removeFromSuperview();
    old->removeFromParentViewController();
  }
  std::vector<std::shared_ptr<ViewController>> added;
  for (const auto& vc : controllers) {
    if (vc->parentViewController() != this) {
      // The base version is called by name. The override in this class calls setViewControllers
      // and would come back here.
      ViewController::addChildViewController(vc);
      added.push_back(vc);
    }
  }
  const bool previousStays =
      std::find(controllers.begin(), controllers.end(), previous) != controllers.end();
  tabs_ = std::move(controllers);
  // The selection follows the controller: with A, B, C and C selected, setting C, A selects index
  // 0. If the selected one is gone the first tab takes over, or none when the list is empty.
  if (previousStays)
    selected_ = size_t(std::find(tabs_.begin(), tabs_.end(), previous) - tabs_.begin());
  else
    selected_ = tabs_.empty() ? kNoSelection : 0;
  updateItems();
  showSelected(previous);
  // The old selection leaves its parent only now, after showSelected has removed its view.
  if (previous && !previousStays) {
    previous->willMoveToParentViewController(nullptr);
    previous->removeFromParentViewController();
  }
  // Sent last, when the tabs, the bar and the shown view are all in their new state. Controllers
  // that were already children do not get it again.
  for (const auto& vc : added) vc->didMoveToParentViewController(this);
}

void TabBarController::addChildViewController(std::shared_ptr<ViewController> child) {
  // Null, the controller itself and existing children are ignored; others become the last tab.
  if (!child || child->parentViewController() == this || child.get() == this) return;
  auto tabs = tabs_;
  tabs.push_back(std::move(child));
  setViewControllers(std::move(tabs));
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
  return selected_ < tabs_.size() ? tabs_[selected_] : nullptr;
}

void TabBarController::setSelectedIndex(size_t index) {
  // Selecting the current tab again does nothing here; only a tap reports a reselection.
  if (index >= tabs_.size() || index == selected_) return;
  select(index);
}

void TabBarController::setSelectedViewController(
    const std::shared_ptr<ViewController>& controller) {
  const auto it = std::find(tabs_.begin(), tabs_.end(), controller);
  if (it != tabs_.end()) setSelectedIndex(size_t(it - tabs_.begin()));
}

void TabBarController::tabTapped(size_t index) {
  if (index >= tabs_.size()) return;
  // The delegate or a child may drop the last reference to this controller during the calls below,
  // so it is kept alive until the end. The tapped child is held for the same reason.
  const auto keep = weak_from_this().lock();
  const auto controller = tabs_[index];
  const auto delegate = delegate_.lock();
  if (delegate && !delegate->shouldSelectViewController(*this, *controller)) return;
  // A tap on the shown tab tells its controller and changes no views, but the delegate still hears
  // of it.
  if (index == selected_) {
    controller->tabReselected();
  } else {
    select(index);
  }
  if (delegate) delegate->didSelectViewController(*this, *controller);
}

void TabBarController::select(size_t index) {
  // Must be read before selected_ changes, or showSelected would see the same controller twice and
  // swap nothing.
  const auto previous = selectedViewController();
  selected_ = index;
  tabBar_->setSelectedIndex(index);
  showSelected(previous);
}

void TabBarController::showSelected(const std::shared_ptr<ViewController>& previous) {
  tabBar_->setSelectedIndex(selected_);
  if (!isViewLoaded()) return;
  const auto keep = weak_from_this().lock();
  const auto current = selectedViewController();
  View& container = *view();
  const auto previousView = previous ? previous->viewIfLoaded() : nullptr;
  const bool previousShown = previousView && previousView->superview() == &container;
  // The selection is unchanged and its view is in place, or there is none: only the bar's
  // visibility can differ.
  if (previous == current && (!current || current->view()->superview() == &container)) {
    updateTabBarVisibility();
    return;
  }
  if (current) current->view();  // loaded before its appearance calls
  const auto window = container.window();
  const bool onScreen = isVisible();
  // The window is visible but this controller does not count as visible yet. The old tab then gets
  // its begin and end calls at once, while the new one gets only the begin call here. If neither
  // flag holds, views are swapped without appearance calls.
  const bool appearing = !onScreen && window && window->isVisible() && !isBeingDismissed();
  if (onScreen) {
    if (previousShown && previous != current) previous->beginAppearanceTransition(false, false);
    if (current) current->beginAppearanceTransition(true, false);
  } else if (appearing) {
    if (previousShown && previous != current) {
      previous->beginAppearanceTransition(false, false);
      previous->endAppearanceTransition();
    }
    if (current) current->beginAppearanceTransition(true, false);
  }
  if (previousShown && previous != current) previousView->removeFromSuperview();
  // Inserted below the bar, so the bar stays on top and reachable.
  if (current) container.insertSubviewBelow(current->view(), tabBar_);
  updateTabBarVisibility();
  // The end calls come after the views have been exchanged and laid out, the old tab's first.
  if (onScreen) {
    if (previousShown && previous != current) previous->endAppearanceTransition();
    if (current) current->endAppearanceTransition();
  }
}

// ---- Items and layout ------------------------------------------------------------------

std::shared_ptr<TabBarItem> TabBarController::itemForTab(const ViewController& controller) const {
  // An item attached to the controller wins over the one derived from its item source.
  if (const auto& item = controller.attachments().tabBarItem) return item;
  return tabBarItemOf(controller.tabBarItemSource());
}

void TabBarController::updateItems() {
  std::vector<std::shared_ptr<TabBarItem>> items;
  for (const auto& vc : tabs_) items.push_back(itemForTab(*vc));
  tabBar_->setItems(std::move(items));
  // setItems keeps the selection by item, which may differ from the tab selected here, so the
  // index is set again.
  tabBar_->setSelectedIndex(selected_);
}

void TabBarController::updateTabBarVisibility() {
  const auto selected = selectedViewController();
  // Set before the layout, because layoutContent asks the bar whether it is hidden.
  tabBar_->setSuppressed(selected && selected->wantsBottomBarHidden());
  layoutContent();
}

void TabBarController::childBottomBarWishChanged(ViewController& child) {
  // The wish of a tab in the background has no effect now; it is read when that tab is selected.
  if (&child == selectedViewController().get()) updateTabBarVisibility();
}

void TabBarController::layoutContent() {
  const auto container = viewIfLoaded();
  if (!container) return;
  const Rect bounds = container->bounds();
  // The bar grows by the bottom safe area. In an 812 point high container with an inset of 34 it
  // is 83 high and starts at 729, and the content gets the 729 points above it. With the bar
  // hidden, the content fills the container.
  const double barHeight = TabBar::kHeight + container->safeAreaInsets().bottom;
  tabBar_->setFrame(Rect(0, bounds.height() - barHeight, bounds.width(), barHeight));
  const Rect content =
      tabBar_->isHidden() ? bounds : Rect(0, 0, bounds.width(), bounds.height() - barHeight);
  if (const auto current = selectedViewController()) {
    const auto currentView = current->viewIfLoaded();
    if (currentView && currentView->superview() == container.get()) currentView->setFrame(content);
  }
}

// Walks up from the parent and returns the nearest tab bar controller, so the given controller
// never finds itself. Null when there is none above it.
std::shared_ptr<TabBarController> tabBarController(const ViewController& controller) {
  for (ViewController* vc = controller.parentViewController(); vc;
       vc = vc->parentViewController()) {
    if (auto* tabs = dynamic_cast<TabBarController*>(vc))
      return std::static_pointer_cast<TabBarController>(tabs->weak_from_this().lock());
  }
  return nullptr;
}

}  // namespace platform
