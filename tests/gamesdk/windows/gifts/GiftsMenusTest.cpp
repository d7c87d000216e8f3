// The gifts menus on their own: the sub-menu's highlight, lock and looks,
// the red-dot rule and the requests behind it, the looks per menu id.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/gamesdk/windows/gifts/GiftsWindowFixture.h"

namespace gamesdk::gifts_testing {
namespace {

using platform::Json;

// Checks the gifts menus at the level of single views: the sub-menu table, its cells, and the
// landscape rows and portrait items of the main menu. The two builders below supply the model
// data. Table tests put a view on screen and settle the driver before asking for cells, while cell
// tests build a cell directly, bind an item and read its picture, label or dot. The red-dot tests
// go from the bare rule, through the request and its reply, to the way each kind of cell applies
// it when bound again.
Menu_Info menuEntries(const std::vector<std::pair<std::string, std::int64_t>>& entries) {
  Menu_Info info;
  for (const auto& [title, open] : entries) {
    List entry;
    entry.title = title;
    entry.is_open = open;
    info.list.push_back(entry);
  }
  return info;
}

// Sets the id, which the looks and dots depend on, and a name made from it. Each call returns a
// new item, so binding the same id twice does not share state between the two.
std::shared_ptr<ZRJHMenuItem> menuItem(const std::string& id) {
  auto item = std::make_shared<ZRJHMenuItem>();
  item->menu_id = id;
  item->menu_name = "menu " + id;
  return item;
}

class GiftsMenusTest : public GiftsWindowTest {};

// Puts the portrait look test on a portrait screen. The portrait dot test stays on the default
// fixture, as it reads nothing but the dot's hidden state.
class PortraitGiftsMenusTest : public GiftsWindowTest {
 protected:
  PortraitGiftsMenusTest() : GiftsWindowTest(kGiftsPhonePortrait) {}
};

// An index past the end falls back to the last row: with three entries, 5 highlights row 2. The
// highlight set along with the model must not call the select block, because no one has tapped.
TEST_F(GiftsMenusTest, SubMenuHighlightsTheIndexOrTheLastRowWithoutItsBlock) {
  const struct {
    long index;
    long highlighted;
  } rows[] = {{1, 1}, {5, 2}, {0, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.index);
    auto subMenu = ZRJHMenuSubView::make();
    int blockCalls = 0;
    subMenu->setSelectBlock([&blockCalls](long) { ++blockCalls; });
    subMenu->setFrame({0, 0, 78, 90});
    show(subMenu);
    subMenu->setMenuInfoModel(menuEntries({{"a", 1}, {"b", 1}, {"c", 1}}), menuItem("3"),
                              row.index);
    driver().settle();
    ASSERT_TRUE(subMenu->selectedIndexPath().has_value());
    EXPECT_EQ(subMenu->selectedIndexPath()->row, row.highlighted);
    auto cell = std::dynamic_pointer_cast<ZRJHMenuSubViewCell>(
        subMenu->cellForRowAtIndexPath({row.highlighted, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->bgImage()->imageName(), "ZRDAXSDK.bundle/gifts/page_submenu_selected");
    EXPECT_EQ(blockCalls, 0);
    // The block refers to blockCalls, which ends with this pass of the loop, so the view must not
    // stay on screen where a later tap could reach it.
    subMenu->removeFromSuperview();
  }
}

TEST_F(GiftsMenusTest, SubMenuTapCallsItsBlockAndMovesTheSelectedLook) {
  auto subMenu = ZRJHMenuSubView::make();
  std::vector<long> chosen;
  subMenu->setSelectBlock([&chosen](long row) { chosen.push_back(row); });
  subMenu->setFrame({0, 0, 78, 90});
  show(subMenu);
  subMenu->setMenuInfoModel(menuEntries({{"a", 1}, {"b", 1}, {"c", 1}}), menuItem("4"), 0);
  driver().settle();
  ASSERT_TRUE(driver().tap(*subMenu->cellForRowAtIndexPath({2, 0})).has_value());
  // Exactly one entry: the tapped row is reported once, and the initial highlight of row 0 has
  // added nothing.
  EXPECT_EQ(chosen, std::vector<long>{2});
  auto first =
      std::dynamic_pointer_cast<ZRJHMenuSubViewCell>(subMenu->cellForRowAtIndexPath({0, 0}));
  auto third =
      std::dynamic_pointer_cast<ZRJHMenuSubViewCell>(subMenu->cellForRowAtIndexPath({2, 0}));
  // Menu 4 uses the page_subdis pictures where menu 3 uses page_submenu. The tap has to change
  // both cells, since the row chosen before must lose its selected picture.
  EXPECT_EQ(third->bgImage()->imageName(), "ZRDAXSDK.bundle/gifts/page_subdis_selected");
  EXPECT_EQ(first->bgImage()->imageName(), "ZRDAXSDK.bundle/gifts/page_subdis_unselected");
}

// An entry with is_open 0 gets a lock under every menu tried here except 9, and menu 3 with
// is_open 1 shows that an open entry has none.
TEST_F(GiftsMenusTest, LockBeforeClosedEntriesByMenu) {
  const struct {
    const char* menu;
    std::int64_t isOpen;
    bool lock;
  } rows[] = {{"3", 0, true},  {"4", 0, true}, {"5", 0, true}, {"9", 0, false},
              {"3", 1, false}, {"2", 0, true}, {"7", 0, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.menu);
    ZRJHMenuSubViewCell cell(platform::TableViewCellStyle::Default, "ZRJHMenuSubViewCell");
    List entry;
    entry.title = "月卡";
    entry.is_open = row.isOpen;
    cell.binData(entry, row.menu);
    const auto text = cell.label()->attributedText();
    // The lock is an attachment on the first character, ahead of the title. That is why the title
    // is searched for in the text below and not compared with the whole of it.
    EXPECT_EQ(text.attributesAt(0).attachment.has_value(), row.lock);
    EXPECT_NE(cell.label()->text().find("月卡"), std::string::npos);
  }
}

// Walks the list from the dot's present state, and each entry with the same id overwrites the
// result. For menu 2, entries 1 then 0 first show the dot and then hide it, so hidden comes out
// true. Without a matching entry the state passed in is returned, and ids match as whole texts, so
// 20 does not count for 2.
TEST_F(GiftsMenusTest, RedDotRuleLastMatchingEntryDecides) {
  const struct {
    const char* name;
    bool before;
    std::vector<ZRRedlistItem> list;
    bool hidden;
  } rows[] = {
      {"dot on", true, {{"2", 1}}, false},
      {"on then off", true, {{"2", 1}, {"2", 0}}, true},
      {"off then on", true, {{"2", 0}, {"2", 1}}, false},
      {"no entry keeps a shown dot", false, {{"9", 0}}, false},
      {"empty list keeps a hidden dot", true, {}, true},
      {"text match only", true, {{"20", 1}}, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(redDotHidden(row.before, "2", row.list), row.hidden);
  }
}

TEST_F(GiftsMenusTest, RedListShowsDotsAndAFailedReplyKeepsThem) {
  auto window = makeWindow<ZRJHPropsGiftsView>({"2", "3", "9", "19"});
  window->showWithIndex(0);
  settleReplies();
  auto menu = window->propsMenuVC()->tableView();
  // Looks the cell up afresh on each call, so it reads the row as it is after a refresh. A missing
  // cell gives false just like a hidden dot, so only a true result shows that the row exists.
  auto dotOf = [&](long row) {
    auto cell = std::dynamic_pointer_cast<ZRJHGiftMenuCell>(menu->cellForRowAtIndexPath({row, 0}));
    return cell && !cell->hintImage()->isHidden();
  };
  EXPECT_TRUE(dotOf(0)) << "the scenario's red list marks menu 2";
  EXPECT_FALSE(dotOf(1));

  // The failure is in the body: code 500 and no list. The refresh must not treat the missing list
  // as dots switched off, so menu 2 keeps its dot and menu 3 still has none.
  scenario()
      .on("operations", "GET", "/boot/redlist")
      .whenQuery("role_id", "S-77")
      .replyJson(Json{{"code", "500"}});
  window->propsMenuVC()->refreshRedList();
  settleReplies();
  EXPECT_TRUE(dotOf(0));
  EXPECT_FALSE(dotOf(1));
}

TEST_F(GiftsMenusTest, EmptyMenuListStillAsksForTheRedList) {
  auto controller = std::make_shared<ZRJHGiftsMenuController>();
  // Set before the bind, because the red list request sent by the bind carries this role's ids,
  // which are checked at the end.
  controller->setUserInfo(std::make_shared<const ZRJSuperRoleModel>(giftsTestRole()));
  int selections = 0;
  controller->setCellMenuSelectedBlock(
      [&selections](std::shared_ptr<ZRJHMenuItem>, long) { ++selections; });
  controller->tableView()->setFrame({0, 0, 101, 295});
  show(controller->tableView());
  // Index 0 points at nothing in an empty list. The bind must therefore call no selection block,
  // yet still send its one red list request.
  controller->bindMeniWithArray({}, 0);
  settleReplies();
  EXPECT_EQ(redListRequests(), 1u);
  EXPECT_EQ(selections, 0);
  const auto sent = journal().withPath("operations", "/boot/redlist");
  ASSERT_EQ(sent.size(), 1u);
  // A field absent from the query turns into a question mark, so it fails as a plain mismatch.
  EXPECT_EQ(sent[0].queryField("role_id").value_or("?"), "S-77");
  EXPECT_EQ(sent[0].queryField("server_id").value_or("?"), "12");
  EXPECT_EQ(sent[0].queryField("player_id").value_or("?"), "G-55");
}

// Menus 2 and 18 take the discount pictures and colours, while 3, 9 and 19 take the ordinary ones.
// Menu 9 alone changes its text layout: unselected it is 14 points and left aligned, selected it
// is 16 and centred like the others.
TEST_F(GiftsMenusTest, LandscapeRowLooksByMenu) {
  const struct {
    const char* menu;
    bool selected;
    const char* image;
    platform::Color color;
    double fontSize;
    platform::TextAlignment alignment;
  } rows[] = {
      {"2", true, "ZRDAXSDK.bundle/gifts/page_discount_selected",
       platform::Color::rgb255(6, 60, 118), 16, platform::TextAlignment::Center},
      {"2", false, "ZRDAXSDK.bundle/gifts/page_discount_unselected",
       platform::Color::rgb255(87, 115, 130), 16, platform::TextAlignment::Center},
      {"3", true, "ZRDAXSDK.bundle/gifts/page_menu_selected", platform::Color::rgb255(85, 53, 61),
       16, platform::TextAlignment::Center},
      {"19", false, "ZRDAXSDK.bundle/gifts/page_menu_unselected",
       platform::Color::rgb255(103, 81, 48), 16, platform::TextAlignment::Center},
      {"9", false, "ZRDAXSDK.bundle/gifts/page_menu_unselected",
       platform::Color::rgb255(103, 81, 48), 14, platform::TextAlignment::Left},
      {"9", true, "ZRDAXSDK.bundle/gifts/page_menu_selected", platform::Color::rgb255(85, 53, 61),
       16, platform::TextAlignment::Center},
      {"18", true, "ZRDAXSDK.bundle/gifts/page_discount_selected",
       platform::Color::rgb255(6, 60, 118), 16, platform::TextAlignment::Center},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.menu) + (row.selected ? " selected" : " unselected"));
    ZRJHGiftMenuCell cell(platform::TableViewCellStyle::Default, "ZRJHGiftMenuCell");
    // The look depends on both the menu id and the selected state, so the item is bound before the
    // state is set.
    cell.bindDta(menuItem(row.menu), {0, 0});
    cell.setSelected(row.selected);
    EXPECT_EQ(cell.bgImage()->imageName(), row.image);
    EXPECT_EQ(cell.menuLabel()->textColor(), row.color);
    EXPECT_DOUBLE_EQ(cell.menuLabel()->font().pointSize(), row.fontSize);
    EXPECT_EQ(cell.menuLabel()->textAlignment(), row.alignment);
    // An unselected label starts 5 points in, and selecting the row moves it back to 0.
    EXPECT_DOUBLE_EQ(cell.menuLabel()->frame().x(), row.selected ? 0 : 5);
  }
}

// Menus 2 and 6 use the pagedis pictures, 3 and 9 the ordinary ones. Unselected menu 9 has
// 11-point text where the other rows have 12.
TEST_F(PortraitGiftsMenusTest, PortraitItemLooksAndMenuNineSize) {
  const struct {
    const char* menu;
    bool selected;
    const char* image;
    platform::Color color;
    double fontSize;
  } rows[] = {
      {"2", true, "ZRDAXSDK.bundle/portrait/pagedis_menu_selected",
       platform::Color::rgb255(6, 60, 118), 12},
      {"6", false, "ZRDAXSDK.bundle/portrait/pagedis_menu_unselected",
       platform::Color::rgb255(87, 115, 130), 12},
      {"3", true, "ZRDAXSDK.bundle/portrait/page_menu_selected",
       platform::Color::rgb255(114, 68, 11), 12},
      {"9", false, "ZRDAXSDK.bundle/portrait/page_menu_unselected",
       platform::Color::rgb255(103, 81, 48), 11},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.menu);
    ZRPorGiftMenuCell cell({0, 0, 55, 36});
    cell.bindDta(menuItem(row.menu));
    cell.setSelected(row.selected);
    EXPECT_EQ(cell.bgImage()->imageName(), row.image);
    EXPECT_EQ(cell.menuLabel()->textColor(), row.color);
    EXPECT_DOUBLE_EQ(cell.menuLabel()->font().pointSize(), row.fontSize);
  }
}

TEST_F(GiftsMenusTest, PortraitItemHidesItsDotBeforeVisitingTheList) {
  ZRPorGiftMenuCell cell({0, 0, 55, 36});
  // The list has to be in place before the bind, since binding is what works out the dot.
  cell.listArray = {{"2", 1}};
  cell.bindDta(menuItem("2"));
  EXPECT_FALSE(cell.hintImage()->isHidden());
  cell.listArray = {};
  cell.bindDta(menuItem("2"));
  EXPECT_TRUE(cell.hintImage()->isHidden());

  // The same two binds on a landscape row end differently. It starts from the dot's present state,
  // and an empty list changes nothing, so the dot from the first bind stays. The portrait item
  // starts each bind from hidden, so an empty list leaves it without a dot.
  ZRJHGiftMenuCell row(platform::TableViewCellStyle::Default, "ZRJHGiftMenuCell");
  row.listArray = {{"2", 1}};
  row.bindDta(menuItem("2"), {0, 0});
  row.listArray = {};
  row.bindDta(menuItem("2"), {0, 0});
  EXPECT_FALSE(row.hintImage()->isHidden()) << "the landscape row keeps its last dot";
}

}  // namespace
}  // namespace gamesdk::gifts_testing
