// Alerts: actions in order and their placement, choosing through the
// button (hit-testing) or by title, the handler after the dismissal, text
// fields with the keyboard, and the dimmed background taking touches.
#include "InputTestSupport.h"

#include "UiTestSupport.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::ViewQuery;
using testsupport::InputUITest;

// The tests share one way in: present() shows the alert and runs the clock on, and record writes
// the title of an action into chosen when its handler runs. Passing record to several actions
// therefore shows which handlers ran and in what order.
class AlertControllerTest : public InputUITest {
 protected:
  std::shared_ptr<ViewController> root() { return window()->rootViewController(); }

  // ASSERT_EQ needs a void function and returns only from this helper, so a failed presentation is
  // reported but the calling test goes on.
  void present(const std::shared_ptr<AlertController>& alert) {
    root()->presentViewController(alert, true);
    advanceSeconds(0.3);
    ASSERT_EQ(root()->presentedViewController(), alert);
  }

  // The titles of the buttons as they stand: rows top to bottom, each row left to right.
  static std::vector<std::string> titlesInPlace(AlertView& view) {
    // The auto makes a copy, so sorting here leaves the view's own order of buttons alone.
    auto buttons = view.actionButtons();
    std::sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) {
      const Rect fa = a->frame();
      const Rect fb = b->frame();
      // Rows are told apart by exact y, with no tolerance: two buttons count as one row only when
      // their y is equal to the last bit, and only then does x decide.
      return fa.y() != fb.y() ? fa.y() < fb.y() : fa.x() < fb.x();
    });
    std::vector<std::string> out;
    for (const auto& b : buttons) out.push_back(b->currentTitle());
    return out;
  }

  std::vector<std::string> chosen;
  // The handler captures the fixture, so an action holding it must not run after the test has
  // ended.
  AlertAction::Handler record = [this](AlertAction& a) { chosen.push_back(a.title()); };
};

// Each case adds its actions in one order and names the order they should be seen in. In the
// first, cancel is added second yet stands left; in the third, cancel is added first yet stands at
// the foot of the column.
TEST_F(AlertControllerTest, ActionsKeepTheirOrderAndStandLikeThePlatforms) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, AlertActionStyle>> actions;
    std::vector<std::string> inPlace;
    bool sideBySide;
  } cases[] = {
      {"cancel goes left",
       {{"确认", AlertActionStyle::Default}, {"取消", AlertActionStyle::Cancel}},
       {"取消", "确认"},
       true},
      {"no cancel keeps the order",
       {{"取消", AlertActionStyle::Destructive}, {"确认", AlertActionStyle::Default}},
       {"取消", "确认"},
       true},
      {"three in a column, cancel last",
       {{"取消", AlertActionStyle::Cancel},
        {"pay Success", AlertActionStyle::Default},
        {"pay Fail", AlertActionStyle::Default}},
       {"pay Success", "pay Fail", "取消"},
       false},
      {"a long title takes a column",
       {{"复制设备码并前往设置页面查看", AlertActionStyle::Default},
        {"取消", AlertActionStyle::Cancel}},
       {"复制设备码并前往设置页面查看", "取消"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto alert = AlertController::alertControllerWithTitle("提示", "message");
    for (const auto& [title, style] : c.actions)
      alert->addAction(AlertAction::actionWithTitle(title, style));
    ASSERT_EQ(alert->actions().size(), c.actions.size());
    // The controller's list keeps the order of adding even where the buttons stand in another, so
    // the two are checked apart.
    for (size_t i = 0; i < c.actions.size(); ++i)
      EXPECT_EQ(alert->actions()[i]->title(), c.actions[i].first);

    auto view = alert->alertView();
    // This alert is never presented, so the test gives its view a size by hand. The button frames
    // and the side-by-side answer are read only after the layout.
    view->setFrame(window()->bounds());
    view->layoutIfNeeded();
    EXPECT_EQ(view->actionsSideBySide(), c.sideBySide);
    EXPECT_EQ(titlesInPlace(*view), c.inPlace);
    for (const auto& b : view->actionButtons())
      EXPECT_DOUBLE_EQ(b->frame().height(), AlertView::kAlertButtonHeight);
  }
}

TEST_F(AlertControllerTest, PanelIsCentredWithTitleAboveMessage) {
  auto alert = AlertController::alertControllerWithTitle("提示", "确定要退出吗？");
  alert->addAction(AlertAction::actionWithTitle("确定", AlertActionStyle::Default));
  present(alert);
  driver().layout();
  auto view = alert->alertView();
  const Rect panel = view->panel()->frame();
  EXPECT_DOUBLE_EQ(panel.width(), AlertView::kAlertWidth);
  // The window is 667 by 375, which puts the centre at (333.5, 187.5). The half point of tolerance
  // admits a panel whose origin falls on a whole point.
  EXPECT_NEAR(panel.midX(), 667 / 2.0, 0.5);
  EXPECT_NEAR(panel.midY(), 375 / 2.0, 0.5);
  // The tiny allowance lets the title's bottom edge touch the message's top edge, but not overlap
  // it.
  EXPECT_LT(view->titleLabel()->frame().maxY(), view->messageLabel()->frame().y() + 1e-9);
  EXPECT_NE(driver().find(ViewQuery::text("确定要退出吗？").onlyVisible()), nullptr);
}

// Both actions carry the same handler, so the log also proves that the cancel action stayed silent
// when the other was tapped.
TEST_F(AlertControllerTest, TappingAButtonDismissesThenRunsTheHandler) {
  auto alert = AlertController::alertControllerWithTitle(std::nullopt, "设备码已复制");
  alert->addAction(AlertAction::actionWithTitle("复制设备码", AlertActionStyle::Default, record));
  alert->addAction(AlertAction::actionWithTitle("取消", AlertActionStyle::Cancel, record));
  present(alert);

  auto tapped = driver().tap(ViewQuery::text("复制设备码").onlyVisible());
  ASSERT_TRUE(tapped.has_value());
  ASSERT_TRUE(tapped->reachedTarget);
  // The handler waits for the dismissal, which fades over 0.3 s.
  EXPECT_TRUE(chosen.empty());
  // The two steps close in on the end of the fade: at 0.29 s nothing has run, at 0.31 s the
  // handler has.
  advanceSeconds(0.29);
  EXPECT_TRUE(chosen.empty());
  advanceSeconds(0.02);
  EXPECT_EQ(chosen, (std::vector<std::string>{"复制设备码"}));
  EXPECT_EQ(root()->presentedViewController(), nullptr);
  // The alert still has its view after the dismissal; what changed is that the view no longer
  // belongs to a window.
  EXPECT_EQ(alert->viewIfLoaded()->window(), nullptr);
}

// chooseAction answers false in three cases here: no action has the title, the action is disabled,
// or a choice has already been made.
TEST_F(AlertControllerTest, ChooseActionTakesOneEnabledChoice) {
  auto alert = AlertController::alertControllerWithTitle("选择客户端支付回调", std::nullopt);
  auto success = AlertAction::actionWithTitle("pay Success", AlertActionStyle::Default, record);
  alert->addAction(success);
  alert->addAction(AlertAction::actionWithTitle("取消", AlertActionStyle::Cancel, record));
  present(alert);

  EXPECT_FALSE(alert->chooseAction("no such action"));
  // The button already exists by now, so this shows that a later change to the action reaches it.
  success->setEnabled(false);
  EXPECT_FALSE(alert->alertView()->buttonForAction(*success)->isEnabled());
  EXPECT_FALSE(alert->chooseAction("pay Success"));
  // A disabled button lets the tap fall on the panel.
  EXPECT_FALSE(driver().tap(ViewQuery::text("pay Success"))->reachedTarget);

  success->setEnabled(true);
  EXPECT_TRUE(alert->chooseAction("pay Success"));
  // The dismissal of the first choice is still running. Refusing the second keeps it to one
  // handler per alert, which the log confirms after the fade.
  EXPECT_FALSE(alert->chooseAction("取消"));
  advanceSeconds(0.3);
  EXPECT_EQ(chosen, (std::vector<std::string>{"pay Success"}));
}

// The button below sits in the top left corner, clear of the centred panel, so a tap aimed at it
// meets the dimmed background. The tap lands on the alert's view and the button's counter stays at
// 0.
TEST_F(AlertControllerTest, TheDimmedBackgroundTakesEveryTouch) {
  int taps = 0;
  auto below = std::make_shared<Button>(Rect(0, 0, 80, 40));
  below->setTitle("below", ControlState::Normal);
  below->addTarget(ControlEvents::TouchUpInside, [&](Control&) { ++taps; });
  show(below);
  auto alert = AlertController::alertControllerWithTitle("提示", std::nullopt);
  alert->addAction(AlertAction::actionWithTitle("确定", AlertActionStyle::Default));
  present(alert);

  auto tapped = driver().tap(*below);
  ASSERT_TRUE(tapped.has_value());
  EXPECT_FALSE(tapped->reachedTarget);
  EXPECT_EQ(tapped->hitView, alert->alertView());
  EXPECT_EQ(taps, 0);
}

TEST_F(AlertControllerTest, TextFieldTakesTheKeyboardAndThePanelClimbsAboveIt) {
  auto alert = AlertController::alertControllerWithTitle("添加新小号", std::nullopt);
  alert->addTextFieldWithConfigurationHandler(
      [](TextField& f) { f.setPlaceholder("名称不能超过8个字符"); });
  std::string name;
  // The action belongs to the alert and holds this handler. A strong pointer in the capture would
  // make the alert keep itself alive, so the handler locks a weak one.
  std::weak_ptr<AlertController> weak = alert;
  alert->addAction(AlertAction::actionWithTitle("取消", AlertActionStyle::Destructive));
  alert->addAction(
      AlertAction::actionWithTitle("确认", AlertActionStyle::Default, [weak, &name](AlertAction&) {
        if (auto a = weak.lock()) name = a->textFields().front()->text();
      }));
  // The recorder has to exist before the alert is presented, because the keyboard comes up during
  // the presentation without a tap on the field.
  testsupport::KeyboardRecorder recorder;
  present(alert);

  auto field = alert->textFields().front();
  EXPECT_EQ(field->placeholder(), "名称不能超过8个字符");
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(recorder.names(), (std::vector<std::string>{"show"}));
  advanceSeconds(0.25);
  // y grows downwards, so the panel's bottom edge must be no greater than the keyboard's top edge.
  EXPECT_LE(alert->alertView()->panel()->frame().maxY(), Keyboard::shared().frame().y());

  ASSERT_TRUE(Keyboard::shared().typeText("小号一").has_value());
  ASSERT_TRUE(driver().tap(ViewQuery::text("确认"))->reachedTarget);
  // The handler runs after the dismissal and still reads the typed text from the field.
  advanceSeconds(0.3);
  EXPECT_EQ(name, "小号一");
  // The field left the window with the alert: the keyboard went down.
  EXPECT_EQ(recorder.names(), (std::vector<std::string>{"show", "hide"}));
  EXPECT_FALSE(Keyboard::shared().isVisible());
}

TEST_F(AlertControllerTest, ActionSheetStandsAtTheBottomWithCancelApart) {
  auto sheet = AlertController::alertControllerWithTitle(std::nullopt, std::nullopt,
                                                         AlertControllerStyle::ActionSheet);
  sheet->addAction(AlertAction::actionWithTitle("取消", AlertActionStyle::Cancel));
  sheet->addAction(AlertAction::actionWithTitle("拍照", AlertActionStyle::Default));
  sheet->addAction(AlertAction::actionWithTitle("从相册选择", AlertActionStyle::Default));
  // An action sheet takes no text field: the call is ignored and the list stays empty.
  sheet->addTextFieldWithConfigurationHandler();
  EXPECT_TRUE(sheet->textFields().empty());
  present(sheet);
  driver().layout();
  auto view = sheet->alertView();
  // Button frames are relative to the panel that holds them, so cancel sorts first here although
  // its panel is the lower one. Where it stands on the screen is settled by the panel frames
  // below.
  EXPECT_EQ(titlesInPlace(*view),
            (std::vector<std::string>{"取消", "拍照", "从相册选择"}));  // cancel in its own panel
  EXPECT_FALSE(view->cancelPanel()->isHidden());
  // The cancel panel ends 8 points above the bottom of the 375 point high window, at 367.
  EXPECT_NEAR(view->cancelPanel()->frame().maxY(), 375 - 8, 1e-9);
  EXPECT_LT(view->panel()->frame().maxY(), view->cancelPanel()->frame().y());
}

}  // namespace
}  // namespace platform
