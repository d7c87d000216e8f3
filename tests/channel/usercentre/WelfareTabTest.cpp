// The welfare and strategy tabs of the user centre: the segmented
// containers, the welfare page, activities, gift codes, servers and
// strategy posts, through the UI driver against the channel stand-in on the
// manual clock.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "channel/ui/VLRefreshViewController.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/usercentre/VLSuStrategyVC.h"
#include "channel/usercentre/VLSuWelfareVC.h"
#include "channel/usercentre/posts/VLActivityVC.h"
#include "channel/usercentre/posts/VLPingVC.h"
#include "channel/usercentre/posts/VLStrategyVC.h"
#include "channel/usercentre/shared/VLSuSegmentsVC.h"
#include "channel/usercentre/welfare/VLGiftCell.h"
#include "channel/usercentre/welfare/VLGiftVC.h"
#include "channel/usercentre/welfare/VLServerCell.h"
#include "channel/usercentre/welfare/VLServerVC.h"
#include "channel/usercentre/welfare/VLWelfareVC.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/log/CaptureForTesting.h"
#include "platform/ui/Button.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "tests/channel/usercentre/UserCentreWorld.h"

namespace channel::testing {
namespace {

using platform::testing::ViewQuery;

class WelfareTabTest : public UserCentreWorld {
 protected:
  // Tests run in landscape unless a derived fixture hands in another screen, as
  // WelfarePicturesTest does.
  explicit WelfareTabTest(
      const platform::testing::ScreenSetup& screen = platform::testing::ScreenSetup::landscape())
      : UserCentreWorld(screen) {}
  // The base goes first because it sets up the world that scenario() belongs to. A failed load is
  // fatal here, so googletest skips the test body instead of running it against missing replies.
  void SetUp() override {
    UserCentreWorld::SetUp();
    ASSERT_TRUE(scenario()
                    .loadFile(devserver::demoScenarioFile().parent_path() / "ucwelf32.json")
                    .has_value());
  }

  // Title and index must name the same tab: the tap finds the tab by its title, the controller is
  // then fetched by index. The result is null when the centre does not open, the title cannot be
  // tapped or the tab's first controller is not a Tab, so callers assert on it before going on.
  template <class Tab>
  std::shared_ptr<Tab> openTab(const char* title, std::size_t index) {
    if (!open()) return nullptr;
    if (!driver().tap(ViewQuery::text(title).onlyVisible()).has_value()) return nullptr;
    advanceSeconds(1);
    auto nav = navOfTab(index);
    return nav ? std::dynamic_pointer_cast<Tab>(nav->viewControllers().front()) : nullptr;
  }
  std::shared_ptr<VLSuWelfareVC> openWelfare() { return openTab<VLSuWelfareVC>("福利", 1); }
  std::shared_ptr<VLSuStrategyVC> openStrategy() { return openTab<VLSuStrategyVC>("攻略", 3); }

  // Pages sit in the order of their segments, so index 2 is the page of tag 12. An index past the
  // last page throws from at(); a page of another type gives null.
  template <class T>
  static std::shared_ptr<T> child(VLSuSegmentsVC& tab, std::size_t index) {
    return std::dynamic_pointer_cast<T>(tab.childViewControllers().at(index));
  }
  // Segment tags start at 10. A failed ASSERT leaves only this helper, not the calling test, which
  // is why callers go on to check the chosen tag, the requests or the page itself.
  void tapSegment(VLSuSegmentsVC& tab, int tag) {
    auto segment = tab.topView()->viewWithTag(tag);
    ASSERT_NE(segment, nullptr);
    ASSERT_TRUE(driver().tap(*segment).has_value());
    advanceSeconds(1);
  }
  // The requests to `path` that arrived so far, after a short settling.
  std::size_t settledCount(const std::string& path) {
    // Settling comes before counting so that a request still under way is included. Without it, a
    // check that nothing was sent could pass just because it looked too early.
    settleNetwork();
    return requests(path).size();
  }
  static std::string field(const devserver::JournalEntry& entry, const char* name) {
    if (entry.channelFields && entry.channelFields->contains(name)) {
      const auto& value = (*entry.channelFields)[name];
      return value.is_string() ? value.get<std::string>() : value.dump();
    }
    return entry.field(name).value_or("<none>");
  }
  // Scrolls the welfare page so that `card` shows.
  void reveal(VLWelfareVC& page, const platform::View& card) {
    // The card's frame is used as a rectangle of the content view, so it must be given in that
    // view's coordinates. Callers reveal a card before tapping a button on it, because the button
    // may lie below the visible part.
    page.contentView()->scrollRectToVisible(card.frame(), false);
    advanceSeconds(0.1);
  }
  // The row's cell, scrolled into view.
  template <class Cell>
  std::shared_ptr<Cell> cellAt(platform::TableView& table, long row) {
    // Scrolling, layout and a short step of the clock come before the lookup, so the row has its
    // cell by then. The call moves the table: a cell fetched earlier may no longer be on screen,
    // so fetch the row to be tapped last. Null means no cell or one of another type.
    const auto path = platform::IndexPath::forRow(row, 0);
    table.scrollRectToVisible(table.rectForRowAtIndexPath(path), false);
    table.layoutIfNeeded();
    advanceSeconds(0.1);
    return std::dynamic_pointer_cast<Cell>(table.cellForRowAtIndexPath(path));
  }
  // An arrived request does not mean a handled reply. The network is settled and the clock moved a
  // little afterwards, so that callers can read rows, heights and toasts straight away.
  bool loaded(const std::string& path, std::size_t count) {
    if (!waitForRequests(path, count)) return false;
    settleNetwork();
    advanceSeconds(0.1);
    return true;
  }
};

// ---- Containers --------------------------------------------------------------

TEST_F(WelfareTabTest, SegmentsChoosePagesAndLoadEachPageOnceAtItsFirstShowing) {
  auto tab = openWelfare();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(loaded("Sdkdetail/fuli", 1));
  const auto metrics = UserCentreMetrics::current();
  auto window = tab->view()->window();
  ASSERT_NE(window, nullptr);
  // Both edges are compared in window coordinates, since the metrics are measured from the window
  // and not from the tab's own view: the pages must end exactly where the tab bar starts.
  EXPECT_EQ(tab->topView()->convertRect(tab->topView()->bounds(), window.get()).y(),
            metrics.segmentTop);
  EXPECT_EQ(tab->scrollView()->convertRect(tab->scrollView()->bounds(), window.get()).maxY(),
            window->bounds().height() - metrics.tabBarHeight);
  EXPECT_EQ(tab->topView()->frame().height(), 36);
  EXPECT_EQ(tab->scrollView()->contentSize().width, 4 * tab->view()->bounds().width());
  // The other three pages must not have asked for anything while only the first has been shown.
  for (const char* path : {"Sdkdetail/gameActivity", "Sdkdetail1/card", "Server/lists2"})
    EXPECT_EQ(settledCount(path), 0u) << path;

  struct Step {
    int tag;
    const char* path;
  };
  const Step steps[] = {
      {11, "Sdkdetail/gameActivity"}, {12, "Sdkdetail1/card"}, {13, "Server/lists2"}};
  for (const auto& step : steps) {
    tapSegment(*tab, step.tag);
    ASSERT_TRUE(loaded(step.path, 1)) << step.path;
    EXPECT_EQ(tab->nowBtn()->tag(), step.tag);
    // Tag 12, for example, is page 2 and has to leave the scroll view at twice its width.
    EXPECT_EQ(tab->scrollView()->contentOffset().x,
              (step.tag - 10) * tab->scrollView()->bounds().width());
    EXPECT_TRUE(tab->childViewControllers().at(step.tag - 10)->isViewLoaded());
  }
  // Tapping the chosen segment does nothing; showing a page again sends nothing.
  tapSegment(*tab, 13);
  EXPECT_EQ(tab->nowBtn()->tag(), 13);
  tapSegment(*tab, 11);
  tapSegment(*tab, 10);
  // After going 13, 13, 11, 10, each path still stands at the one request of its first showing.
  for (const auto& step : steps) EXPECT_EQ(settledCount(step.path), 1u) << step.path;
  EXPECT_EQ(requests("Sdkdetail/fuli").size(), 1u);
}

TEST_F(WelfareTabTest, ASwipeLoadsThePageReachedAndMovesTheChoice) {
  auto tab = openWelfare();
  ASSERT_NE(tab, nullptr);
  auto scroll = tab->scrollView();
  const double width = scroll->bounds().width();
  // The drag covers 0.7 of a page, yet the view has to come to rest at exactly one full width, on
  // tag 11. The page after it must stay unloaded.
  ASSERT_TRUE(driver().drag(*scroll, platform::Size(-width * 0.7, 0)).has_value());
  advanceSeconds(2);
  EXPECT_EQ(scroll->contentOffset().x, width);
  EXPECT_EQ(tab->nowBtn()->tag(), 11);
  EXPECT_TRUE(loaded("Sdkdetail/gameActivity", 1));
  EXPECT_EQ(settledCount("Sdkdetail1/card"), 0u);
}

TEST_F(WelfareTabTest, BackClosesTheCentreAndBringsTheButtonBackUnlessHidden) {
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    // Set before the centre opens, as the flag lives in a shared instance and decides whether the
    // floating button is back after closing.
    ShareVale::sharedInstance().isHideSuspend = hidden;
    auto tab = openWelfare();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(driver().tap(ViewQuery::accessibilityId("su_root_back").onlyVisible()).has_value());
    advanceSeconds(1);
    EXPECT_EQ(centre(), nullptr);
    EXPECT_EQ(KVDHelperBtn::shared()->isHidden(), hidden);
    // The shared instance outlives the centre, so the flag is put back for the next pass and for
    // later tests.
    ShareVale::sharedInstance().isHideSuspend = false;
  }
}

TEST_F(WelfareTabTest, StrategyContainerIsTwoSegmentsOf120AndMakesTheCommentsPageOnce) {
  auto tab = openStrategy();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(loaded("Sdkdetail/gonglue", 1));
  // Two segments of 120 make 240, centred in the view rather than spread over its width.
  EXPECT_EQ(tab->topView()->frame().width(), 240);
  EXPECT_EQ(tab->topView()->frame().midX(), tab->view()->bounds().width() / 2);
  EXPECT_EQ(tab->topView()->viewWithTag(11)->frame().width(), 120);
  EXPECT_EQ(tab->scrollView()->contentSize().width, 2 * tab->view()->bounds().width());
  const auto first = requests("Sdkdetail/gonglue").front();
  EXPECT_EQ(field(first, "pagecode"), "1");
  EXPECT_EQ(field(first, "type"), "ios");
  EXPECT_EQ(field(first, "username"), "demo_player");
  auto ping = child<VLPingVC>(*tab, 1);
  ASSERT_NE(ping, nullptr);
  EXPECT_FALSE(ping->isViewLoaded());
  tapSegment(*tab, 11);
  EXPECT_TRUE(ping->isViewLoaded());
  // The view is remembered before the page is left, so that the comparison after coming back shows
  // the same view and not a rebuilt one.
  auto pingView = ping->view();
  tapSegment(*tab, 10);
  tapSegment(*tab, 11);
  EXPECT_EQ(ping->view(), pingView);
  EXPECT_EQ(child<VLPingVC>(*tab, 1), ping);
  EXPECT_EQ(settledCount("Sdkdetail/gonglue"), 1u);
}

// ---- Welfare page ----------------------------------------------------------------

TEST_F(WelfareTabTest, VipTableFoldsByItsRowCount) {
  struct Case {
    const char* user;
    std::size_t rows;
    double height;
    bool buttonShown;
  };
  // Rows are 44 high: 1 row gives 44, 4 give 176 and 7 give 308. The folded height is 176, four
  // rows, so for wf_vip3 the button shows but both taps leave the height as it was; only
  // demo_player sees 308, 176, 308.
  const Case cases[] = {
      {"wf_vip0", 1, 44, false}, {"wf_vip3", 4, 176, true}, {"demo_player", 7, 308, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    ShareVale::sharedInstance().setUserName(std::string(c.user));
    auto tab = openWelfare();
    ASSERT_NE(tab, nullptr);
    auto page = child<VLWelfareVC>(*tab, 0);
    ASSERT_TRUE(loaded("Sdkdetail/fuli", 1));
    ASSERT_TRUE(waitUntil([&] { return page->dataSource().size() == c.rows; }));
    EXPECT_EQ(page->tableViewH, c.height);
    EXPECT_EQ(page->vipBtn()->isHidden(), !c.buttonShown);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), static_cast<long>(c.rows));
    if (!c.buttonShown) {
      EXPECT_EQ(page->tableViewBottom, 0);
    } else {
      // Selected stands for unfolded here: the table starts at its full height and the first tap
      // folds it.
      EXPECT_TRUE(page->vipBtn()->isSelected());
      reveal(*page, *page->vipView());
      ASSERT_TRUE(driver().tap(*page->vipBtn()).has_value());
      EXPECT_EQ(page->tableViewH, 176);
      // Folding changes the layout, so the card is scrolled into view again before the second tap.
      reveal(*page, *page->vipView());
      ASSERT_TRUE(driver().tap(*page->vipBtn()).has_value());
      EXPECT_EQ(page->tableViewH, c.height);
    }
    centre()->isShouldDismiss = true;
    centre()->dismissViewControllerAnimated(false);
    advanceSeconds(1);
    // Without clearing, the request of the previous user would already count towards the one
    // awaited in the next pass.
    journal().clear();
  }
}

TEST_F(WelfareTabTest, BoxTextIsTrimmedAndFoldsAfterThreeLines) {
  struct Case {
    const char* user;
    bool folds;
  };
  for (const auto& c : {Case{"wf_vip0", false}, Case{"demo_player", true}}) {
    SCOPED_TRACE(c.user);
    ShareVale::sharedInstance().setUserName(std::string(c.user));
    auto tab = openWelfare();
    ASSERT_NE(tab, nullptr);
    auto page = child<VLWelfareVC>(*tab, 0);
    ASSERT_TRUE(waitUntil([&] { return page->dataSource().size() > 0; }));
    const std::string text = page->fuliL()->text();
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text.front(), ' ');
    EXPECT_NE(text.front(), '\n');
    EXPECT_NE(text.back(), ' ');
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(page->fuliL()->w, page->view()->bounds().width() - 64);
    // A box that folds starts folded, the opposite of the VIP table. The first tap opens it to the
    // label's full height and the second brings it back; a short text has no button and shows in
    // full from the start.
    EXPECT_EQ(page->fuliBtn()->isHidden(), !c.folds);
    if (c.folds) {
      EXPECT_EQ(page->fuliH, page->fuliFoldedHeight());
      reveal(*page, *page->fuliView());
      ASSERT_TRUE(driver().tap(*page->fuliBtn()).has_value());
      EXPECT_EQ(page->fuliH, page->fuliL()->maxHeight);
      reveal(*page, *page->fuliView());
      ASSERT_TRUE(driver().tap(*page->fuliBtn()).has_value());
      EXPECT_EQ(page->fuliH, page->fuliFoldedHeight());
    } else {
      EXPECT_EQ(page->fuliH, page->fuliL()->maxHeight);
      EXPECT_EQ(page->fuliBottom, 16);
    }
    centre()->isShouldDismiss = true;
    centre()->dismissViewControllerAnimated(false);
    advanceSeconds(1);
  }
}

TEST_F(WelfareTabTest, RebateButtonShowsTheCustomerServiceTab) {
  auto tab = openWelfare();
  ASSERT_NE(tab, nullptr);
  auto page = child<VLWelfareVC>(*tab, 0);
  ASSERT_TRUE(loaded("Sdkdetail/fuli", 1));
  const auto sent = requests("Sdkdetail/fuli").front();
  EXPECT_EQ(field(sent, "username"), "demo_player");
  ASSERT_TRUE(driver().tap(*page->fanliBtn()).has_value());
  advanceSeconds(1);
  // Tabs count from 0: welfare is 1, strategy is 3, and the button must lead to 4.
  EXPECT_EQ(centre()->selectedIndex(), 4u);
}

TEST_F(WelfareTabTest, RefusalAndDropShowTheirToasts) {
  struct Case {
    const char* user;
    const char* toast;
  };
  for (const auto& c : {Case{"wf_refused", "本游戏暂无福利"}, Case{"wf_drop", "服务器错误"}}) {
    SCOPED_TRACE(c.user);
    ShareVale::sharedInstance().setUserName(std::string(c.user));
    auto tab = openWelfare();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(waitForText(c.toast));
    EXPECT_TRUE(child<VLWelfareVC>(*tab, 0)->dataSource().empty());
    // Toasts are removed so that the next pass can be satisfied only by its own.
    clearToasts();
    centre()->isShouldDismiss = true;
    centre()->dismissViewControllerAnimated(false);
    advanceSeconds(1);
  }
}

// ---- Activities --------------------------------------------------------------------

TEST_F(WelfareTabTest, ActivitiesShowTheEmptyViewUntilAPullBringsRows) {
  ShareVale::sharedInstance().setUserName(std::string("wf_empty"));
  auto tab = openWelfare();
  ASSERT_NE(tab, nullptr);
  tapSegment(*tab, 11);
  auto list = child<VLActivityVC>(*tab, 1);
  ASSERT_TRUE(loaded("Sdkdetail/gameActivity", 1));
  EXPECT_TRUE(waitForText(VLActivityVC::kEmptyText));
  ASSERT_NE(list->tableView()->refreshHeader(), nullptr);
  // Starting the header directly stands in for a pull. The same user gets no rows on the first
  // request and one on the second, and the refresh has to ask for page 1 again, not page 2.
  list->tableView()->refreshHeader()->beginRefreshing();
  ASSERT_TRUE(loaded("Sdkdetail/gameActivity", 2));
  EXPECT_EQ(list->list().count(), 1);
  // The empty view must be taken out of the view tree, not just covered by the rows.
  EXPECT_EQ(list->tempView()->superview(), nullptr);
  EXPECT_EQ(field(requests("Sdkdetail/gameActivity").back(), "pagecode"), "1");
}

TEST_F(WelfareTabTest, ActivityTagsTakeTheirColourAndATapPushesThePost) {
  auto tab = openWelfare();
  ASSERT_NE(tab, nullptr);
  tapSegment(*tab, 11);
  auto list = child<VLActivityVC>(*tab, 1);
  ASSERT_TRUE(loaded("Sdkdetail/gameActivity", 1));
  ASSERT_EQ(list->list().count(), 2);
  // Row 1 is looked at before row 0, because fetching a cell scrolls the table and row 0 has to be
  // on screen for the tap below.
  auto second = cellAt<VLActivityCell>(*list->tableView(), 1);
  ASSERT_NE(second, nullptr)
      << list->tableView()->frame().height() << " "
      << list->tableView()->rectForRowAtIndexPath(platform::IndexPath::forRow(1, 0)).y() << " "
      << list->tableView()->contentOffset().y;
  EXPECT_EQ(second->tagL()->backgroundColor(), platform::Color::clear());
  auto first = cellAt<VLActivityCell>(*list->tableView(), 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->tagL()->backgroundColor(), platform::Color::hex(0xFF5A5A));
  EXPECT_EQ(first->timeL()->text(), "发布时间：2026-12-01");

  ASSERT_TRUE(driver().tap(*first).has_value());
  advanceSeconds(1);
  // The post is pushed on the welfare tab's own navigation stack, so it is found as the top
  // controller of tab 1 and not as a screen over the centre.
  auto web = std::dynamic_pointer_cast<VLSuWebVC>(navOfTab(1)->topViewController());
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->name, "");
  EXPECT_EQ(web->url, "https://example.com/post/1");
  EXPECT_TRUE(web->isShowSuperVc);
}

// ---- Gift codes ----------------------------------------------------------------------

TEST_F(WelfareTabTest, GiftKindsSendTheirKindAndSizeTheTable) {
  auto tab = openWelfare();
  ASSERT_NE(tab, nullptr);
  tapSegment(*tab, 12);
  auto gifts = child<VLGiftVC>(*tab, 2);
  ASSERT_TRUE(loaded("Sdkdetail1/card", 1));
  struct Case {
    int tag;
    std::size_t requests;
    double height;
  };
  // Rows are 120 high, and the request count is the running total. Opening the page has already
  // loaded kind 0, so tapping 10 adds nothing; 12 sends the second request and gets no rows; 12
  // again adds nothing; 11 sends the third and gets one row.
  const Case cases[] = {{10, 1, 240}, {12, 2, 0}, {12, 2, 0}, {11, 3, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    ASSERT_TRUE(driver().tap(*gifts->btnsView()->viewWithTag(c.tag)).has_value());
    ASSERT_TRUE(loaded("Sdkdetail1/card", c.requests));
    EXPECT_EQ(requests("Sdkdetail1/card").size(), c.requests);
    // The kind sent is the tag less 10, so tag 12 sends "2". When a tap sends nothing, the last
    // request is still the one for the chosen kind, so the check holds there too.
    EXPECT_EQ(field(requests("Sdkdetail1/card").back(), "lx"), std::to_string(c.tag - 10));
    EXPECT_EQ(gifts->tableViewH, c.height);
    EXPECT_EQ(gifts->nowBtn()->tag(), c.tag);
  }
}

TEST_F(WelfareTabTest, ClaimingReloadsTheKindAndCopyingSaysSoAfterATenthOfASecond) {
  // Capturing starts before the page opens, so that the log lines of loading, claiming and copying
  // are all covered by the check for gift codes at the end.
  platform::log::CaptureForTesting capture;
  auto tab = openWelfare();
  ASSERT_NE(tab, nullptr);
  tapSegment(*tab, 12);
  auto gifts = child<VLGiftVC>(*tab, 2);
  ASSERT_TRUE(loaded("Sdkdetail1/card", 1));
  ASSERT_TRUE(driver().tap(*gifts->btnsView()->viewWithTag(11)).has_value());
  ASSERT_TRUE(loaded("Sdkdetail1/card", 2));
  auto cell = std::dynamic_pointer_cast<VLGiftCell>(
      gifts->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->btn()->currentTitle(), "领取");
  ASSERT_TRUE(driver().tap(*cell->btn()).has_value());
  ASSERT_TRUE(loaded("Card1/receive", 1));
  const auto claim = requests("Card1/receive").front();
  EXPECT_EQ(field(claim, "cardid"), "3");
  EXPECT_EQ(field(claim, "username"), "demo_player");
  EXPECT_TRUE(waitForText("领取成功"));
  // The third request is the reload after the claim; the first two came from opening the page and
  // from choosing kind 1.
  ASSERT_TRUE(loaded("Sdkdetail1/card", 3));
  // The cell is fetched again because the reload may have put another one in its place.
  cell = std::dynamic_pointer_cast<VLGiftCell>(
      gifts->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->btn()->currentTitle(), "复制");
  EXPECT_EQ(cell->showL()->text(), "礼包码：VIPCODE-55AA-31");
  clearToasts();

  // Emptied first, so that the code found afterwards can only come from this tap.
  platform::Pasteboard::generalPasteboard().setString("");
  ASSERT_TRUE(driver().tap(*cell->btn()).has_value());
  EXPECT_EQ(platform::Pasteboard::generalPasteboard().string(), "VIPCODE-55AA-31");
  EXPECT_FALSE(shows("复制成功"));
  // The text is copied at once but the toast waits a tenth of a second: still absent at 0.05 s,
  // shown at 0.05 + 0.06 = 0.11 s.
  advanceSeconds(0.05);
  EXPECT_FALSE(shows("复制成功"));
  advanceSeconds(0.06);
  EXPECT_TRUE(shows("复制成功"));
  for (const char* code : {"VIPCODE-55AA-31", "NEWBIE-7Q2X-K9"})
    EXPECT_FALSE(capture.contains(code)) << code;
}

TEST_F(WelfareTabTest, ARefusedClaimSaysWhyAndDoesNotReload) {
  auto tab = openWelfare();
  ASSERT_NE(tab, nullptr);
  tapSegment(*tab, 12);
  auto gifts = child<VLGiftVC>(*tab, 2);
  ASSERT_TRUE(loaded("Sdkdetail1/card", 1));
  // Layout is forced so that row 1 has its cell; unlike cellAt(), the lookup below does not lay
  // out the table itself.
  gifts->view()->layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<VLGiftCell>(
      gifts->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(1, 0)));
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(driver().tap(*cell->btn()).has_value());
  EXPECT_TRUE(waitForText("礼包已领完"));
  // A claim that succeeds loads the list a second time; a refused one must leave the count at the
  // first load.
  EXPECT_EQ(settledCount("Sdkdetail1/card"), 1u);
}

TEST_F(WelfareTabTest, AGiftReplyThatIsNoListKeepsTheRowsAndSaysWhy) {
  auto tab = openWelfare();
  ASSERT_NE(tab, nullptr);
  tapSegment(*tab, 12);
  auto gifts = child<VLGiftVC>(*tab, 2);
  ASSERT_TRUE(loaded("Sdkdetail1/card", 1));
  ASSERT_EQ(gifts->rows().size(), 2u);
  // The rule is limited to kind 2 and this user and is added after the first load, so the two rows
  // of kind 0 are in place before the odd reply arrives.
  scenario()
      .on("channel", "POST", "/sdkapicoupon2/Sdkdetail1/card")
      .when("lx", "2")
      .when("username", "demo_player")
      .replyJson({{"a", 0}, {"b", "礼包维护中"}});
  ASSERT_TRUE(driver().tap(*gifts->btnsView()->viewWithTag(12)).has_value());
  EXPECT_TRUE(waitForText("礼包维护中"));
  // The old rows stay although another kind was tapped, and the height still fits them: 2 × 120 =
  // 240.
  EXPECT_EQ(gifts->rows().size(), 2u);
  EXPECT_EQ(gifts->tableViewH, 240);
}

// ---- Servers ---------------------------------------------------------------------------

TEST_F(WelfareTabTest, ServersShowTheNoteOnlyForAutoAndTheirState) {
  struct Case {
    // A JSON value rather than a bool, to tell three cases apart: true, false and null, where null
    // means that the key is left out of the reply.
    platform::Json autoValue;
    bool note;
  };
  const Case cases[] = {{true, true}, {false, false}, {platform::Json(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.autoValue.dump());
    platform::Json reply = {
        {"now_page", 1},
        {"total_page", 1},
        {"lists",
         {{{"servername", "S1"}, {"day", "12-01"}, {"hour", "10:00"}, {"status", true}},
          {{"servername", "S2"}, {"day", "12-02"}, {"hour", "11:00"}, {"status", false}}}}};
    if (!c.autoValue.is_null()) reply["auto"] = c.autoValue;
    // The reply has to be in place before the segment is tapped, since the tap is what sends the
    // request.
    replyWith("Server/lists2", reply);
    auto tab = openWelfare();
    ASSERT_NE(tab, nullptr);
    tapSegment(*tab, 13);
    auto servers = child<VLServerVC>(*tab, 3);
    // Waiting for two rows shows that the reply was taken in, not only that the request went out.
    ASSERT_TRUE(waitUntil([&] { return servers->list().count() == 2; }));
    advanceSeconds(0.1);
    const auto head = servers->tableView()->tableHeaderView();
    EXPECT_EQ(head != nullptr, c.note);
    if (head) {
      EXPECT_EQ(head->frame().height(), 80);
    }
    auto closed = cellAt<VLServerCell>(*servers->tableView(), 1);
    auto open = cellAt<VLServerCell>(*servers->tableView(), 0);
    ASSERT_NE(open, nullptr);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(open->statusL()->text(), "已开服");
    EXPECT_EQ(open->statusL()->backgroundColor(), platform::Color::lightGray());
    EXPECT_EQ(closed->statusL()->text(), "未开服");
    EXPECT_EQ(closed->statusL()->backgroundColor(), platform::Color::hex(0x6137E7));
    EXPECT_EQ(closed->timeL()->text(), "12-02 11:00");
    centre()->isShouldDismiss = true;
    centre()->dismissViewControllerAnimated(false);
    advanceSeconds(1);
    scenario().clear();
    // The next pass must start from the replies of SetUp and not from the one set above, so the
    // same file is loaded again after clearing.
    ASSERT_TRUE(scenario()
                    .loadFile(devserver::demoScenarioFile().parent_path() / "ucwelf32.json")
                    .has_value());
  }
}

// ---- Strategy ------------------------------------------------------------------------------

TEST_F(WelfareTabTest, StrategyEmptyTextAndAPullSendsNothing) {
  ShareVale::sharedInstance().setUserName(std::string("wf_empty"));
  auto tab = openStrategy();
  ASSERT_NE(tab, nullptr);
  auto list = child<VLStrategyVC>(*tab, 0);
  ASSERT_TRUE(loaded("Sdkdetail/gonglue", 1));
  EXPECT_TRUE(waitForText(VLStrategyVC::kEmptyText));
  // Unlike the activities list, this one has no refresh header, so pulling it down by 120 must not
  // add a second request.
  EXPECT_EQ(list->tableView()->refreshHeader(), nullptr);
  list->tableView()->drag({0, 120});
  advanceSeconds(1);
  EXPECT_EQ(settledCount("Sdkdetail/gonglue"), 1u);
}

// ---- Paging over the three lists ------------------------------------------------------------

struct PagedList {
  const char* path;
  int tab;      // 1 welfare, 3 strategy
  int segment;  // segment tag
};

// Runs the same paging checks over three lists whose pages come from two unrelated classes.
// openList() hides the difference behind pageOf_ and table_, so it must succeed before footer(),
// askNextPage() or either field is used.
class PagingTest : public WelfareTabTest, public ::testing::WithParamInterface<PagedList> {
 protected:
  // Opens the list and answers its first page.
  platform::ScrollView* openList() {
    const auto& p = GetParam();
    std::shared_ptr<VLSuSegmentsVC> tab;
    if (p.tab == 1)
      tab = openWelfare();
    else
      tab = openStrategy();
    if (!tab) return nullptr;
    // Segment 10 is the one showing when a tab opens, so its list has loaded without a tap.
    if (p.segment != 10) tapSegment(*tab, p.segment);
    if (!loaded(p.path, 1)) return nullptr;
    auto page = tab->childViewControllers().at(p.segment - 10);
    // Activities and strategy share VLPostListVC, while servers have a class of their own. The
    // lambdas hold the page by shared pointer and so keep it alive. A page of neither type leaves
    // table_ null, which the tests catch by asserting on the result.
    if (auto list = std::dynamic_pointer_cast<VLPostListVC>(page)) {
      pageOf_ = [list] { return list->page; };
      table_ = list->tableView();
    } else if (auto servers = std::dynamic_pointer_cast<VLServerVC>(page)) {
      pageOf_ = [servers] { return servers->page; };
      table_ = servers->tableView();
    }
    return table_.get();
  }
  std::shared_ptr<platform::RefreshFooter> footer() { return table_->refreshFooter(); }
  void askNextPage() {
    ASSERT_NE(footer(), nullptr);
    // The footer is started directly, so no scrolling to the end of the list is needed.
    footer()->beginRefreshing();
    advanceSeconds(0.1);
  }

  std::function<int()> pageOf_;
  std::shared_ptr<platform::TableView> table_;
};

TEST_P(PagingTest, ADroppedPageIsAskedAgain) {
  const auto& p = GetParam();
  ASSERT_NE(openList(), nullptr);
  // Added once page 1 is in and limited to page 2, so the first load is untouched.
  scenario()
      .on("channel", "POST", std::string("/sdkapicoupon2/") + p.path)
      .when("pagecode", "2")
      .reply(devserver::Reply::drop());
  askNextPage();
  ASSERT_TRUE(loaded(p.path, 2));
  // The page has to be back at 1 after the drop; otherwise the next ask would send 3 and page 2
  // would be skipped.
  EXPECT_EQ(pageOf_(), 1);
  askNextPage();
  ASSERT_TRUE(loaded(p.path, 3));
  const auto sent = requests(p.path);
  EXPECT_EQ(field(sent[1], "pagecode"), "2");
  EXPECT_EQ(field(sent[2], "pagecode"), "2");
}

TEST_P(PagingTest, APageWithoutItsNumberPutsThePageBack) {
  const auto& p = GetParam();
  ASSERT_NE(openList(), nullptr);
  const auto rows = table_->numberOfRowsInSection(0);
  // The reply leaves out now_page and brings no rows. The list has to treat it like a failed page:
  // the number returns to 1 and the rows already shown stay.
  scenario()
      .on("channel", "POST", std::string("/sdkapicoupon2/") + p.path)
      .when("pagecode", "2")
      .replyJson({{"total_page", 2}, {"lists", platform::Json::array()}});
  askNextPage();
  ASSERT_TRUE(loaded(p.path, 2));
  EXPECT_EQ(pageOf_(), 1);
  EXPECT_EQ(table_->numberOfRowsInSection(0), rows);
}

TEST_P(PagingTest, TheLastPageSaysAllIsLoaded) {
  const auto& p = GetParam();
  ASSERT_NE(openList(), nullptr);
  askNextPage();
  ASSERT_TRUE(loaded(p.path, 2));
  EXPECT_EQ(pageOf_(), 2);
  EXPECT_EQ(footer()->state(), platform::RefreshState::NoMoreData);
  EXPECT_EQ(field(requests(p.path).back(), "pagecode"), "2");
}

TEST_P(PagingTest, OneOfOneSaysAllIsLoadedAtOnce) {
  const auto& p = GetParam();
  // Set before opening, because opening already fetches the first page. One empty object is enough
  // to make the list count as having a row.
  replyWith(p.path, platform::Json{{"now_page", 1},
                                   {"total_page", 1},
                                   {"lists", platform::Json::array({platform::Json::object()})}});
  ASSERT_NE(openList(), nullptr);
  ASSERT_NE(footer(), nullptr);
  EXPECT_EQ(footer()->state(), platform::RefreshState::NoMoreData);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PagingTest,
    ::testing::Values(PagedList{"Sdkdetail/gameActivity", 1, 11}, PagedList{"Server/lists2", 1, 13},
                      PagedList{"Sdkdetail/gonglue", 3, 10}),
    [](const auto& info) {
      // Test names may not hold a slash, so only the part after it is kept: "Server/lists2"
      // becomes "lists2".
      return std::string(info.param.path).substr(std::string(info.param.path).find('/') + 1);
    });

// ---- Pictures ----------------------------------------------------------------------------------

struct WelfareScreen {
  const char* name;
  platform::testing::ScreenSetup screen;
};

class WelfarePicturesTest : public WelfareTabTest,
                            public ::testing::WithParamInterface<WelfareScreen> {
 protected:
  // googletest sets the parameter before it builds the fixture, so GetParam() can be read here, in
  // time for the screen to reach the base's constructor.
  WelfarePicturesTest() : WelfareTabTest(GetParam().screen) {}
  // The centre drawn and the texts on screen.
  void picture(const std::string& what, std::initializer_list<std::string> texts) {
    advanceSeconds(0.5);
    ASSERT_NE(centre(), nullptr);
    // The name joins subject and screen, for example usercentre-gifts-portrait, so the two screens
    // do not overwrite each other's pictures.
    snapshot(std::string("usercentre-") + what + "-" + GetParam().name, *centre()->view(), texts);
  }
  void close() {
    centre()->isShouldDismiss = true;
    centre()->dismissViewControllerAnimated(false);
    advanceSeconds(1);
  }
};

TEST_P(WelfarePicturesTest, WelfareAndStrategyTabs) {
  auto tab = openWelfare();
  ASSERT_NE(tab, nullptr);
  auto page = child<VLWelfareVC>(*tab, 0);
  ASSERT_TRUE(loaded("Sdkdetail/fuli", 1));
  picture("welfare-unfolded", {"返利福利", "VIP6"});
  reveal(*page, *page->vipView());
  ASSERT_TRUE(driver().tap(*page->vipBtn()).has_value());
  // Reaching the button scrolled the page down; it goes back to the top so that the picture shows
  // the page from its start.
  page->contentView()->setContentOffset(platform::Point(0, 0));
  picture("welfare-folded", {"VIP福利", "VIP1"});
  tapSegment(*tab, 11);
  ASSERT_TRUE(loaded("Sdkdetail/gameActivity", 1));
  picture("activities", {"活动"});
  tapSegment(*tab, 12);
  ASSERT_TRUE(loaded("Sdkdetail1/card", 1));
  picture("gifts", {"礼包"});
  tapSegment(*tab, 13);
  ASSERT_TRUE(loaded("Server/lists2", 1));
  picture("servers", {"开服"});
  // Activities were loaded above and are not asked for again, so there is no request to wait for.
  tapSegment(*tab, 11);
  auto list = child<VLActivityVC>(*tab, 1);
  auto cell = cellAt<VLActivityCell>(*list->tableView(), 0);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(driver().tap(*cell).has_value());
  advanceSeconds(1);
  picture("post-page", {});
  close();

  auto strategy = openStrategy();
  ASSERT_NE(strategy, nullptr);
  ASSERT_TRUE(loaded("Sdkdetail/gonglue", 1));
  picture("strategy", {"职业搭配与阵容推荐"});
  close();

  ShareVale::sharedInstance().setUserName(std::string("wf_empty"));
  strategy = openStrategy();
  ASSERT_NE(strategy, nullptr);
  // The count is 2 because demo_player's opening above made the first request; the activities
  // further down reach 2 the same way.
  ASSERT_TRUE(loaded("Sdkdetail/gonglue", 2));
  picture("strategy-empty", {"此游戏暂无攻略，敬请期待哦~"});
  close();
  tab = openWelfare();
  ASSERT_NE(tab, nullptr);
  tapSegment(*tab, 11);
  ASSERT_TRUE(loaded("Sdkdetail/gameActivity", 2));
  picture("activities-empty", {"活动"});
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WelfarePicturesTest,
    ::testing::Values(
        WelfareScreen{"portrait", platform::testing::ScreenSetup::portrait({375, 667})},
        WelfareScreen{"landscape", platform::testing::ScreenSetup::landscape({667, 375})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace channel::testing
