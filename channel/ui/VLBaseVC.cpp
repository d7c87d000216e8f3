/*
 * Gives derived screens a shared navigation bar set-up and the way back out of it. Loading the
 * view installs the back button, whose tap goes to the virtual popAction, so a derived screen can
 * replace what going back does. The title slot holds either the plain label or the icon-and-text
 * view, and the later call wins. Leaving clears the bar's custom pieces before it pops or
 * dismisses. Everything here touches UI and belongs on the main thread.
 */
#include "channel/ui/VLBaseVC.h"

#include "channel/ui/VLImage.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace channel {

namespace {

std::shared_ptr<platform::Label> vlBaseTitleLabel(const platform::Rect& frame) {
  auto label = std::make_shared<platform::Label>(frame);
  label->setTextAlignment(platform::TextAlignment::Center);
  label->setFont(platform::Font::boldSystemFont(20));
  label->setTextColor(platform::Color::black());
  return label;
}

}  // namespace

VLBaseVC::VLBaseVC() = default;
VLBaseVC::~VLBaseVC() = default;

void VLBaseVC::viewDidLoad() {
  PLATFORM_ASSERT_MAIN_THREAD();
  ViewController::viewDidLoad();
  createLeftItem();
}

void VLBaseVC::viewWillAppear(bool animated) {
  PLATFORM_ASSERT_MAIN_THREAD();
  ViewController::viewWillAppear(animated);
  // Each appearance makes a new, blank label. A label that setTitle installed earlier stays on the
  // bar, and the new one replaces it only at the next setTitle.
  titlelable_ = vlBaseTitleLabel({0, 0, 95, 30});
  view()->setNeedsLayout();
}

void VLBaseVC::setTitle(const std::string& title) {
  // A title may be set before the first appearance, when no label exists yet.
  if (!titlelable_) titlelable_ = vlBaseTitleLabel({0, 0, 95, 30});
  titlelable_->setText(title);
  platform::navigationItem(*this).setTitleView(titlelable_);
}

void VLBaseVC::createLeftItem() {
  auto container = std::make_shared<platform::View>(platform::Rect(15, 0, 70, 30));
  container->setBackgroundColor(platform::Color::clear());
  auto back = std::make_shared<platform::Button>(platform::Rect(0, 2, 30, 25));
  back->setImage(VLImage::sdkImageNamed("VL_nav_back"), platform::ControlState::Normal);
  // The button is reached from this controller's navigation item, so a strong capture of the
  // controller would form a cycle and keep both alive.
  back->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLBaseVC& self, platform::Control&) { self.popAction(); }));
  container->addSubview(back);
  platform::navigationItem(*this).setLeftBarButtonItem(
      platform::BarButtonItem::withCustomView(container));
}

void VLBaseVC::hiddenLeftBtn() {
  // An empty custom view keeps the left slot taken; as in UIKit, clearing the item would let the
  // standard back button return.
  platform::navigationItem(*this).setLeftBarButtonItem(
      platform::BarButtonItem::withCustomView(std::make_shared<platform::View>(platform::Rect())));
}

void VLBaseVC::hiddenNavBar(bool hidden) {
  if (auto nav = platform::navigationController(*this)) nav->setNavigationBarHidden(hidden);
}

void VLBaseVC::SetBarTitleViewWithTitle(const std::string& title, platform::ImageRef image) {
  auto container = std::make_shared<platform::View>(platform::Rect(0, 0, 120, 30));
  container->setBackgroundColor(platform::Color::clear());
  // popAction finds this view on the bar by its tag.
  container->setTag(kVLBarTitleViewTag);
  if (auto nav = platform::navigationController(*this)) {
    const auto bar = nav->navigationBar()->bounds();
    container->setCenter({bar.midX(), bar.midY()});
  }
  // The label starts at 25, leaving 5 points after the 20-point icon, and ends at 120, the
  // container's width.
  auto label = vlBaseTitleLabel({25, 0, 95, 30});
  label->setText(title);
  auto icon = std::make_shared<platform::ImageView>(platform::Rect(0, 0, 20, 20));
  icon->setImage(std::move(image));
  // Keeps the icon's horizontal centre at 10 and takes the label's vertical centre of 15, so the
  // icon spans 5 to 25 of the 30-point height.
  icon->setCenter({icon->center().x, label->center().y});
  container->addSubview(label);
  container->addSubview(icon);
  platform::navigationItem(*this).setTitleView(container);
}

void VLBaseVC::popAction() {
  // The back button goes first, so it cannot be tapped again while the screen is leaving. This
  // happens even without a navigation controller.
  hiddenLeftBtn();
  auto nav = platform::navigationController(*this);
  if (!nav) return;
  if (auto tagged = nav->navigationBar()->viewWithTag(kVLBarTitleViewTag)) {
    tagged->removeFromSuperview();
  }
  // A root screen has nothing beneath it to pop to, so the whole stack is dismissed.
  if (nav->viewControllers().size() == 1) {
    nav->dismissViewControllerAnimated(true);
  } else {
    nav->popViewControllerAnimated(true);
  }
}

bool VLBaseVC::shouldChangeCharactersInRange(platform::TextField& textField, platform::TextRange,
                                             const std::string& replacement) {
  // Only a replacement that is exactly one line feed, as from the return key, ends editing; pasted
  // text that merely contains one is accepted.
  if (replacement == "\n") {
    textField.endEditing(true);
    return false;
  }
  return true;
}

bool VLBaseVC::textFieldShouldBeginEditing(platform::TextField&) {
  return true;
}

void VLBaseVC::touchesBegan(const platform::TouchSet&) {
  // Asking for the view only if loaded keeps a touch from creating it.
  if (auto v = viewIfLoaded()) v->endEditing(true);
}

}  // namespace channel
