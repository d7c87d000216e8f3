// The mall menus against the stand-in operations server: the programmatic
// selection, the red dots of the red list, taps, failures, and the landscape
// rows' picture offsets.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gamesdk/windows/mall/ZRJHPropsMallView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "tests/gamesdk/windows/mall/ShopWindowsFixture.h"

namespace gamesdk::shop_testing {
namespace {

using platform::Json;

// Exercises the mall's landscape table menu and portrait strip menu, first on their own and then
// inside a shown window. A menu bound on its own reports its choice through a block; inside a
// window the choice is read from the window's current item and from the requests in the journal.
// Replies have to be settled before results are read, since the choice and the red dots arrive
// after the call that causes them.
const std::vector<std::string> kMallMenuIds = {"11", "12", "13", "14", "15"};

GiftsMenuList mallMenuList() {
  GiftsMenuList list;
  for (const auto& id : kMallMenuIds) {
    auto item = std::make_shared<ZRJHMenuItem>();
    item->menu_id = id;
    item->menu_name = "menu " + id;
    list.push_back(item);
  }
  return list;
}

struct MallSelection {
  std::string menuId;
  long row;
};

// The menus are bound without a window or a tap, so a recorded choice can come from the bind
// alone. An empty list gives no choice but still asks the red list once.
TEST_F(ShopWindowTest, BindingSelectsTheMenuOnceAndAsksTheRedListOnce) {
  const struct {
    const char* name;
    bool landscape;
    size_t menus;
    size_t selections;
  } rows[] = {{"landscape", true, 5, 1},
              {"portrait", false, 5, 1},
              {"landscape, empty", true, 0, 0},
              {"portrait, empty", false, 0, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    journal().clear();
    std::vector<MallSelection> selections;
    auto block = [&selections](std::shared_ptr<ZRJHMenuItem> item, long at) {
      selections.push_back({item->menu_id, at});
    };
    auto list = mallMenuList();
    list.resize(row.menus);
    auto role = std::make_shared<const ZRJSuperRoleModel>(gifts_testing::giftsTestRole());
    // Holds either kind of menu through the state type they share. The pointers made below share
    // ownership with the menu, so it outlives its branch and can still deliver the choice during
    // the settle.
    std::shared_ptr<GiftsMenuState> keep;
    if (row.landscape) {
      auto menu = std::make_shared<ZRJHPropsMenuController>();
      menu->setUserInfo(role);
      menu->setCellMenuSelectedBlock(block);
      // Index 3 of 11, 12, 13, 14, 15 is menu 14; an empty list is bound with index 0.
      menu->bindMeniWithArray(list, row.menus ? 3 : 0);
      keep = std::shared_ptr<GiftsMenuState>(menu, menu.get());
    } else {
      auto menu = std::make_shared<ZRPorMallMenuView>();
      menu->setUserInfo(role);
      menu->setCellMenuSelectedBlock(block);
      menu->bindMeniWithArray(list, row.menus ? 3 : 0);
      keep = std::shared_ptr<GiftsMenuState>(menu, menu.get());
    }
    // The block has not run when the bind returns, so code placed after a bind cannot count on the
    // choice yet.
    EXPECT_TRUE(selections.empty());
    settleReplies();
    ASSERT_EQ(selections.size(), row.selections);
    if (row.selections) {
      EXPECT_EQ(selections[0].menuId, "14");
      EXPECT_EQ(selections[0].row, 3);
      EXPECT_EQ(keep->selectedIndexPath()->row, 3);
    }
    EXPECT_EQ(redListRequests(), 1u);
  }
}

TEST_F(ShopWindowTest, RedDotsFollowTheRedListAndATapAsksItAgain) {
  auto window = makeMall<ZRJHPropsMallView>(kMallMenuIds);
  window->showWithIndex(0);
  settleReplies();
  auto table = window->propsMenuVC()->tableView();
  // A row without a cell counts as hidden, so only the expected false of row 1 proves that a cell
  // exists and shows its dot.
  auto dotHidden = [&table](long row) {
    auto cell =
        std::dynamic_pointer_cast<ZRJHPropsMenuCell>(table->cellForRowAtIndexPath({row, 0}));
    return !cell || cell->hintImage()->isHidden();
  };
  const std::vector<bool> expected = {true, false, true, true, true};
  for (long row = 0; row < 5; ++row) EXPECT_EQ(dotHidden(row), expected[row]) << row;

  // The red list now fails: a tap still asks it and chooses the menu; the
  // dots stay as they were.
  scenario()
      .on("operations", "GET", "/boot/redlist")
      .whenQuery("role_id", "S-77")
      .replyJson(Json{{"code", "500"}, {"msg", "忙"}});
  // Drops the requests of the show, so the counts below belong to the tap: one red list and one
  // load of menu 13, the id at row 2.
  journal().clear();
  auto cell = table->cellForRowAtIndexPath({2, 0});
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver().tap(*cell).has_value());
  settleReplies();
  EXPECT_EQ(redListRequests(), 1u);
  EXPECT_EQ(menuRequests(), std::vector<std::string>{"13"});
  EXPECT_EQ(window->currentItem()->menu_id, "13");
  EXPECT_EQ(window->propsMenuVC()->selectedIndexPath()->row, 2);
  for (long row = 0; row < 5; ++row) EXPECT_EQ(dotHidden(row), expected[row]) << row;
}

TEST_F(ShopWindowTest, LandscapeRowsShiftPictureAndDot) {
  auto window = makeMall<ZRJHPropsMallView>(kMallMenuIds);
  window->showWithIndex(0);
  settleReplies();
  auto table = window->propsMenuVC()->tableView();
  // Row 2 is moved by 1 unit, row 3 by 3 and row 4 by 5. The dot moves with its picture: both have
  // the same x, though their sizes differ.
  const double shifts[] = {0, 0, 1, 3, 5};
  for (long row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    auto cell =
        std::dynamic_pointer_cast<ZRJHPropsMenuCell>(table->cellForRowAtIndexPath({row, 0}));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(giftsRectNear(cell->bgImage()->frame(), design(shifts[row], 0, 75, 52)));
    EXPECT_TRUE(giftsRectNear(cell->hintImage()->frame(), design(shifts[row], 0, 12, 12)));
  }
  // Five rows end at index 4. Row 5 gets no value at all, which a caller must tell apart from a
  // shift of 0.
  EXPECT_EQ(mallMenuRowOffset(5), std::nullopt);
}

class PortraitMallMenusTest : public ShopWindowTest {
 protected:
  PortraitMallMenusTest() : ShopWindowTest(kGiftsPhonePortrait) {}
};

TEST_F(PortraitMallMenusTest, TappedItemScrollsToTheCentreAndTakesTheSelectedLook) {
  auto window = makeMall<ZRPorPropsMallView>(kMallMenuIds);
  window->showWithIndex(0);
  settleReplies();
  auto strip = window->propsMenuVC()->collectionView();
  auto cell = std::dynamic_pointer_cast<ZRPorMallMenuCell>(strip->cellForItemAtIndexPath({2, 0}));
  ASSERT_TRUE(cell);
  journal().clear();
  ASSERT_TRUE(driver().tap(*cell).has_value());
  settleReplies();
  EXPECT_EQ(redListRequests(), 1u);
  EXPECT_EQ(window->currentItem()->menu_id, "13");
  EXPECT_EQ(window->index(), 2);
  // The scroll is animated.
  advance(std::chrono::seconds(1));
  driver().settle();
  // The item's frame is in content coordinates, so the scroll offset is taken off to get its place
  // in the strip. For example, an item at 192 and 96 wide has its centre at 240; an offset of 85.5
  // puts it at 154.5, the middle of a strip 309 wide.
  const auto frame = strip->frameForItemAtIndexPath({2, 0});
  const double centre = frame.x() + frame.width() / 2 - strip->contentOffset().x;
  EXPECT_NEAR(centre, strip->bounds().width() / 2, 0.5);
  auto selected =
      std::dynamic_pointer_cast<ZRPorMallMenuCell>(strip->cellForItemAtIndexPath({2, 0}));
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->bgImage()->imageName(), "ZRDAXSDK.bundle/portrait/pagemall_menu_selected");
  // Menu 12's dot shows, 13's does not.
  auto twelve = std::dynamic_pointer_cast<ZRPorMallMenuCell>(strip->cellForItemAtIndexPath({1, 0}));
  ASSERT_TRUE(twelve);
  EXPECT_FALSE(twelve->hintImage()->isHidden());
  EXPECT_TRUE(selected->hintImage()->isHidden());
}

}  // namespace
}  // namespace gamesdk::shop_testing
