// The channel's base screens through the UI driver: VLBaseVC's title views,
// back button and return key; VLNavigationController's back buttons;
// VLBaseNav's orientation from its top screen; and a picture of a screen
// with its title view on both screens.
#include "ChannelUITestSupport.h"
#include "channel/ui/VLBaseNav.h"
#include "channel/ui/VLBaseVC.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLNavigationController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace channel {
namespace {

using testsupport::ChannelScreen;

// Accepts both layouts in use: the custom view is the button itself, or holds it as a direct
// child. Deeper views are not searched. Null means no item, no custom view or no button, which the
// tests also use to show that a button has gone.
std::shared_ptr<platform::Button> leftButtonOf(platform::ViewController& controller) {
  auto item = platform::navigationItem(controller).leftBarButtonItem();
  if (!item || !item->customView()) return nullptr;
  auto view = item->customView();
  if (auto button = std::dynamic_pointer_cast<platform::Button>(view)) return button;
  for (const auto& sub : view->subviews()) {
    if (auto button = std::dynamic_pointer_cast<platform::Button>(sub)) return button;
  }
  return nullptr;
}

class BaseScreensTest : public testsupport::ChannelUITest {
 protected:
  // Presents a VLNavigationController whose root is `root`.
  std::shared_ptr<VLNavigationController> present(std::shared_ptr<platform::ViewController> root) {
    auto nav = std::make_shared<VLNavigationController>(std::move(root));
    // Presenting from the window's root gives the stack a presenting controller, so a later
    // dismissal can be seen as presentingViewController() turning null. Settling then lets the
    // screen load and its bar take its layout before a test measures it.
    window()->rootViewController()->presentViewController(nav, false);
    driver().settle();
    return nav;
  }
};

TEST_F(BaseScreensTest, TitleViewsTakeTheirFrames) {
  auto screen = std::make_shared<VLBaseVC>();
  auto nav = present(screen);
  // The title label waits for setTitle.
  EXPECT_NE(platform::navigationItem(*screen).titleView(), screen->titlelable());
  screen->setTitle("登录");
  EXPECT_EQ(platform::navigationItem(*screen).titleView(), screen->titlelable());
  EXPECT_EQ(screen->titlelable()->text(), "登录");
  EXPECT_EQ(screen->titlelable()->frame(), (platform::Rect{0, 0, 95, 30}));
  EXPECT_EQ(screen->titlelable()->font(), platform::Font::boldSystemFont(20));
  // VLBaseVC's setTitle writes to its label only; the controller's own title stays empty.
  EXPECT_EQ(screen->title(), "");

  screen->SetBarTitleViewWithTitle("收银台", VLImage::imageWithColor(platform::Color::black()));
  auto container = platform::navigationItem(*screen).titleView();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->tag(), kVLBarTitleViewTag);
  // The width is 25 + 95: the label starts at 25, which leaves 5 points after the icon of 20. The
  // icon's y of 5 centres it in the height of 30, as 5 + 20 + 5.
  EXPECT_EQ(container->frame().size, (platform::Size{120, 30}));
  ASSERT_EQ(container->subviews().size(), 2u);
  auto label = std::dynamic_pointer_cast<platform::Label>(container->subviews()[0]);
  auto icon = std::dynamic_pointer_cast<platform::ImageView>(container->subviews()[1]);
  ASSERT_TRUE(label && icon);
  EXPECT_EQ(label->frame(), (platform::Rect{25, 0, 95, 30}));
  EXPECT_EQ(label->text(), "收银台");
  EXPECT_EQ(icon->frame(), (platform::Rect{0, 5, 20, 20}));

  // Here the button sits inside a wider container, so leftButtonOf finds it as a child and its
  // frame is relative to that container.
  auto back = leftButtonOf(*screen);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->frame(), (platform::Rect{0, 2, 30, 25}));
  // The bar places the container; its size stays.
  EXPECT_EQ(back->superview()->frame().size, (platform::Size{70, 30}));
}

TEST_F(BaseScreensTest, BackButtonDismissesAStackOfOneElsePops) {
  auto first = std::make_shared<VLBaseVC>();
  auto nav = present(first);
  auto second = std::make_shared<VLBaseVC>();
  nav->pushViewController(second, false);
  driver().settle();
  // Two screens must be on the stack before the tap, or the back button would take the dismissing
  // path instead.
  ASSERT_EQ(nav->viewControllers().size(), 2u);

  // The screen's own button (the navigation controller's was replaced).
  auto back = leftButtonOf(*second);
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(driver().tap(*back).has_value());
  driver().settle();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  // Still presented: with two screens the tap only popped the upper one.
  EXPECT_NE(nav->presentingViewController(), nullptr);

  // Puts a tagged title view in the bar, so that the lookup by tag after the dismissal has
  // something to miss. A null icon is accepted.
  first->SetBarTitleViewWithTitle("收银台", nullptr);
  ASSERT_TRUE(driver().tap(*leftButtonOf(*first)).has_value());
  // Moves the manual clock far enough for the dismissal to end before its results are checked.
  advanceSeconds(1);
  EXPECT_EQ(nav->presentingViewController(), nullptr);
  EXPECT_EQ(nav->navigationBar()->viewWithTag(kVLBarTitleViewTag), nullptr);
  // The left button is hidden behind an empty view.
  EXPECT_EQ(leftButtonOf(*first), nullptr);
}

TEST_F(BaseScreensTest, LineFeedEndsEditingAndIsRefused) {
  auto screen = std::make_shared<VLBaseVC>();
  present(screen);
  auto field = std::make_shared<platform::TextField>(platform::Rect(20, 80, 200, 30));
  // The field holds its delegate weakly; the screen stays alive through the test's own pointer and
  // the stack.
  field->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(screen));
  screen->view()->addSubview(field);
  driver().settle();
  // Typed text goes to the first responder, so the field must have the focus before typeText.
  ASSERT_TRUE(field->becomeFirstResponder());
  ASSERT_TRUE(driver().typeText("ab").has_value());
  // Calls the delegate directly, which only asks for permission and inserts nothing, so the text
  // stays "ab" below. The range {2, 0} is an insertion at the end of "ab" that replaces no
  // characters.
  EXPECT_TRUE(screen->shouldChangeCharactersInRange(*field, {2, 0}, "c"));
  // The refusal has a side effect: the field also gives up first responder, which is how the
  // return key closes the keyboard.
  EXPECT_FALSE(screen->shouldChangeCharactersInRange(*field, {2, 0}, "\n"));
  EXPECT_EQ(field->text(), "ab");
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_TRUE(screen->textFieldShouldBeginEditing(*field));
}

TEST_F(BaseScreensTest, OnlyLaterPushesGetTheBackButton) {
  auto root = std::make_shared<platform::ViewController>();
  // Starts with an empty stack, so that the root itself arrives through pushViewController and the
  // test can show that the first push is left alone.
  auto nav = std::make_shared<VLNavigationController>();
  window()->rootViewController()->presentViewController(nav, false);
  nav->pushViewController(root, false);
  driver().settle();
  EXPECT_EQ(platform::navigationItem(*root).leftBarButtonItem(), nullptr);
  EXPECT_FALSE(platform::hidesBottomBarWhenPushed(*root));

  auto next = std::make_shared<platform::ViewController>();
  nav->pushViewController(next, false);
  // The push asked for no animation, yet a transition is running. A caller must let it settle
  // before using the new screen, as the next line does.
  EXPECT_TRUE(nav->isTransitioning());  // animated whatever was asked
  driver().settle();
  auto back = leftButtonOf(*next);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->frame().size, (platform::Size{25, 25}));
  // Set on the pushed screen only; the root was checked above to be without it.
  EXPECT_TRUE(platform::hidesBottomBarWhenPushed(*next));
  EXPECT_EQ(nav->navigationBar()->barTintColor(), platform::Color::white());
  ASSERT_NE(nav->navigationBar()->shadowImage(), nullptr);
  EXPECT_EQ(nav->navigationBar()->shadowImage()->size(), (platform::Size{1, 1}));
  ASSERT_TRUE(driver().tap(*back).has_value());
  driver().settle();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// A screen whose answers the test can change while it is on show, which reveals whether VLBaseNav
// asks again or keeps an earlier answer.
class OrientedScreen : public platform::ViewController {
 public:
  platform::InterfaceOrientationMask mask = platform::InterfaceOrientationMask::Portrait;
  bool autorotate = false;
  platform::InterfaceOrientationMask supportedInterfaceOrientations() const override {
    return mask;
  }
  bool shouldAutorotate() const override { return autorotate; }
  platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return platform::InterfaceOrientation::Portrait;
  }
};

TEST_F(BaseScreensTest, BaseNavAsksItsTopScreen) {
  auto top = std::make_shared<OrientedScreen>();
  auto nav = std::make_shared<VLBaseNav>(top);
  window()->rootViewController()->presentViewController(nav, false);
  driver().settle();
  EXPECT_EQ(nav->supportedInterfaceOrientations(), platform::InterfaceOrientationMask::Portrait);
  EXPECT_FALSE(nav->shouldAutorotate());
  EXPECT_EQ(nav->preferredInterfaceOrientationForPresentation(),
            platform::InterfaceOrientation::Portrait);
  // Changed after presentation with no call to the navigation controller: its answers must follow
  // at once, so it may not cache them.
  top->mask = platform::InterfaceOrientationMask::Landscape;
  top->autorotate = true;
  EXPECT_EQ(nav->supportedInterfaceOrientations(), platform::InterfaceOrientationMask::Landscape);
  EXPECT_TRUE(nav->shouldAutorotate());
  // The colour is kept on the appearance shared by bar button items, not on one item of this
  // screen.
  EXPECT_TRUE(platform::BarButtonItem::appearance()
                  .titleTextAttributes[platform::ControlState::Normal]
                  .foregroundColor == platform::Color::black());
  // The unreached full-screen pan refuses the root.
  nav->overrideGesture();
  // The root is the only screen on the stack, so there is nothing for the gesture to pop.
  EXPECT_FALSE(nav->gestureRecognizerShouldBegin());
}

class BaseScreenPictureTest : public testsupport::ChannelUITest,
                              public ::testing::WithParamInterface<ChannelScreen> {
 protected:
  // The screen setup has to reach the base constructor, so the parameter is read here and not in
  // the test body.
  BaseScreenPictureTest() : ChannelUITest(GetParam().setup) {}
};

TEST_P(BaseScreenPictureTest, ScreenWithTitleView) {
  // Must come before the screen is made, so that the pictures it loads by name are looked up in
  // the built bundle.
  testsupport::BuiltBundle bundle;
  auto screen = std::make_shared<VLBaseVC>();
  auto nav = std::make_shared<VLNavigationController>(screen);
  window()->rootViewController()->presentViewController(nav, false);
  driver().settle();
  screen->view()->setBackgroundColor(platform::Color::white());
  // Set once the screen is presented and settled, so the title view replaces what the screen put
  // in its bar while loading.
  screen->SetBarTitleViewWithTitle("收银台",
                                   VLImage::imageWithColor(platform::Color::hex(0xFF8800)));
  testsupport::writeChannelSnapshot(driver(), std::string("base-screen-") + GetParam().name,
                                    *nav->view(), {"收银台"});
}

// Runs the picture test once for each entry of kChannelScreens. The entry's name ends both the
// test name and the file name, as in base-screen-landscape, so names must differ or one picture
// would overwrite another.
INSTANTIATE_TEST_SUITE_P(Screens, BaseScreenPictureTest,
                         ::testing::ValuesIn(testsupport::kChannelScreens),
                         testsupport::channelScreenName);

}  // namespace
}  // namespace channel
