// Pictures of the base cells in their tables, filled by a test activity cell
// that sets the tip, title and rule and shows the activity-ended notice, and
// of the portrait privilege tables (four rows, the third highlighted, one
// locked). Written to the build tree's artifacts/windows-content/ for a
// reviewer; each checked for the table drawn and its texts on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "gamesdk/windows/content/ZRJHRightBaseController.h"
#include "gamesdk/windows/content/ZRPorContentViewController.h"
#include "gamesdk/windows/content/ZRPorMallContentController.h"
#include "gamesdk/windows/content/ZRPorPrivilegeMenuController.h"
#include "gamesdk/windows/content/ZRPorPrivilegeRightVc.h"
#include "gamesdk/windows/content/ZRPropsMallRightBaseController.h"
#include "platform/foundation/Bundle.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/gamesdk/windows/content/ContentTestCells.h"

namespace gamesdk {
namespace {

// The cells and the checks use the same constants, so a text changed here changes on both sides.
const char* const kSnapshotTip = "活动时间：12月1日 - 12月31日（每日0点刷新）";
const char* const kSnapshotTitle = "限时礼包";
// Not set by the cells below: this is the text the base cells build into their notice. It has to
// match that text, or the snapshot check won't find it.
const char* const kEndedNotice = "此活动为限时活动，活动时间已结束。";
const char* const kSnapshotRule =
    "活动期间累计充值达到指定金额即可领取对应奖励，每个档位每个角色限领一次。";

// Stands in for an activity cell: the table builds it by class name and calls binDataWithEvent,
// which sets fixed texts. The inherited constructors let the registry build it like its base. The
// arguments are ignored, so the tests can bind a null pointer as data.
class FilledLandscapeGiftsCell : public ZRRightViewCell {
 public:
  using ZRRightViewCell::ZRRightViewCell;
  void binDataWithEvent(const std::string&, const ZRMenuData&, long) override {
    topTipLabel()->setText(kSnapshotTip);
    titleLabel()->setText(kSnapshotTitle);
    ruleLabel()->setText(kSnapshotRule);
    // The base cell builds its notice hidden, so it has to be unhidden to appear in the picture.
    nosetLabel()->setHidden(false);
  }
};

// The portrait counterpart; its tip sits in bottomTipLabel, as this family has no topTipLabel.
class FilledPortraitGiftsCell : public ZRPorContentGiftCell {
 public:
  using ZRPorContentGiftCell::ZRPorContentGiftCell;
  void binDataWithEvent(const std::string&, const ZRMenuData&, long) override {
    bottomTipLabel()->setText(kSnapshotTip);
    titleLabel()->setText(kSnapshotTitle);
    ruleLabel()->setText(kSnapshotRule);
    nosetLabel()->setHidden(false);
  }
};

// The mall family's bind has no row index, so the override takes two parameters. Title and rule
// are not set, and the test expects only the tip and the notice.
class FilledLandscapeMallCell : public ZRPropsRightBaseCell {
 public:
  using ZRPropsRightBaseCell::ZRPropsRightBaseCell;
  void binDataWithEvent(const std::string&, const ZRMenuData&) override {
    topTipLabel()->setText(kSnapshotTip);
    // Where the content picture goes.
    cellContentImage()->setBackgroundColor(platform::Color::hex(0xFAEBD3));
    nosetLabel()->setHidden(false);
  }
};

// Puts the longer rule text into the tips label, so the picture shows how it wraps. The test
// therefore looks for the rule text and not for the tip.
class FilledPortraitMallCell : public ZRPorContentMallCell {
 public:
  using ZRPorContentMallCell::ZRPorContentMallCell;
  void binDataWithEvent(const std::string&, const ZRMenuData&) override {
    bottomTips()->setText(kSnapshotRule);
    nosetLabel()->setHidden(false);
  }
};

class ContentSnapshotTest : public platform::testing::UITest {
 protected:
  // Sets the bundle before a test body builds a cell, so that the cells' pictures can be found.
  explicit ContentSnapshotTest(const platform::testing::ScreenSetup& screen) : UITest(screen) {
    platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
  }

  // A backdrop in the window's box, the design canvas.
  // The landscape mall's light tip is drawn for a dark window: `dark`.
  std::shared_ptr<platform::View> showCanvas(const platform::Rect& box, bool dark = false) {
    auto canvas = std::make_shared<platform::View>(box);
    canvas->setBackgroundColor(platform::Color::hex(dark ? 0x7F5F45 : 0xFAEBD3));
    show(canvas);
    return canvas;
  }

  // Writes the screen's picture after checking that `shown` is drawn and
  // the texts are on screen (within longer ones: an attachment can lead).
  void snapshot(const std::string& name, const platform::View& shown,
                std::initializer_list<std::string> texts) {
    // Pending work is finished first, so the picture and the text check see the same final state.
    driver().settle();
    const std::filesystem::path folder(CONTENT_ARTIFACT_DIR);
    std::filesystem::create_directories(folder);
    const auto path = folder / (name + ".png");
    const auto image = driver().render();
    const auto written = image.writePng(path);
    // An ASSERT in a helper leaves only the helper: the test body goes on after snapshot returns,
    // so code there can't rely on the picture having been written.
    ASSERT_TRUE(written.has_value()) << written.error().message;
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    // Checked after the file is written, so a failed check still leaves a picture to look at.
    EXPECT_TRUE(platform::testing::isDrawn(image, shown));
    EXPECT_TRUE(
        platform::testing::showsTexts(driver(), texts, platform::testing::TextMatch::Contains));
  }

 private:
};

// Fixes the 896 x 414 screen and pairs it with the matching orientation in at(), which turns
// design numbers into points. The two have to agree, or the frames would be scaled for the wrong
// canvas.
class LandscapeContentSnapshotTest : public ContentSnapshotTest {
 protected:
  LandscapeContentSnapshotTest()
      : ContentSnapshotTest(platform::testing::ScreenSetup::landscape({896, 414})) {}
  static platform::Rect at(double x, double y, double w, double h) {
    return platform::designRect(platform::DesignOrientation::Landscape, {x, y, w, h});
  }
};

class PortraitContentSnapshotTest : public ContentSnapshotTest {
 protected:
  PortraitContentSnapshotTest()
      : ContentSnapshotTest(platform::testing::ScreenSetup::portrait({414, 896})) {}
  static platform::Rect at(double x, double y, double w, double h) {
    return platform::designRect(platform::DesignOrientation::Portrait, {x, y, w, h});
  }
};

// The test cell is installed under the name of an existing class, and menu id "2" leads to that
// name. The normal path from id to class name to registry is used, and only the last step gives a
// different cell.
TEST_F(LandscapeContentSnapshotTest, GiftsBaseCell) {
  ZRContentCellRegistry::shared().install<FilledLandscapeGiftsCell>("ZRLimiltTimeGiftCell");
  auto canvas = showCanvas(platform::windowBoxForLandscape());
  auto table = std::make_shared<ZRJHRightBaseController>();
  table->tableView()->setFrame(at(110, 4, 545, 367));
  // The table joins the visible canvas before the bind, so the row is built for a table that is
  // already on screen.
  canvas->addSubview(table->tableView());
  table->bindViewWithEvent("2", nullptr, 0);
  snapshot("gifts-base-cell-landscape", *table->tableView(),
           {kSnapshotTip, kSnapshotTitle, kSnapshotRule, kEndedNotice});
}

// Same path as for gifts, through the mall's own numbering: id "11" leads to
// ZRResourceCabinetCell, whose name the test cell takes over.
TEST_F(LandscapeContentSnapshotTest, MallBaseCell) {
  ZRContentCellRegistry::shared().install<FilledLandscapeMallCell>("ZRResourceCabinetCell");
  auto canvas = showCanvas(platform::windowBoxForLandscape(), true);
  auto table = std::make_shared<ZRPropsMallRightBaseController>();
  table->tableView()->setFrame(at(105, 0, 562, 375));
  canvas->addSubview(table->tableView());
  table->bindViewWithEvent("11", nullptr);
  snapshot("mall-base-cell-landscape", *table->tableView(), {kSnapshotTip, kEndedNotice});
}

TEST_F(PortraitContentSnapshotTest, GiftsBaseCell) {
  // Installed before the controller is made, so the table can't pick up the regular class.
  // Portrait names differ from landscape ones, so the landscape installation would have no effect
  // here.
  ZRContentCellRegistry::shared().install<FilledPortraitGiftsCell>("ZRPorLimiltTimeGiftCell");
  auto canvas = showCanvas(platform::windowBoxForPortrait());
  auto table = std::make_shared<ZRPorContentViewController>();
  table->tableView()->setFrame(at(0, 110, 375, 525));
  canvas->addSubview(table->tableView());
  table->bindViewWithEvent("2", nullptr, 0);
  snapshot("gifts-base-cell-portrait", *table->tableView(),
           {kSnapshotTip, kSnapshotTitle, kSnapshotRule, kEndedNotice});
}

TEST_F(PortraitContentSnapshotTest, MallBaseCell) {
  ZRContentCellRegistry::shared().install<FilledPortraitMallCell>("ZRPorResourceCabinetCell");
  auto canvas = showCanvas(platform::windowBoxForPortrait());
  auto table = std::make_shared<ZRPorMallContentController>();
  // The frame is 445 design points high and the mall row 440, so a strip of 5 design points stays
  // free below the row.
  table->tableView()->setFrame(at(0, 118, 375, 445));
  canvas->addSubview(table->tableView());
  table->bindViewWithEvent("11", nullptr);
  snapshot("mall-base-cell-portrait", *table->tableView(), {kSnapshotRule, kEndedNotice});
}

// Uses the real privilege cells, not test ones, and gives one record to both tables: the menu on
// the left and the matching content on the right.
TEST_F(PortraitContentSnapshotTest, PrivilegeTables) {
  auto canvas = showCanvas(platform::windowBoxForPortrait());
  ZRJHPropsModel record;
  record.title = "VIP特权";
  // menu_info is optional and empty in a new record, so it has to be created before its list can
  // be filled.
  record.menu_info.emplace();
  // One value per entry: the first three are open and the fourth is locked, so both states appear
  // in one picture.
  const std::int64_t open[] = {1, 1, 1, 0};
  for (int i = 0; i < 4; ++i) {
    List entry;
    entry.title = "VIP" + std::to_string(i + 1);
    entry.is_open = open[i];
    record.menu_info->list.push_back(entry);
  }
  auto menu = std::make_shared<ZRPorPrivilegeMenuController>();
  auto right = std::make_shared<ZRPorPrivilegeRightVc>();
  menu->tableView()->setFrame(at(28, 98, 43, 378));
  right->tableView()->setFrame(at(75, 95, 270, 378));
  right->tableView()->setBackgroundColor(platform::Color::hex(0xF9F9F9));
  canvas->addSubview(menu->tableView());
  canvas->addSubview(right->tableView());
  // The type is set before the record, so it is known when the menu takes its rows. Type 4 is one
  // of the three that use the privilege cell, and the right table gets the same number below.
  menu->setDataType(4);
  // The 2 is a zero-based index and means the third entry, VIP3. Both tables must get the same
  // one, or the highlighted menu row and the content beside it would differ.
  menu->setPropsModel(record, 2);
  right->bindViewWithPropsModel(record, 4, 2);
  // Only the right table is checked for being drawn; the four titles are looked for on the whole
  // screen.
  snapshot("privilege-tables-portrait", *right->tableView(), {"VIP1", "VIP2", "VIP3", "VIP4"});
  // The index given to setPropsModel must come back as the table's real selection, not just as a
  // highlight in the picture.
  ASSERT_EQ(menu->tableView()->indexPathForSelectedRow(), (platform::IndexPath{2, 0}));
}

}  // namespace
}  // namespace gamesdk
