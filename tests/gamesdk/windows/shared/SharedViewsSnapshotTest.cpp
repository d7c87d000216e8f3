// Pictures of the shared views in landscape 896 x 414 and portrait
// 414 x 896, with the bundle's real pictures and icons from the stand-in
// site, written to the build tree's artifacts/windows-shared/ for a
// reviewer; each checked for the view drawn and its texts on screen.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gamesdk/service/records/LotteryRecords.h"
#include "gamesdk/service/records/TimeLimitGiftRecords.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/windows/shared/FloatTipPresentation.h"
#include "gamesdk/windows/shared/ZRCommonGiftView.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "gamesdk/windows/shared/ZRJHFixButton.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "gamesdk/windows/shared/ZRJHVoucherRuleView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/testing/UIDriver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/windows/shared/SharedViewsFixture.h"

namespace gamesdk::testing {
namespace {

using platform::Rect;

// Runs on the screen given as the parameter. SetUp starts the servers and puts up a plain backdrop
// that stays for the whole test; scenes are added over it and taken off by clear(). For icons, a
// scene is built, waitForIcons() pumps the main queue until the pictures are in, and only then
// snapshot() renders, so the written picture does not show placeholders.
class SharedViewsSnapshotTest : public SharedViewsTest,
                                public ::testing::WithParamInterface<SharedScreen> {
 protected:
  SharedViewsSnapshotTest() : SharedViewsTest(GetParam()) {}
  void SetUp() override {
    // The servers come first, because gem() builds its address from them.
    server_.start();
    backdrop_ = std::make_shared<platform::View>(window()->bounds());
    backdrop_->setBackgroundColor(platform::Color::rgb255(58, 96, 140));
    show(backdrop_);
  }
  void TearDown() override { server_.stop(); }

  std::string gem() { return server_.url("/images/props/gem.png"); }

  // Waits (real time) until every icon under `root` with an address shows
  // its picture rather than the placeholder.
  void waitForIcons(const platform::View& root) {
    // An image view counts as pending when it sits under `root`, has an address, and its image is
    // missing or is not 64 x 64, the size that tells the site's picture from the placeholder.
    // Views without an address are skipped, so a root with no addressed icons passes at once.
    const auto loaded = [&] {
      for (const auto& view : driver().allViews()) {
        auto image = std::dynamic_pointer_cast<platform::ImageView>(view);
        if (!image || image->imageURL().empty() || !view->isDescendantOf(&root)) continue;
        if (!image->image() || image->image()->size() != platform::Size{64, 64}) return false;
      }
      return true;
    };
    // Loads finish through the main queue, so it has to be run here rather than slept on. After
    // ten seconds the failure is recorded but is not fatal, and the snapshot is still taken.
    EXPECT_TRUE(platform::mainQueue()->runUntil(loaded, std::chrono::seconds(10)));
  }

  // Writes the screen's picture after checking that `shown` is drawn and
  // the texts are on screen (within longer ones).
  platform::RenderedImage snapshot(const std::string& what, const platform::View& shown,
                                   std::initializer_list<std::string> texts) {
    driver().settle();
    const auto image = driver().render();
    // The file is written before the checks, so a failing scene still leaves its picture to look
    // at. The screen's name keeps the two runs apart: "tips" gives tips-landscape896.png and
    // tips-portrait414.png.
    const auto written = image.writePng(sharedArtifactPath(what + "-" + GetParam().name + ".png"));
    EXPECT_TRUE(written.has_value()) << written.error().message;
    EXPECT_TRUE(platform::testing::isDrawn(image, shown)) << what;
    EXPECT_TRUE(
        platform::testing::showsTexts(driver(), texts, platform::testing::TextMatch::Contains))
        << what;
    return image;
  }

  // Takes everything but the backdrop off the window again.
  void clear() {
    // Both loops walk a copy of the list, since removing a view changes the list it is removed
    // from. The first takes off views put straight on the window, the second those added to the
    // backdrop.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>(window()->subviews()))
      if (view != rootView()) view->removeFromSuperview();
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>(backdrop_->subviews()))
      view->removeFromSuperview();
  }

  std::vector<AnyRewardItem> items(size_t count) {
    const char* names[] = {"金币",     "钻石",   "体力药水",        "稀有坐骑碎片",
                           "经验宝箱", "强化石", "至尊豪华黄金宝箱"};
    std::vector<AnyRewardItem> out;
    // Amounts switch between small and large: i = 0 gives 5, i = 1 gives 2000, i = 2 gives 15, i =
    // 3 gives 4000. Names start over after seven items.
    for (size_t i = 0; i < count; ++i)
      out.emplace_back(rewardItem<Items>(names[i % 7], (i + 1) * (i % 2 ? 1000 : 5), "", gem()));
    return out;
  }

  IconServer server_;
  std::shared_ptr<platform::View> backdrop_;
};

// Draws five pictures in one test, so ten over the two screens: tips, reward-3, reward-7, rules
// and prop-buttons. clear() between scenes keeps one from covering the next or lending it texts
// that its check would then find.
TEST_P(SharedViewsSnapshotTest, EveryView) {
  // Tips: short, long, and a bug-turntable prize (name only).
  struct TipCase {
    AnyRewardItem item;
    std::int64_t type;
  };
  // The expected texts below follow from these: the first tip reads name, " * " and amount, while
  // the type 15 prize is looked up by its name and description.
  const TipCase tips[] = {
      {AnyRewardItem(rewardItem<Items>("金币", 100, "可在商城中购买道具")), 0},
      {AnyRewardItem(rewardItem<Items>("至尊豪华黄金宝箱礼包（内含大量钻石、金币与稀有坐骑）", 2,
                                       "打开后随机获得一件稀有道具，活动期间每日限领一次。")),
       0},
      {AnyRewardItem(rewardItem<BTItems>("除虫喷雾", 3, "除虫活动专用道具")), 15},
  };
  const bool wide = window()->bounds().width() > window()->bounds().height();
  std::vector<std::shared_ptr<ZRFloatTipView>> shownTips;
  for (size_t i = 0; i < std::size(tips); ++i) {
    // A row in landscape, a column in portrait; one container a tip.
    const double offset = static_cast<double>(i) * (wide ? 180 : 150) * k();
    // With k = 1.104 the landscape containers start at x = 10, 208.72 and 407.44 and are 187.68
    // wide, which leaves about 11 points between them. In portrait they start at y = 20, 185.6 and
    // 351.2 and are 154.56 high.
    auto container = std::make_shared<platform::View>(
        Rect{wide ? 10 + offset : 10, wide ? 20 : 20 + offset, 170 * k(), 140 * k()});
    backdrop_->addSubview(container);
    auto tip = std::make_shared<ZRFloatTipView>();
    tip->setType(tips[i].type);
    tip->setModel(tips[i].item);
    showFloatTip(container, tip, tip->frame());
    shownTips.push_back(tip);
  }
  const auto tipsImage =
      snapshot("tips", *shownTips[0], {"金币 * 100", "除虫喷雾", "除虫活动专用道具"});
  // snapshot() checked the first tip only; the same picture is used to check them all.
  for (const auto& tip : shownTips) EXPECT_TRUE(platform::testing::isDrawn(tipsImage, *tip));
  clear();

  for (const size_t count : {3, 7}) {
    auto popup = ZRCommonGiftView::create();
    popup->binData(items(count));
    popup->show();
    waitForIcons(*popup);
    // The last text is the third name for three items and the fourth for seven, so it proves that
    // item names reach the screen in both sizes.
    snapshot(
        "reward-" + std::to_string(count), *popup,
        {"恭喜获得丰厚奖励, 请前往邮件查收。", "确 定", count == 3 ? "体力药水" : "稀有坐骑碎片"});
    clear();
  }

  // Twelve numbered lines give the popup a long text; the check looks for the start of the first
  // line, found as part of the longer text.
  std::string rules;
  for (int line = 1; line <= 12; ++line)
    rules +=
        std::to_string(line) + ". 活动期间每日登录即可获得抽卡次数，次数当日有效，过期作废。\n";
  auto rulesPopup = ZRJHVoucherRuleView::create();
  rulesPopup->setContentString(rules);
  rulesPopup->show();
  snapshot("rules", *rulesPopup, {"1. 活动期间每日登录即可获得抽卡次数"});
  clear();

  // A row of prop buttons and a row of fixed buttons in every state.
  auto panel =
      std::make_shared<platform::View>(Rect{10, 40, window()->bounds().width() - 20, 190 * k()});
  panel->setBackgroundColor(platform::Color::rgb255(250, 235, 211));
  panel->setCornerRadius(8);
  backdrop_->addSubview(panel);
  // Covers zero, one digit, and a value beyond 32 bits. 12345 is also looked for on screen, so it
  // has to be shown digit for digit.
  const std::int64_t amounts[] = {0, 7, 12345, 1000000000000, 88, 5};
  for (int i = 0; i < 6; ++i) {
    // Buttons are 56 design units wide at steps of 62, which leaves 6 between them. This row spans
    // 10 to 75 vertically and the next starts at 100, so the rows do not touch.
    auto button = std::make_shared<ZRJHPropsButton>(design(8 + 62.0 * i, 10, 56, 65));
    button->setModel(rewardItem<Items>(i == 2 ? "超长的道具名称会换行" : "金币", amounts[i], "",
                                       i == 5 ? "" : gem()));
    panel->addSubview(button);
  }
  // -1 is not a state but a marker for a button given an empty item. States 3 and 0 stand for the
  // unfilled optional slot and get its name and no icon address.
  const std::int64_t states[] = {1, 2, 4, 3, 0, -1};
  for (int i = 0; i < 6; ++i) {
    auto button = std::make_shared<ZRJHFixButton>(design(8 + 62.0 * i, 100, 56, 70));
    if (states[i] < 0) {
      button->setModel(AnyRewardItem());
    } else {
      // An empty optional slot carries no icon.
      auto item =
          rewardItem<Fixed_Gift>(states[i] == 3 || states[i] == 0 ? "待选道具" : "礼包道具",
                                 10 * (i + 1), "", states[i] == 3 || states[i] == 0 ? "" : gem());
      item->state = states[i];
      button->setModel(item);
    }
    panel->addSubview(button);
  }
  // Waiting on the panel covers both rows; the sixth prop button and the empty slots have no
  // address and do not hold it up.
  waitForIcons(*panel);
  snapshot("prop-buttons", *panel, {"超长的道具名称会换行", "12345", "待选道具", "礼包道具"});
}

INSTANTIATE_TEST_SUITE_P(Screens, SharedViewsSnapshotTest,
                         ::testing::Values(kWideLandscape, kTallPortrait), sharedScreenName);

}  // namespace
}  // namespace gamesdk::testing
