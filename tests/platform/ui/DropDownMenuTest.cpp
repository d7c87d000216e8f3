// The drop-down menu: opening below its button, choosing an option, and
// closing on a tap elsewhere.
#include "platform/ui/DropDownMenu.h"

#include "platform/testing/UITest.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;
using platform::testing::UITest;
using platform::testing::ViewQuery;

namespace {

// A ledger's source filter: the options and the listener are the screen.
class LedgerFilter : public DropDownMenuDataSource, public DropDownMenuDelegate {
 public:
  // The position in this list is the index reported on selection, so "代理撤回" is index 2.
  std::vector<std::string> options{"后台代充", "游戏充值", "代理撤回"};
  std::vector<std::string> log;

  long numberOfOptionsInDropDownMenu(DropDownMenu&) override {
    return static_cast<long>(options.size());
  }
  // Three options of 30 points give the list height of 90 expected below.
  double heightForOptionInDropDownMenu(DropDownMenu&) override { return 30; }
  // The index is not checked here; the caller must stay below the count returned above.
  std::string titleForOptionAtIndex(DropDownMenu&, long index) override { return options[index]; }
  void didSelectOptionAtIndex(DropDownMenu&, long index, const std::string& title) override {
    // Choosing the last option logs "select 2 代理撤回".
    log.push_back("select " + std::to_string(index) + " " + title);
  }
  void dropDownMenuWillShow(DropDownMenu&) override { log.push_back("willShow"); }
  void dropDownMenuDidHide(DropDownMenu&) override { log.push_back("didHide"); }
};

// Fixture with a menu inside a strip on screen. One LedgerFilter supplies the options and also
// receives the delegate calls, so its log shows the order of showing, selecting and hiding. The
// members have initializers, so they exist before the constructor body connects them.
class DropDownMenuTest : public UITest {
 protected:
  DropDownMenuTest() {
    strip->addSubview(menu);
    menu->setDataSource(filter);
    menu->setDelegate(filter);
    menu->setTitle("后台代充");
    menu->setTitleAlignment(ContentHorizontalAlignment::Left);
    menu->setTitleEdgeInsets({0, 15, 0, 0});
    show(strip);
  }

  // The strip's position sets where the list opens: the menu fills x 16 to 116 and y 100 to 130 on
  // screen, so the list begins at y = 130.
  std::shared_ptr<View> strip = std::make_shared<View>(Rect{16, 100, 300, 30});
  std::shared_ptr<DropDownMenu> menu = std::make_shared<DropDownMenu>(Rect{0, 0, 100, 30});
  std::shared_ptr<LedgerFilter> filter = std::make_shared<LedgerFilter>();
};

}  // namespace

TEST_F(DropDownMenuTest, ChoosingAnOptionMakesItTheTitleAndCloses) {
  std::vector<std::string> handled;
  // The handler is set beside the delegate, and both must hear of the same choice.
  menu->setOnSelect([&](long index, const std::string& title) {
    handled.push_back(std::to_string(index) + " " + title);
  });
  ASSERT_TRUE(driver().tap(*menu->mainButton())->reachedTarget);
  // isShown() changes at once, before the opening has had time to run; advancing the clock then
  // lets the list reach its final frame.
  EXPECT_TRUE(menu->isShown());
  advance(300ms);
  auto list = menu->optionList();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->convertRect(list->bounds(), nullptr),
            (Rect{16, 130, 100, 90}));  // just below the button
  EXPECT_TRUE(driver().find(ViewQuery::text("代理撤回").onlyVisible()));

  ASSERT_TRUE(driver().tap(ViewQuery::text("代理撤回"))->reachedTarget);
  EXPECT_EQ(menu->title(), "代理撤回");
  // Closed already at this point, although the delegate hears didHide later.
  EXPECT_FALSE(menu->isShown());
  EXPECT_EQ(handled, (std::vector<std::string>{"2 代理撤回"}));
  advance(300ms);
  // The selection is reported before didHide. Reading the log without the preceding advance could
  // miss the last entry.
  EXPECT_EQ(filter->log, (std::vector<std::string>{"willShow", "select 2 代理撤回", "didHide"}));
  // Searches for an option that was not chosen, since the chosen text is now the menu's title.
  // Even this unfiltered search must find nothing once the list is closed.
  EXPECT_FALSE(driver().find(ViewQuery::text("游戏充值")));
}

TEST_F(DropDownMenuTest, ATapElsewhereClosesWithoutChoosing) {
  // Well clear of the open list, which covers (16, 130) to (116, 220).
  auto other = std::make_shared<Button>(Rect{400, 300, 80, 30});
  int otherTaps = 0;
  other->addTarget(ControlEvents::TouchUpInside, [&](Control&) { ++otherTaps; });
  show(other);

  menu->showDropDown();
  advance(300ms);
  driver().tap(*other);
  EXPECT_FALSE(menu->isShown());
  EXPECT_EQ(otherTaps, 0);  // the tap only closed the list
  advance(300ms);
  EXPECT_EQ(menu->title(), "后台代充");
  EXPECT_EQ(filter->log, (std::vector<std::string>{"willShow", "didHide"}));
  // The same tap now reaches the button, which shows that the closed menu no longer catches
  // touches.
  driver().tap(*other);
  EXPECT_EQ(otherTaps, 1);

  // A second tap on the button closes it too.
  driver().tap(*menu->mainButton());
  EXPECT_TRUE(menu->isShown());
  // Lets the opening finish before the button is tapped again.
  advance(300ms);
  driver().tap(*menu->mainButton());
  EXPECT_FALSE(menu->isShown());
}

TEST_F(DropDownMenuTest, PlainOptionsAndNoWindow) {
  // Detaches the filter, so the options have to come from setOptions().
  menu->setDataSource({});
  menu->setOptions({"游戏充值", "代理撤回"});
  // Two options of 30 points need 60, so a limit of 45 caps the frame while the content keeps its
  // full height and scrolls.
  menu->setMaximumListHeight(45);
  menu->showDropDown();
  advance(300ms);
  ASSERT_TRUE(menu->optionList());
  EXPECT_EQ(menu->optionList()->frame().height(), 45);
  EXPECT_EQ(menu->optionList()->contentSize().height, 60);
  driver().tap(ViewQuery::text("游戏充值"));
  EXPECT_EQ(menu->title(), "游戏充值");

  // This menu is in no window, so showDropDown() must leave it closed.
  auto loose = std::make_shared<DropDownMenu>(Rect{0, 0, 100, 30});
  loose->setOptions({"a"});
  loose->showDropDown();
  EXPECT_FALSE(loose->isShown());
}
