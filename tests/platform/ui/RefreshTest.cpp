// Pull-to-refresh: the footer's states, texts and automatic loading, and
// the header's pull, release, refresh and return.
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/testing/UITest.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;
using namespace std::chrono_literals;
using platform::testing::UITest;
using platform::testing::ViewQuery;

namespace {

// One source serves both the table and the grid, and gives the same count for any section. After
// changing `count`, a test must reload the view for the new rows to be laid out.
class RefreshRows : public TableViewDataSource, public CollectionViewDataSource {
 public:
  long count = 10;
  long numberOfRowsInSection(TableView&, long) override { return count; }
  long numberOfItemsInSection(CollectionView&, long) override { return count; }
};

// Holds a table 200 high with ten rows of 44, so 440 of content. With the 44 footer the end is at
// 484, which makes 284 the offset that shows the footer whole. The two counters tell how often
// each block ran.
class RefreshTest : public UITest {
 protected:
  RefreshTest() {
    table->setDataSource(rows);
    show(table);
  }
  // The footer as the paged lists install it.
  std::shared_ptr<RefreshFooter> installFooter() {
    auto footer = RefreshFooter::footerWithRefreshingBlock([this] { ++loads; });
    footer->setTitle("已全部加载完毕", RefreshState::NoMoreData);
    footer->setAccessibilityIdentifier("refresh_footer");
    table->setRefreshFooter(footer);
    driver().settle();
    return footer;
  }
  std::shared_ptr<RefreshHeader> installHeader() {
    auto header = RefreshHeader::headerWithRefreshingBlock([this] { ++refreshes; });
    // The label's text goes on following the state while it is hidden, and the pull test reads it.
    header->stateLabel()->setHidden(true);
    header->setAccessibilityIdentifier("refresh_header");
    table->setRefreshHeader(header);
    driver().settle();
    return header;
  }
  void settle() { driver().settle(); }

  std::shared_ptr<TableView> table = std::make_shared<TableView>(Rect{0, 0, 320, 200});
  std::shared_ptr<RefreshRows> rows = std::make_shared<RefreshRows>();
  int loads = 0;
  int refreshes = 0;
};

}  // namespace

TEST_F(RefreshTest, FooterStatesAndTheirTexts) {
  auto footer = installFooter();
  EXPECT_EQ(table->contentInset().bottom, RefreshFooter::kHeight);
  EXPECT_EQ(footer->frame(), (Rect{0, 440, 320, 44}));
  EXPECT_EQ(driver().find(ViewQuery::accessibilityId("refresh_footer")), footer);

  struct Step {
    const char* name;
    std::function<void()> act;
    RefreshState state;
    const char* text;
    // The running total after the step, not the loads of that step alone.
    int loads;
  };
  // The steps build on one another, so their order matters. Ending a refresh does not leave the
  // no-more-data state; only the reset does. Beginning twice runs the block once.
  const Step steps[] = {
      {"installed", [] {}, RefreshState::Idle, "点击或上拉加载更多", 0},
      {"no more data", [&] { footer->endRefreshingWithNoMoreData(); }, RefreshState::NoMoreData,
       "已全部加载完毕", 0},
      {"ending a refresh keeps no more data", [&] { footer->endRefreshing(); },
       RefreshState::NoMoreData, "已全部加载完毕", 0},
      {"reset", [&] { footer->resetNoMoreData(); }, RefreshState::Idle, "点击或上拉加载更多", 0},
      {"begin", [&] { footer->beginRefreshing(); }, RefreshState::Refreshing,
       "正在加载更多的数据...", 1},
      {"begin again while refreshing", [&] { footer->beginRefreshing(); }, RefreshState::Refreshing,
       "正在加载更多的数据...", 1},
      {"end", [&] { footer->endRefreshing(); }, RefreshState::Idle, "点击或上拉加载更多", 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    settle();
    EXPECT_EQ(footer->state(), step.state);
    EXPECT_EQ(footer->stateLabel()->text(), step.text);
    EXPECT_EQ(loads, step.loads);
  }

  footer->endRefreshingWithNoMoreData();
  settle();
  EXPECT_TRUE(driver().find(ViewQuery::text("已全部加载完毕")));

  // Installing it again changes nothing; removing gives the room back.
  table->setRefreshFooter(footer);
  // The bottom inset still holds one footer's height: the second install must not add it again.
  EXPECT_EQ(table->contentInset().bottom, RefreshFooter::kHeight);
  table->setRefreshFooter(nullptr);
  EXPECT_EQ(table->contentInset().bottom, 0);
  EXPECT_EQ(footer->superview(), nullptr);
}

TEST_F(RefreshTest, FooterLoadsWhenTheListReachesItsEnd) {
  auto footer = installFooter();
  // The table shows 200 to 400 here, and the footer starts at 440.
  table->setContentOffset({0, 200});
  EXPECT_EQ(footer->state(), RefreshState::Idle);
  table->setContentOffset({0, 284});  // the footer fully in view
  EXPECT_EQ(footer->state(), RefreshState::Refreshing);
  EXPECT_EQ(loads, 0);  // the block runs on the next turn
  settle();
  EXPECT_EQ(loads, 1);
  // Leaving the end and coming back while the refresh still runs must not start another load.
  table->setContentOffset({0, 280});
  table->setContentOffset({0, 284});
  settle();
  EXPECT_EQ(loads, 1);

  // The next page arrives: the footer moves below it.
  rows->count = 20;
  table->reloadData();
  footer->endRefreshing();
  settle();
  // Twenty rows of 44 make 880. Offset 600 then shows only up to 800, so the footer stays idle.
  EXPECT_EQ(footer->frame().y(), 880);
  table->setContentOffset({0, 600});
  EXPECT_EQ(footer->state(), RefreshState::Idle);

  // With no more data nothing loads.
  footer->endRefreshingWithNoMoreData();
  table->setContentOffset({0, 724});
  settle();
  EXPECT_EQ(loads, 1);

  // A finger scrolling to the end loads too.
  footer->resetNoMoreData();
  table->setContentOffset({0, 0});
  settle();
  driver().drag(*table, {0, -900});
  advance(3s);
  EXPECT_EQ(loads, 2);
}

// Two rows and the footer take 132 of the table's 200, so the footer is in view from the start.
// Being visible is therefore not enough to load here; the end of an upward drag is what starts it.
TEST_F(RefreshTest, FooterOfAShortListLoadsWhenADragUpEnds) {
  rows->count = 2;
  table->reloadData();
  auto footer = installFooter();
  table->drag({0, 30});  // pulling down loads nothing
  advance(1s);
  EXPECT_EQ(loads, 0);
  table->drag({0, -30});
  advance(1s);
  EXPECT_EQ(footer->state(), RefreshState::Refreshing);
  EXPECT_EQ(loads, 1);

  // A hidden footer gives its room back and loads nothing.
  footer->endRefreshing();
  // The refresh is ended first, so that the next drag is held back by the hiding and not by a load
  // still running.
  footer->setHidden(true);
  EXPECT_EQ(table->contentInset().bottom, 0);
  table->drag({0, -30});
  advance(1s);
  EXPECT_EQ(loads, 1);
  footer->setHidden(false);
  EXPECT_EQ(table->contentInset().bottom, RefreshFooter::kHeight);
}

TEST_F(RefreshTest, TappingTheFooterTextLoads) {
  auto footer = installFooter();
  table->setContentOffset({0, 284});
  settle();
  footer->endRefreshing();
  // Reaching the end loaded once, and ending that refresh while still at the end starts no second
  // load. The next count can thus come only from the tap.
  ASSERT_EQ(loads, 1);
  ASSERT_TRUE(driver().tap(*footer->stateLabel())->reachedTarget);
  EXPECT_EQ(loads, 2);
}

TEST_F(RefreshTest, HeaderRefreshesWhenReleasedPastItsHeight) {
  auto header = installHeader();
  // The header sits just above the content, its bottom edge at 0, so it is out of sight until the
  // table is pulled down.
  EXPECT_EQ(header->frame(), (Rect{0, -54, 320, 54}));
  EXPECT_EQ(header->lastUpdatedTimeLabel()->text(), "最后更新：无记录");

  table->beginDragging();
  struct Pull {
    double finger;  // the content follows at half the finger's distance past the edge
    RefreshState state;
  };
  // The header's height of 54 is the threshold, which takes 108 of finger. The four pulls move the
  // content 40, 75, 45 and 60, so the state must go back to idle when the finger retreats and not
  // stay at pulling.
  const Pull pulls[] = {
      {80, RefreshState::Idle},
      {150, RefreshState::Pulling},
      {90, RefreshState::Idle},
      {120, RefreshState::Pulling},
  };
  for (const auto& pull : pulls) {
    table->dragTo({0, pull.finger});
    EXPECT_EQ(header->state(), pull.state) << "finger at " << pull.finger;
    EXPECT_EQ(header->stateLabel()->text(), header->titleForState(pull.state));
  }
  // The last pull is 60 of 54, about 1.11: the fraction is not capped at 1.
  EXPECT_DOUBLE_EQ(header->pullingPercent(), 60.0 / 54);
  table->endDragging({});
  advance(20ms);
  EXPECT_EQ(header->state(), RefreshState::Refreshing);
  // The top inset grows by the header's height for the length of the refresh, which makes -54 a
  // resting offset; without it the table would settle back to 0 and hide the header.
  EXPECT_EQ(table->contentInset().top, RefreshHeader::kHeight);
  advance(500ms);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(table->contentOffset().y, -54);  // the header stays in view

  header->endRefreshing();
  EXPECT_EQ(header->state(), RefreshState::Idle);
  // State and inset change at once, while the offset needs time to travel back to 0.
  EXPECT_EQ(table->contentInset().top, 0);
  advance(500ms);
  EXPECT_EQ(table->contentOffset().y, 0);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the time after it open.
  EXPECT_EQ(header->lastUpdatedTimeLabel()->text().rfind("最后更新：今天 ", 0), 0u);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(RefreshTest, AShortPullDoesNotRefresh) {
  auto header = installHeader();
  // At half the finger's distance this moves the content 40, short of the header's 54.
  table->drag({0, 80});
  advance(1s);
  EXPECT_EQ(header->state(), RefreshState::Idle);
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(table->contentOffset().y, 0);
}

TEST_F(RefreshTest, AFingerPullingTheListDownRefreshes) {
  auto header = installHeader();
  // A real touch through the driver, with a wide margin over the 108 of finger that the threshold
  // takes.
  driver().drag(*table, {0, 160});
  advance(1s);
  EXPECT_EQ(header->state(), RefreshState::Refreshing);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(table->contentOffset().y, -54);
}

TEST_F(RefreshTest, HeaderRefreshStartedByCodeAndRemovedWhileRefreshing) {
  auto header = installHeader();
  header->beginRefreshing();
  EXPECT_TRUE(header->isRefreshing());
  advance(500ms);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(table->contentOffset().y, -54);
  table->setRefreshHeader(nullptr);
  // Removing the header in the middle of a refresh must also take back the inset that the refresh
  // added.
  EXPECT_EQ(table->contentInset().top, 0);

  // A block that ended the refresh before its turn does not run.
  table->setRefreshHeader(header);
  header->beginRefreshing();
  header->endRefreshing();
  advance(500ms);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(RefreshTest, CollectionViewsCarryAFooterToo) {
  auto layout = std::make_shared<CollectionViewFlowLayout>();
  layout->setItemSize({100, 100});
  layout->setMinimumLineSpacing(0);
  // Two items of 100 fill the 200 width exactly. Any spacing between them would leave one to a row
  // and double the content's height.
  layout->setMinimumInteritemSpacing(0);
  auto grid = std::make_shared<CollectionView>(Rect{0, 0, 200, 200}, layout);
  grid->setDataSource(rows);  // ten items: five rows of two
  show(grid);
  grid->setRefreshFooter(RefreshFooter::footerWithRefreshingBlock([this] { ++loads; }));
  settle();
  EXPECT_EQ(grid->refreshFooter()->frame(), (Rect{0, 500, 200, 44}));
  // Five rows make 500, the footer ends at 544, and 344 + 200 reaches just that.
  grid->setContentOffset({0, 344});
  settle();
  EXPECT_EQ(loads, 1);
}
