// The reward and rules pop-ups on the key window: their boxes on a wide
// landscape and a tall portrait screen, the cover's tint and blur, the strip
// of prop buttons, the close and confirm buttons with the close block, and
// the presentation styles of the other pop-ups (host window, box sizes).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamesdk/service/records/LotteryRecords.h"
#include "gamesdk/service/records/OfferRecords.h"
#include "gamesdk/service/records/WelfareRecords.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/windows/shared/ModalPresentation.h"
#include "gamesdk/windows/shared/ZRCommonGiftView.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "gamesdk/windows/shared/ZRJHVoucherRuleView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/BlurEffectView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/windows/shared/SharedViewsFixture.h"

namespace gamesdk::testing {
namespace {

using platform::Rect;
using platform::View;

// The expected box is in points of the screen, already scaled, unlike the design numbers that go
// through design().
struct BoxCase {
  SharedScreen screen;
  Rect box;
};

// Both boxes are 360 by 286 at factor 1.104, which is 397.44 by 315.744. Their centres are 448,
// 207 in landscape (249.28 + 198.72 and 49.128 + 157.872) and 207, 448 in portrait.
const BoxCase kBoxCases[] = {
    {kWideLandscape, {249.28, 49.128, 397.44, 315.744}},
    {kTallPortrait, {8.28, 290.128, 397.44, 315.744}},
};

// Item i gets the number i + 1 in its name and 10 times that as its amount: the first three are an
// Items of 10, a WTItems of 20 and a TCItems of 30, and the fourth is an Items again. A count of 0
// gives an empty list.
std::vector<AnyRewardItem> rewardItems(size_t count) {
  std::vector<AnyRewardItem> items;
  for (size_t i = 0; i < count; ++i) {
    // Several item classes in one list, as the claim replies mix them.
    const std::string name = "道具" + std::to_string(i + 1);
    if (i % 3 == 0) items.emplace_back(rewardItem<Items>(name, 10 * (i + 1), "说明"));
    if (i % 3 == 1) items.emplace_back(rewardItem<WTItems>(name, 10 * (i + 1), "说明"));
    if (i % 3 == 2) items.emplace_back(rewardItem<TCItems>(name, 10 * (i + 1), "说明"));
  }
  return items;
}

class ModalPopupsTest : public SharedViewsTest, public ::testing::WithParamInterface<BoxCase> {
 protected:
  ModalPopupsTest() : SharedViewsTest(GetParam().screen) {}

  // Looks through all levels, so it works for the pop-up and its cover, which are direct children
  // of the window, and for the close button, which sits one or two levels further down.
  bool onWindow(const View& view) const { return view.isDescendantOf(window().get()); }
  // A view that is no direct child of the window gives the number of children, which is larger
  // than any real index. Check the superview first, as the reward test does, before comparing two
  // results.
  size_t indexOnWindow(const std::shared_ptr<View>& view) const {
    const auto& subviews = window()->subviews();
    return static_cast<size_t>(std::find(subviews.begin(), subviews.end(), view) -
                               subviews.begin());
  }
  // The box centres above put the screens at 896 and 414 points wide, so 500 separates the two
  // orientations.
  bool landscape() const { return GetParam().screen.screen.size.width > 500; }

  // The cover, its tint and its blur.
  void expectCover(const platform::Button& cover, bool dimmed) {
    EXPECT_EQ(cover.frame(), window()->bounds());
    EXPECT_EQ(cover.superview(), window().get());
    if (dimmed) {
      EXPECT_EQ(cover.backgroundColor(), platform::Color::black());
      // The float 0.3f widened to double is about 0.30000001, too far from the double 0.3 for
      // EXPECT_DOUBLE_EQ, so the expected value has to take the same way through float.
      EXPECT_DOUBLE_EQ(cover.alpha(), static_cast<double>(0.3f));
    } else {
      EXPECT_EQ(cover.backgroundColor(), platform::Color::clear());
      EXPECT_DOUBLE_EQ(cover.alpha(), 1.0);
    }
    auto blur = cover.firstSubviewOfType<platform::BlurEffectView>();
    // Inside a helper this ends the helper and not the test that called it: the caller goes on
    // with its remaining checks.
    ASSERT_TRUE(blur);
    EXPECT_EQ(blur->style(), platform::BlurEffectStyle::Dark);
    EXPECT_DOUBLE_EQ(blur->alpha(), 0.5);
    EXPECT_EQ(blur->frame(), cover.bounds());
  }

  // The close button: in front of the pop-up in landscape, inside the box
  // picture in portrait; at 315, 20 either way.
  void expectClosePlace(const View& popup, const platform::ImageView& backBg,
                        const std::shared_ptr<platform::Button>& closeBtn) {
    // The same numbers hold for both parents because the box picture starts at 0, 0 of the pop-up
    // and has its size.
    EXPECT_TRUE(rectNear(closeBtn->frame(), design(315, 20, 36, 36)));
    if (landscape()) {
      EXPECT_EQ(closeBtn->superview(), &popup);
      // The last subview is the frontmost one, so nothing in the pop-up can cover the button or
      // take its taps.
      EXPECT_EQ(popup.subviews().back(), closeBtn);
    } else {
      EXPECT_EQ(closeBtn->superview(), &backBg);
      // With the button inside the picture, the picture itself has to accept touches, or they
      // would not get through to the button.
      EXPECT_TRUE(backBg.isUserInteractionEnabled());
    }
  }
};

TEST_P(ModalPopupsTest, RewardPopUpCentresItsBoxOverAClearCover) {
  auto popup = ZRCommonGiftView::create();
  popup->binData(rewardItems(3));
  popup->show();
  driver().settle();

  EXPECT_TRUE(rectNear(popup->frame(), GetParam().box, 0.01));
  ASSERT_TRUE(popup->coverView());
  expectCover(*popup->coverView(), /*dimmed=*/false);
  EXPECT_EQ(popup->superview(), window().get());
  // A lower index is further back: the cover has to lie behind the pop-up, or it would take the
  // taps meant for the buttons.
  EXPECT_LT(indexOnWindow(popup->coverView()), indexOnWindow(popup));

  EXPECT_TRUE(rectNear(popup->backBg()->frame(), design(0, 0, 360, 286)));
  EXPECT_EQ(popup->backBg()->imageName(), "ZRDAXSDK.bundle/portrait/frame_propsbg");
  EXPECT_TRUE(rectNear(popup->contentBg()->frame(), design(40, 70, 280, 70)));
  EXPECT_TRUE(rectNear(popup->content()->frame(), design(40, 70, 280, 70)));
  EXPECT_EQ(popup->content()->text(), "恭喜获得丰厚奖励, 请前往邮件查收。");
  EXPECT_EQ(popup->content()->textColor(), platform::Color::rgb255(127, 95, 69));
  EXPECT_EQ(popup->contentBg()->backgroundColor(), platform::Color::rgb255(250, 235, 211));
  EXPECT_EQ(popup->contentBg()->cornerRadius(), 4);
  EXPECT_TRUE(rectNear(popup->scrollView()->frame(), design(30, 155, 300, 65)));
  EXPECT_TRUE(rectNear(popup->sureBtn()->frame(), design(145, 248, 75, 26)));
  expectClosePlace(*popup, *popup->backBg(), popup->closeBtn());

  const auto title = popup->sureBtn()->attributedTitleForState(platform::ControlState::Normal);
  ASSERT_TRUE(title.has_value());
  EXPECT_EQ(title->string(), "确 定");
  const auto attributes = title->attributesAt(0);
  // All three attributes are optional, so they are checked together before the lines below
  // dereference them.
  ASSERT_TRUE(attributes.font && attributes.shadow && attributes.foregroundColor);
  EXPECT_EQ(attributes.font->fontName(), "FZCuYuan-M03S");
  EXPECT_NEAR(attributes.font->pointSize(), 14 * k(), 1e-9);
  EXPECT_EQ(*attributes.foregroundColor, platform::Color::rgb255(143, 62, 13));
  EXPECT_EQ(attributes.shadow->color, platform::Color::rgb255(252, 232, 109));
  EXPECT_EQ(attributes.shadow->offset, (platform::Size{0, 1}));
  EXPECT_EQ(attributes.shadow->blurRadius, 0);
}

TEST_P(ModalPopupsTest, TheStripHoldsOneQuietButtonPerItem) {
  auto popup = ZRCommonGiftView::create();
  struct Case {
    size_t count;
  };
  // One pop-up is bound again and again: the strip grows from 3 to 7, empties, and fills once
  // more. Buttons left over from an earlier bind would show up in the count.
  for (const Case c : {Case{3}, Case{7}, Case{0}, Case{2}}) {
    SCOPED_TRACE(c.count);
    const auto items = rewardItems(c.count);
    popup->binData(items);
    const auto& buttons = popup->scrollView()->subviews();
    ASSERT_EQ(buttons.size(), c.count) << "a new bind replaces the buttons";
    for (size_t i = 0; i < c.count; ++i) {
      auto button = std::dynamic_pointer_cast<ZRJHPropsButton>(buttons[i]);
      ASSERT_TRUE(button);
      // Buttons are 56 wide and start every 60, which leaves a gap of 4: the third one starts at
      // 120.
      EXPECT_TRUE(rectNear(button->frame(), design(60.0 * i, 0, 56, 65)));
      EXPECT_FALSE(button->isUserInteractionEnabled());
      EXPECT_TRUE(button->model().sameRecord(items[i]));
      EXPECT_EQ(button->name()->text(), items[i].name());
    }
    // Each item adds a full step of 60, the last one with its gap too. Seven items make 420, wider
    // than the visible 300, so the strip scrolls; three make 180. With no items the width is 0
    // while the height stays 65.
    EXPECT_NEAR(popup->scrollView()->contentSize().width, 60 * k() * c.count, 1e-9);
    EXPECT_NEAR(popup->scrollView()->contentSize().height, 65 * k(), 1e-9);
  }
}

TEST_P(ModalPopupsTest, StripButtonsAndTheCoverIgnoreTaps) {
  auto popup = ZRCommonGiftView::create();
  popup->binData(rewardItems(3));
  int closed = 0;
  popup->setCloseBlock([&] { ++closed; });
  popup->show();
  driver().settle();

  auto button = std::dynamic_pointer_cast<ZRJHPropsButton>(popup->scrollView()->subviews()[1]);
  const auto onButton = driver().tap(*button);
  ASSERT_TRUE(onButton.has_value());
  // tap() does give a result, since the button is on screen, but the button does not receive the
  // touch because its interaction is switched off.
  EXPECT_FALSE(onButton->reachedTarget);

  // The point 3, 3 lies outside the box on both screens, whose left edges are at 249.28 and 8.28,
  // so the touch lands on the cover.
  const auto onCover = driver().tapAt({3, 3});
  ASSERT_TRUE(onCover.hitView);
  // The blur lies inside the cover and may be the view that is hit, so a view below the cover
  // counts as well.
  EXPECT_TRUE(onCover.hitView->isDescendantOf(popup->coverView().get())) << "the cover takes it";
  driver().settle();
  EXPECT_TRUE(onWindow(*popup));
  EXPECT_TRUE(onWindow(*popup->coverView()));
  EXPECT_EQ(closed, 0);
}

TEST_P(ModalPopupsTest, CloseButtonClosesWithoutTheBlockAndConfirmRunsItFirst) {
  struct Case {
    const char* what;
    bool confirm;
    int blockRuns;
  };
  for (const Case c : {Case{"close button", false, 0}, Case{"确 定", true, 1}}) {
    SCOPED_TRACE(c.what);
    auto popup = ZRCommonGiftView::create();
    popup->binData(rewardItems(2));
    int runs = 0;
    bool shownWhileRunning = false;
    // The block captures the pop-up by reference. A captured shared_ptr copy would let the
    // pop-up's own block keep the pop-up alive.
    popup->setCloseBlock([&] {
      ++runs;
      shownWhileRunning = onWindow(*popup) && onWindow(*popup->coverView());
    });
    popup->show();
    driver().settle();
    const auto tapped = driver().tap(c.confirm ? *popup->sureBtn() : *popup->closeBtn());
    ASSERT_TRUE(tapped.has_value());
    EXPECT_TRUE(tapped->reachedTarget) << "tappable in both orientations";
    driver().settle();
    EXPECT_EQ(runs, c.blockRuns);
    // The flag is set inside the block, so it says something only in the pass where the block
    // runs.
    if (c.confirm) {
      EXPECT_TRUE(shownWhileRunning) << "the block runs before the views leave";
    }
    EXPECT_FALSE(onWindow(*popup));
    EXPECT_FALSE(onWindow(*popup->coverView()));
    // Its parent differs by orientation, but in both cases it hangs below the pop-up and has to
    // leave the window together with it.
    EXPECT_FALSE(onWindow(*popup->closeBtn()));
  }
}

TEST_P(ModalPopupsTest, RulesPopUpDimsTheCoverAndBothButtonsCloseIt) {
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "确 定" : "close button");
    auto popup = ZRJHVoucherRuleView::create();
    int runs = 0;
    // A block is set although neither button of this pop-up runs it: the counter has to stay at 0
    // through both ways of closing. The reward pop-up differs here, as its confirm button runs the
    // block.
    popup->setCloseBlock([&] { ++runs; });
    popup->setContentString("");
    popup->show();
    driver().settle();

    // Same box as the reward pop-up on both screens; the two differ in the cover's tint and in
    // what the box holds.
    EXPECT_TRUE(rectNear(popup->frame(), GetParam().box, 0.01));
    ASSERT_TRUE(popup->coverView());
    expectCover(*popup->coverView(), /*dimmed=*/true);
    EXPECT_EQ(popup->content()->text(), "");
    EXPECT_TRUE(rectNear(popup->titleBg()->frame(), design(150, 35, 58, 15)));
    EXPECT_TRUE(rectNear(popup->content()->frame(), design(36, 70, 292, 165)));
    EXPECT_TRUE(rectNear(popup->sureBtn()->frame(), design(140, 248, 84, 32)));
    EXPECT_EQ(popup->titleBg()->imageName(), "ZRDAXSDK.bundle/portrait/frame_bgprops_ruletitle");
    EXPECT_EQ(popup->backBg()->imageName(), "ZRDAXSDK.bundle/portrait/frame_bgprops");
    expectClosePlace(*popup, *popup->backBg(), popup->closeBtn());
    const auto title = popup->sureBtn()->attributedTitleForState(platform::ControlState::Normal);
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(title->string(), "确 定");
    EXPECT_NEAR(title->attributesAt(0).font->pointSize(), 16 * k(), 1e-9);

    driver().tapAt({2, 2});  // the cover
    driver().settle();
    EXPECT_TRUE(onWindow(*popup));

    const auto tapped = driver().tap(confirm ? *popup->sureBtn() : *popup->closeBtn());
    ASSERT_TRUE(tapped.has_value());
    EXPECT_TRUE(tapped->reachedTarget);
    driver().settle();
    EXPECT_FALSE(onWindow(*popup));
    EXPECT_FALSE(onWindow(*popup->coverView()));
    EXPECT_EQ(runs, 0) << "the rules pop-up never runs its block";
  }
}

TEST_P(ModalPopupsTest, ALongRuleTextScrollsAndCannotBeEdited) {
  std::string text;
  // The text field is 165 high before scaling, about 182 points at 1.104. Thirty lines would have
  // at most 6 points each, so the text is sure to be taller than the field.
  for (int line = 1; line <= 30; ++line)
    text += std::to_string(line) + ". 活动期间每日登录即可获得抽卡次数，次数当日有效，过期作废。\n";
  auto popup = ZRJHVoucherRuleView::create();
  popup->setContentString(text);
  popup->show();
  driver().settle();

  const auto& content = popup->content();
  EXPECT_EQ(content->text(), text);
  EXPECT_FALSE(content->isEditable());
  EXPECT_EQ(content->textColor(), platform::Color::rgb255(143, 62, 13));
  EXPECT_EQ(content->backgroundColor(), platform::Color::clear());
  EXPECT_GT(content->contentSize().height, content->bounds().height());

  // Dragging the finger up by 120 moves the text up, which shows as a positive content offset.
  ASSERT_TRUE(driver().drag(*content, {0, -120}).has_value());
  advance(std::chrono::seconds(2));
  EXPECT_GT(content->contentOffset().y, 0) << "it scrolls";

  // A tap is what would give an editable text view the focus, so it comes before the typing. An
  // empty result from typeText means that no view accepted the input.
  driver().tap(*content);
  EXPECT_FALSE(driver().typeText("改").has_value()) << "nothing takes the typing";
  EXPECT_EQ(content->text(), text);
}

INSTANTIATE_TEST_SUITE_P(Screens, ModalPopupsTest, ::testing::ValuesIn(kBoxCases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                           // The parameter here is a BoxCase and not a SharedScreen, so the name
                           // is taken from the screen inside it and sharedScreenName is not used.
                           return std::string(info.param.screen.name);
                         });

// The styles of the other pop-ups: a box by orientation on the host window.
class ModalStyleTest : public SharedViewsTest, public ::testing::WithParamInterface<SharedScreen> {
 protected:
  ModalStyleTest() : SharedViewsTest(GetParam()) {}
  bool landscape() const { return GetParam().screen.size.width > 500; }
};

TEST_P(ModalStyleTest, TokenPurchaseBoxGoesIntoTheHostWindowsRootView) {
  auto popup = std::make_shared<View>();
  // present() adds both views to the host and hands back the cover, which the caller needs later
  // to dismiss it along with the pop-up.
  auto cover = modal::present(popup, modal::kTokenPurchaseStyle);
  ASSERT_TRUE(cover);
  // No delegate window: the key window, whose root controller's view takes both.
  EXPECT_EQ(popup->superview(), rootView().get());
  EXPECT_EQ(cover->superview(), rootView().get());
  EXPECT_EQ(rootView()->subviews().back(), popup);
  EXPECT_EQ(cover->backgroundColor(), platform::Color::black());
  // The size and the centre are checked apart. The style is 380 wide in landscape and 375 in
  // portrait, with 286 as the height in both.
  EXPECT_TRUE(rectNear(popup->bounds(), design(0, 0, landscape() ? 380 : 375, 286)));
  EXPECT_EQ(popup->center(), window()->bounds().center());
}

TEST_P(ModalStyleTest, TheDelegatesWindowHostsWhenItIsSet) {
  // A window of its own size and without a root controller, so a pop-up that went to the key
  // window would differ in parent, cover size and centre.
  auto hostWindow = std::make_shared<platform::Window>(Rect{0, 0, 300, 200});
  auto delegate = std::make_shared<platform::ApplicationDelegate>();
  delegate->setWindow(hostWindow);
  platform::Application::shared().setDelegate(delegate);

  auto popup = std::make_shared<View>();
  auto cover = modal::present(popup, modal::kTokenPurchaseStyle);
  ASSERT_TRUE(cover);
  EXPECT_EQ(popup->superview(), hostWindow.get()) << "no root controller: the window itself";
  EXPECT_EQ(cover->frame(), hostWindow->bounds());
  // Half of 300 by 200. The centre follows the host window even though a box of this style is
  // larger than that window.
  EXPECT_EQ(popup->center(), (platform::Point{150, 100}));

  // The reward style stays on the key window.
  auto reward = std::make_shared<View>();
  modal::present(reward, modal::kRewardStyle);
  EXPECT_EQ(reward->superview(), window().get());
  // The delegate belongs to the shared application object and outlives this test. Left in place,
  // it would move the pop-ups of later tests from the key window to this one.
  platform::Application::shared().setDelegate(nullptr);
}

// dismiss() returns with everything still in place. A later turn of the queue runs the block first
// and then removes the views, so the block can still read what the pop-up shows.
TEST_P(ModalStyleTest, DismissRunsTheBlockThenRemovesOnALaterTurn) {
  auto popup = std::make_shared<View>();
  auto cover = modal::present(popup, modal::kRulesStyle);
  std::vector<std::string> order;
  // A null entry in the list is skipped, so a caller may pass an optional view without checking
  // it. The lambda refers to locals, which stay alive until settle() has run it.
  modal::dismiss({cover, nullptr, popup}, [&] {
    order.push_back(popup->superview() ? "block while shown" : "block after removal");
  });
  EXPECT_TRUE(popup->superview()) << "not at once";
  driver().settle();
  // Comparing the whole list also shows that the block ran exactly once.
  EXPECT_EQ(order, (std::vector<std::string>{"block while shown"}));
  EXPECT_FALSE(popup->superview());
  EXPECT_FALSE(cover->superview());
}

INSTANTIATE_TEST_SUITE_P(Screens, ModalStyleTest, ::testing::Values(kWideLandscape, kTallPortrait),
                         sharedScreenName);

}  // namespace
}  // namespace gamesdk::testing
