// Online-time welfare in both orientations against the stand-in operations
// server: badges, headings, the tier rows' buttons and marks, claims and the
// daily gift.
#include "gamesdk/activities/welfare/ZROWChildCell.h"
#include "gamesdk/activities/welfare/ZROWMenuView.h"
#include "gamesdk/activities/welfare/ZROnlineWelfareCell.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/render/RenderedImage.h"
#include "platform/testing/PictureCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMeasurer.h"
#include "tests/gamesdk/activities/welfare/WelfareCellTest.h"

#include <filesystem>

namespace gamesdk::welfare_testing {
namespace {

using devserver::SignCheck;

// Row stands first in the template list so that a caller names just the row class and the cell
// type is deduced. A row that the table doesn't show is built through the cell's own data-source
// method.
template <class Row, class Cell>
std::shared_ptr<Row> onlineRow(Cell& cell, long row) {
  if (auto shown = std::dynamic_pointer_cast<Row>(
          cell.tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(row, 0))))
    return shown;
  return std::dynamic_pointer_cast<Row>(
      cell.cellForRowAtIndexPath(*cell.tableView(), platform::IndexPath::forRow(row, 0)));
}

// Hidden views count as false, so the result has one entry for each heading slot and not just for
// the headings in use.
std::vector<bool> onlineHeadingsShown(const std::vector<std::shared_ptr<ZROWMenuView>>& views) {
  std::vector<bool> shown;
  for (const auto& view : views) shown.push_back(!view->isHidden());
  return shown;
}

template <class Row>
std::vector<bool> onlinePropsShown(const Row& row) {
  std::vector<bool> shown;
  for (const auto& button : row.listArray()) shown.push_back(!button->isHidden());
  return shown;
}

// A mark counts only when its button is shown too. The icon's own hidden flag says nothing about
// its parent, so a flag left on an unused button would otherwise be taken for a visible mark.
template <class Row>
std::vector<bool> onlineMarksShown(const Row& row) {
  std::vector<bool> shown;
  for (const auto& button : row.listArray())
    shown.push_back(!button->isHidden() && !button->maskingIcon()->isHidden());
  return shown;
}

class OnlineWelfareTest : public WelfareCellTest {};

TEST_F(OnlineWelfareTest, MinutesAndBadgeTexts) {
  // Seconds become whole minutes by cutting toward zero: 119 gives 1, and -61 gives -1 where
  // rounding down would give -2. Text that isn't a number gives 0.
  const std::pair<std::string, long> minutes[] = {{"0", 0},     {"59", 0},  {"60", 1},  {"119", 1},
                                                  {"3600", 60}, {"abc", 0}, {"-61", -1}};
  for (const auto& m : minutes) EXPECT_EQ(onlineWelfareMinutes(m.first), m.second) << m.first;
  const auto money = onlineWelfareMoneyText("12.5", 12);
  EXPECT_EQ(money.string(), "累计充值：12.5元");
  // Indexes count characters, not bytes. The label with its colon fills 0 to 4 and keeps the plain
  // colour; "12.5元" fills 5 to 9, so the unit is coloured along with the amount.
  EXPECT_EQ(money.attributesAt(4).foregroundColor, platform::Color::rgb255(85, 53, 61));
  for (size_t i = 5; i < 10; ++i)
    EXPECT_EQ(money.attributesAt(i).foregroundColor, platform::Color::rgb255(242, 66, 66));
  const auto online = onlineWelfareMinutesText(60, 12);
  EXPECT_EQ(online.string(), "累计在线：60分钟");
  EXPECT_EQ(online.attributesAt(8).foregroundColor, platform::Color::rgb255(242, 66, 66));
}

// Binds one cell to three replies in turn, so each step also checks what the earlier bind left
// behind. The first reply has three headings, the second two and the third none.
TEST_F(OnlineWelfareTest, LandscapeRebindsHeadingsRowsAndMarks) {
  auto cell =
      makeCell<ZROnlineWelfareCell>("ZROnlineWelfareCell", platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("8", loadMenu("8"), 0);
  driver().settle();
  EXPECT_EQ(cell->titleLabel()->text(), "在线福利");
  EXPECT_EQ(cell->ruleLabel()->frame(), (platform::Rect{{30, 92}, {280, 40}}));
  EXPECT_EQ(cell->moneyLabel()->attributedText().string(), "累计充值：12.5元");
  EXPECT_EQ(cell->countLabel()->attributedText().string(), "累计在线：1分钟");
  EXPECT_EQ(cell->cornerView()->menuLabel()->text(), "累充(元)");
  EXPECT_EQ(onlineHeadingsShown(cell->menuArray()),
            (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(cell->menuArray()[1]->menuLabel()->text(), "30");

  struct RowCase {
    long row;
    bool enabled;
    std::vector<bool> props;
    std::vector<bool> marks;
  };
  // Row 0 can be claimed although its first reward is already marked, while row 1 has all its
  // rewards marked and is disabled. The button title is the same in both, so the enabled flag
  // carries the difference.
  const RowCase first[] = {
      {0, true, {true, true, true, false, false}, {true, false, false, false, false}},
      {1, false, {true, true, true, false, false}, {true, true, true, false, false}}};
  for (const RowCase& r : first) {
    SCOPED_TRACE(r.row);
    auto row = onlineRow<ZROWChildCell>(*cell, r.row);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getBtn()->isEnabled(), r.enabled);
    EXPECT_EQ(onlinePropsShown(*row), r.props);
    EXPECT_EQ(onlineMarksShown(*row), r.marks);
    EXPECT_EQ(row->getBtn()->titleForState(platform::ControlState::Normal), "一键领取");
  }
  EXPECT_EQ(onlineRow<ZROWChildCell>(*cell, 0)->titleLabel()->attributedText().string(),
            "累计在线\n30分钟");

  // Two headings: heading 3 hides too; the claimed tier is disabled.
  cell->binDataWithEvent("8", loadMenu("8"), 0);
  // The first bind had shown the third heading, so this fails if a bind only turns headings on and
  // never off.
  EXPECT_EQ(onlineHeadingsShown(cell->menuArray()),
            (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(cell->countLabel()->attributedText().string(), "累计在线：60分钟");
  auto row = onlineRow<ZROWChildCell>(*cell, 0);
  EXPECT_FALSE(row->getBtn()->isEnabled());
  EXPECT_EQ(onlineMarksShown(*row), (std::vector<bool>{true, true, false, false, false}));

  // No headings: badges change, headings and rows stay.
  cell->binDataWithEvent("8", loadMenu("8"), 0);
  EXPECT_EQ(cell->countLabel()->attributedText().string(), "累计在线：0分钟");
  EXPECT_EQ(onlineHeadingsShown(cell->menuArray()),
            (std::vector<bool>{true, true, false, false, false}));
  // The single row is the second bind's; the first bind had a row 1 as well. A reply without
  // headings thus updates the badges and leaves the table's data alone.
  ASSERT_EQ(cell->listArray().size(), 1u);
  EXPECT_EQ(cell->listArray()[0].tid, "t-1");
}

TEST_F(OnlineWelfareTest, ClaimsSendTheTierIdTwice) {
  auto cell =
      makeCell<ZROnlineWelfareCell>("ZROnlineWelfareCell", platform::DesignOrientation::Landscape);
  ZRMenuData menu = loadMenu("8");
  cell->binDataWithEvent("8", menu, 0);
  driver().settle();
  auto row = onlineRow<ZROWChildCell>(*cell, 0);
  ASSERT_TRUE(driver().tap(*row->getBtn()).has_value());
  ASSERT_TRUE(waitForRequest("/getprop/online"));
  ASSERT_TRUE(waitForEvents(1));
  const auto sent = journal().withPath("operations", "/getprop/online");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().sign, SignCheck::Valid) << sent.front().signNote;
  EXPECT_EQ(sent.front().formField("menu_id"), "8");
  // An online tier sends its own id in both fields, whereas a holiday tier sends the campaign in
  // good_id and the tier in remarks.
  EXPECT_EQ(sent.front().formField("good_id"), "t-1");
  EXPECT_EQ(sent.front().formField("remarks"), "t-1");
  EXPECT_EQ(hud().errorTexts().back(), "领取成功");
  EXPECT_EQ(*events_, (std::vector<WelfareEvent>{{1, "8"}}));

  // A server error and a dropped connection: no reload.
  for (const char* tid : {"t-500", "t-drop"}) {
    SCOPED_TRACE(tid);
    journal().clear();
    // The id is changed in a copy of the menu map and bound again without another load, so no
    // further menu reply is needed. The id sent with the claim decides which failure comes back.
    // The journal is cleared before each round so that an earlier claim can't satisfy the wait.
    auto changed = std::make_shared<ActivityMenuMap>(*menu);
    std::get<ZROnlineTimeModel>(changed->at("8")).menu_info->list[0].tid = tid;
    cell->binDataWithEvent("8", changed, 0);
    onlineRow<ZROWChildCell>(*cell, 0)->getBtnClick();
    ASSERT_TRUE(waitForRequest("/getprop/online"));
    EXPECT_EQ(events_->size(), 1u);
  }
}

TEST_F(OnlineWelfareTest, RefusedDayGiftChangesNothing) {
  auto cell =
      makeCell<ZROnlineWelfareCell>("ZROnlineWelfareCell", platform::DesignOrientation::Landscape);
  cell->binDataWithEvent("8", loadMenu("8"), 0);
  driver().settle();
  cell->dayGiftImageClick();
  ASSERT_TRUE(waitForRequest("/getprop/daymenu"));
  // After a refusal the picture keeps its claimable frame and still takes touches, so the player
  // can try again, and no reload is asked for.
  EXPECT_TRUE(cell->dayGiftImage()->isUserInteractionEnabled());
  EXPECT_EQ(cell->dayGiftImage()->frame(), (platform::Rect{{483, 307}, {62, 60}}));
  EXPECT_TRUE(events_->empty());
}

class PorOnlineWelfareTest : public WelfareCellTest {
 protected:
  PorOnlineWelfareTest() : WelfareCellTest(platform::testing::ScreenSetup::portrait()) {}
};

TEST_F(PorOnlineWelfareTest, PortraitRowsAndTheDayGiftClaim) {
  auto cell = makeCell<ZRPorOnlineWelfareCell>("ZRPorOnlineWelfareCell",
                                               platform::DesignOrientation::Portrait);
  cell->binDataWithEvent("8", loadMenu("8"), 0);
  driver().settle();
  // The heading bar ends at 95 + 20 = 115 and the table starts 2 units lower, at 117, ending at
  // 465. Both share the left edge 22 and the width 325, which keeps headings and rows in line.
  EXPECT_EQ(cell->menuBgView()->frame(), (platform::Rect{{22, 95}, {325, 20}}));
  EXPECT_EQ(cell->tableView()->frame(), (platform::Rect{{22, 117}, {325, 348}}));
  EXPECT_EQ(cell->bottomTipLabel()->attributedText().string(), "在线越久奖励越多");
  auto row = onlineRow<ZRPorOWChildCell>(*cell, 0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->getBtn()->titleForState(platform::ControlState::Normal), "一键\n领取");
  EXPECT_EQ(row->getBtn()->frame(), (platform::Rect{{287, 14}, {36, 48}}));
  EXPECT_EQ(row->listArray()[0]->frame(), (platform::Rect{{36, 12}, {50, 66}}));
  EXPECT_EQ(onlineMarksShown(*row), (std::vector<bool>{true, false, false, false, false}));

  // The scenario as loaded refuses this menu's day gift, as the landscape test shows. This reply
  // makes it succeed, and it has to be in place before the click sends the request.
  scenario()
      .on("operations", "POST", "/getprop/daymenu")
      .whenForm("menu_id", "8")
      .replyJson({{"code", "200"},
                  {"msg", "success"},
                  {"data", {{"list", {{{"mid", "3"}, {"amount", 2}, {"name", "金币"}}}}}}});
  cell->dayGiftImageClick();
  ASSERT_TRUE(waitForRequest("/getprop/daymenu"));
  ASSERT_TRUE(waitForEvents(1));
  // The claimed frame is this cell's own: x is 307 here and 305 in the portrait holiday cell.
  EXPECT_EQ(cell->dayGiftImage()->frame(), (platform::Rect{{307, 470}, {68, 55}}));
  EXPECT_FALSE(cell->dayGiftImage()->isUserInteractionEnabled());
  EXPECT_EQ(*events_, (std::vector<WelfareEvent>{{1, "8"}}));
}

// The width of the widest line the label draws, laid out without a width
// limit in the font it draws with (shrunk when it shrinks to fit).
double drawnLineWidth(const platform::Label& label) {
  platform::PlacedText placed = label.textForDrawing();
  // Measuring within the label's own width would hide the problem: a wrapped line comes out narrow
  // and would always seem to fit. With this width a line ends only at a break in the text itself.
  placed.options.width = 1e6;
  placed.options.height = 0;
  placed.options.numberOfLines = 0;
  return platform::TextMeasurer::usedRect(placed.text, placed.options).width();
}

// The portrait corner and tier titles are narrow (38 units): "累充(元)" and
// "累计在线" are drawn whole on their lines, not cut or wrapped.
TEST_F(PorOnlineWelfareTest, NarrowTitlesShowWholeLines) {
  auto cell = makeCell<ZRPorOnlineWelfareCell>("ZRPorOnlineWelfareCell",
                                               platform::DesignOrientation::Portrait);
  cell->binDataWithEvent("8", loadMenu("8"), 0);
  driver().settle();
  const platform::Label& corner = *cell->cornerView()->menuLabel();
  EXPECT_EQ(corner.text(), "累充(元)");
  EXPECT_LE(drawnLineWidth(corner), corner.bounds().width());
  auto row = onlineRow<ZRPorOWChildCell>(*cell, 0);
  ASSERT_NE(row, nullptr);
  const platform::Label& title = *row->titleLabel();
  // The first 12 bytes are the title's first line: four characters of three bytes each in UTF-8.
  EXPECT_EQ(title.attributedText().string().substr(0, 12), "累计在线");
  // The title's second line holds the minutes, and the widest line is measured, so both have to
  // fit.
  EXPECT_LE(drawnLineWidth(title), title.bounds().width());
}

// The white claim title ("一键领取", "一键\n领取") reads on the claimable
// button of both twins: in the middle of the picture, where the title lies,
// white stands out from every pixel by at least 3 : 1.
TEST(OnlineClaimButtonPictureTest, WhiteTitlesReadOnTheClaimableButton) {
  for (const char* name : {"ZRDAXSDK.bundle/gifts/time_btn_normal.png",
                           "ZRDAXSDK.bundle/portrait/online_btn_normal.png"}) {
    SCOPED_TRACE(name);
    const auto path = std::filesystem::path(GAMEHOST_BUNDLE_DIR) / name;
    // The pictures are read straight from the host's bundle folder, so no screen or cell is
    // needed. The lowest contrast in the title area decides, so one bright pixel is enough to
    // fail. A picture that can't be read ends the whole test, and those after it aren't checked.
    const auto image = platform::RenderedImage::readPng(path);
    ASSERT_TRUE(image.has_value()) << path << ": " << image.error().message;
    EXPECT_GE(platform::testing::leastContrast(*image, platform::testing::buttonTitleArea(*image),
                                               platform::Color::white()),
              3.0);
  }
}

}  // namespace
}  // namespace gamesdk::welfare_testing
