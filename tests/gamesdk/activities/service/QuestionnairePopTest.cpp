// The questionnaire invitation: its two buttons and the queue entries they
// remove, the themes' pictures, the reward row and its frames.
#include "gamesdk/activities/service/ZRJHQuestionPopView.h"
#include "gamesdk/activities/service/ZRQuestionnAireCell.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/activities/service/QuestionnaireWorld.h"

namespace gamesdk::questionnaire_testing {
namespace {

using platform::Json;

// Items all share one name and get the amounts 1 to count, so a count of 3 gives 1, 2 and 3. A
// count of 0 leaves the list empty, which the theme "2" row below relies on.
ZRJHQuestionGiftModel questionGifts(const std::string& theme, int count) {
  ZRJHQuestionGiftModel record;
  record.theme_id = theme;
  for (int i = 0; i < count; ++i) {
    ZRJHQGitems item;
    item.name = "礼包";
    item.amount = i + 1;
    record.list.push_back(item);
  }
  return record;
}

class QuestionPopTest : public QuestionnaireWorld {
 protected:
  QuestionPopTest() : QuestionnaireWorld(platform::testing::ScreenSetup::landscape()) {}
};

TEST_F(QuestionPopTest, BothButtonsRemoveTheFirstQuestionnaireEntryThenRunTheirBlock) {
  struct LeaveCase {
    const char* name;
    Json queue;  // null: absent
    bool go;
    Json after;
  };
  // In the first row the first questionnaire entry is "21-1": both copies of it are expected to
  // go, while the different entry "21-2" stays. The last three rows check that a queue with
  // nothing to remove is left exactly as it was, including one that was never stored.
  const LeaveCase cases[] = {
      {"go", Json{"22", "21-1", "21-2", "21-1"}, true, Json{"22", "21-2"}},
      {"close", Json{"21-2", "7"}, false, Json{"7"}},
      {"no questionnaire entry", Json{"22"}, true, Json{"22"}},
      {"empty", Json::array(), false, Json::array()},
      {"absent", nullptr, true, nullptr},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // The defaults outlive each row, so the key is cleared first. The "absent" row depends on
    // this, because it skips setObject and would otherwise see the queue left by the row before.
    defaults.removeObjectForKey(gamesdk::kPopViewMenuKey);
    if (!c.queue.is_null()) defaults.setObject(c.queue, gamesdk::kPopViewMenuKey);
    auto popup = ZRJHQuestionPopView::create();
    popup->binData(questionGifts("1", 2));
    std::vector<std::string> ran;
    // Copied from the defaults inside the pop block, so it holds the queue as it stood when the
    // block ran, not after the tap had settled.
    Json queueWhenRun;
    popup->setPopBlock([&] {
      ran.push_back("pop");
      queueWhenRun = defaults.objectForKey(gamesdk::kPopViewMenuKey);
    });
    popup->setCloseBlock([&] { ran.push_back("close"); });
    popup->show();
    ASSERT_EQ(popup->superview(), window().get());
    ASSERT_TRUE(driver().tap(c.go ? *popup->toQuestionView() : *popup->closeBtn()).has_value());
    driver().settle();
    // Comparing the whole list shows that exactly one block ran, once, and that it was the one
    // belonging to the tapped button.
    EXPECT_EQ(ran, std::vector<std::string>{c.go ? "pop" : "close"});
    EXPECT_EQ(defaults.objectForKey(gamesdk::kPopViewMenuKey), c.after);
    if (c.go) {
      // Equality here proves the order: the entry was already gone when the block ran. The close
      // block records no queue, so this is checked for the go button only.
      EXPECT_EQ(queueWhenRun, c.after);
    }
    EXPECT_EQ(popup->superview(), nullptr);
    // The cover is a view of its own beside the pop-up, so its removal has to be checked
    // separately.
    EXPECT_EQ(popup->coverView()->superview(), nullptr);
  }
}

TEST_F(QuestionPopTest, ThemesChooseTheirPicturesAndRewardRow) {
  struct ThemeCase {
    const char* theme;
    bool hasTitle;
    int items;
  };
  // Theme "9" stands for one without a title picture; it must still lay out its content and reward
  // row like the others.
  const ThemeCase cases[] = {{"1", true, 3}, {"2", true, 0}, {"9", false, 1}};
  for (const ThemeCase& c : cases) {
    SCOPED_TRACE(c.theme);
    auto popup = ZRJHQuestionPopView::create();
    popup->binData(questionGifts(c.theme, c.items));
    EXPECT_EQ(popup->titleBg()->image() != nullptr, c.hasTitle);
    EXPECT_EQ(popup->contentBg()->frame(), (platform::Rect{87, 46, 395, 70}));
    EXPECT_FALSE(popup->scrollView()->isHidden());
    EXPECT_EQ(popup->scrollView()->frame(), (platform::Rect{87, 136, 395, 65}));
    // Each reward takes 60 units of scroll width, so 3 items give 180 and an empty list gives 0.
    EXPECT_DOUBLE_EQ(popup->scrollView()->contentSize().width, 60.0 * c.items);
    ASSERT_EQ(popup->scrollView()->subviews().size(), static_cast<size_t>(c.items));
    for (const auto& item : popup->scrollView()->subviews()) {
      EXPECT_NE(dynamic_cast<ZRJHPropsButton*>(item.get()), nullptr);
      // The rewards are display only and must not take touches.
      EXPECT_FALSE(item->isUserInteractionEnabled());
    }
  }
  auto third = ZRJHQuestionPopView::create();
  third->binData3();
  EXPECT_NE(third->titleBg()->image(), nullptr);
  // The third theme carries no rewards: its content picture is 104 high instead of 70, and the
  // reward row is hidden.
  EXPECT_EQ(third->contentBg()->frame(), (platform::Rect{87, 46, 395, 104}));
  EXPECT_TRUE(third->scrollView()->isHidden());
  third->show();
  // Centred on a 667 x 375 screen: x is (667 - 550) / 2 = 58.5 and y is (375 - 248) / 2 = 63.5.
  EXPECT_EQ(third->frame(), (platform::Rect{(667 - 550) / 2.0, (375 - 248) / 2.0, 550, 248}));
  EXPECT_EQ(third->coverView()->frame(), window()->bounds());
}

TEST_F(QuestionPopTest, InstalledAsTheQueuesInvitation) {
  installQuestionnaireCells();
  auto made = makeQuestionPopView();
  // The factory's pointer is cast down to check which concrete class was installed behind it.
  EXPECT_NE(std::dynamic_pointer_cast<ZRJHQuestionPopView>(made), nullptr);
}

class PorQuestionPopTest : public QuestionnaireWorld {
 protected:
  PorQuestionPopTest() : QuestionnaireWorld(platform::testing::ScreenSetup::portrait()) {}
};

TEST_F(PorQuestionPopTest, PortraitPopUpIsCentredAtItsOwnSize) {
  auto popup = ZRJHQuestionPopView::create();
  popup->binData(questionGifts("2", 3));
  popup->show();
  // As wide as the screen, so x is 0; only the height is centred, with y at (667 - 300) / 2 =
  // 183.5.
  EXPECT_EQ(popup->frame(), (platform::Rect{0, (667 - 300) / 2.0, 375, 300}));
  EXPECT_EQ(popup->contentBg()->frame(), (platform::Rect{60, 60, 280, 49}));
  EXPECT_DOUBLE_EQ(popup->scrollView()->contentSize().width, 180);
}

}  // namespace
}  // namespace gamesdk::questionnaire_testing
