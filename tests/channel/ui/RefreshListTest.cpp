// The paged list base through the UI driver: its table defaults, installing
// the header and footer, and the finishing rule as a table of pages, plus
// finishing from another queue on a later main-queue turn.
#include "ChannelUITestSupport.h"
#include "channel/ui/VLRefreshViewController.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Queue.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

namespace channel {
namespace {

using platform::RefreshState;
using platform::testing::ViewQuery;

// Exercises the paged list base with a subclass that has a settable row count and counts the loads
// asked of it. The tests install or remove the header and footer, set page and totalPage as a
// finished load would, and call tableViewDidFinishTriggerHeader. That finish takes effect on a
// later main-queue turn, so a test has to settle the driver before it looks at the resulting
// footer state. Whether page is below totalPage then decides if the footer goes idle or says that
// everything is loaded.
class CountingList : public VLRefreshViewController {
 public:
  long numberOfRowsInSection(platform::TableView&, long) override { return rows; }
  void tableViewDidTriggerHeaderRefresh() override { ++headerLoads; }
  void tableViewDidTriggerFooterRefresh() override { ++footerLoads; }

  long rows = 0;
  int headerLoads = 0;
  int footerLoads = 0;
};

class RefreshListTest : public testsupport::ChannelUITest {
 protected:
  // The list is declared at the end of the class, but its initializer has run before this body
  // starts, so it can be used here.
  RefreshListTest() {
    list->view()->setFrame(rootView()->bounds());
    show(list->view());
  }
  // The table learns of a new row count through reloadData, so the count has to be stored first.
  void fillRows(int count) {
    list->rows = count;
    list->tableView()->reloadData();
  }
  void settle() { driver().settle(); }
  const std::shared_ptr<platform::RefreshFooter>& footer() {
    return list->tableView()->refreshFooter();
  }

  std::shared_ptr<CountingList> list = std::make_shared<CountingList>();
};

TEST_F(RefreshListTest, LoadsWithPageZeroAPlainTableAndNothingInstalled) {
  EXPECT_EQ(list->page, 0);
  EXPECT_FALSE(list->showRefreshHeader());
  EXPECT_FALSE(list->showRefreshFooter());
  EXPECT_EQ(list->tableView()->refreshHeader(), nullptr);
  EXPECT_EQ(list->tableView()->refreshFooter(), nullptr);
  EXPECT_EQ(list->tableView()->superview(), list->view().get());
  EXPECT_EQ(list->tableView()->tableFooterView(), list->defaultFooterView());
  EXPECT_EQ(list->view()->backgroundColor(), platform::Color::white());
  EXPECT_EQ(platform::navigationItem(*list).titleView(), list->navTitleL());
  EXPECT_EQ(list->navTitleL()->font(),
            platform::Font::systemFont(18, platform::FontWeight::Medium));
  // Without the header, the automatic trigger loads nothing.
  list->autoTriggerHeaderRefresh();
  EXPECT_EQ(list->headerLoads, 0);
  list->setShowRefreshHeader(true);
  list->autoTriggerHeaderRefresh();
  EXPECT_EQ(list->headerLoads, 1);
}

// Uses a bare harness because the fixture's constructor already asks for the view, and the point
// here is reading the table first: doing so must not leave a second table behind once the view is
// loaded.
TEST(RefreshListLoadingTest, TableReadBeforeTheViewIsTheOneShown) {
  platform::testing::UIHarness ui;
  auto list = std::make_shared<CountingList>();
  const auto table = list->tableView();
  EXPECT_EQ(table->superview(), list->view().get());
  EXPECT_EQ(list->tableView(), table);
}

TEST_F(RefreshListTest, SwitchingOnTwiceInstallsOneAndOffRemoves) {
  list->setShowRefreshFooter(true);
  // A copy, not a reference: it keeps the first footer alive, so a replacement could not sit at
  // the same address and pass the comparison below.
  const auto first = footer();
  ASSERT_NE(first, nullptr);
  list->setShowRefreshFooter(true);
  EXPECT_EQ(footer(), first);
  EXPECT_EQ(driver().findAll(ViewQuery::accessibilityId("refresh_footer")).size(), 1u);
  EXPECT_EQ(first->titleForState(RefreshState::NoMoreData), "已全部加载完毕");

  list->setShowRefreshHeader(true);
  const auto header = list->tableView()->refreshHeader();
  list->setShowRefreshHeader(true);
  EXPECT_EQ(list->tableView()->refreshHeader(), header);
  EXPECT_EQ(header->accessibilityIdentifier(), "refresh_header");
  EXPECT_TRUE(header->stateLabel()->isHidden());

  list->setShowRefreshFooter(false);
  list->setShowRefreshHeader(false);
  EXPECT_EQ(footer(), nullptr);
  EXPECT_EQ(list->tableView()->refreshHeader(), nullptr);
}

// After a footer load, page below totalPage gives Idle and otherwise NoMoreData. After a header
// load, more pages reset the footer to Idle, and page 1 of 1 gives NoMoreData. The signed row has
// page 1 and totalPage -1: 1 < -1 is false, so nothing is left to load, while an unsigned
// comparison would see a huge page count and answer Idle.
TEST_F(RefreshListTest, FinishingRuleTable) {
  const struct {
    const char* what;
    bool footerInstalled;
    bool footerStartsWithoutMore;
    bool isHeader;
    int page;
    int totalPage;
    RefreshState footerAfter;
  } cases[] = {
      {"first page of one: no more data", true, false, true, 1, 1, RefreshState::NoMoreData},
      {"first page of two: footer idle", true, false, true, 1, 2, RefreshState::Idle},
      {"header finding more pages resets no-more-data", true, true, true, 1, 3, RefreshState::Idle},
      {"header without more pages keeps no-more-data", true, true, true, 2, 2,
       RefreshState::NoMoreData},
      {"footer reaching the last page", true, false, false, 2, 2, RefreshState::NoMoreData},
      {"footer below the last page ends refreshing", true, false, false, 2, 3, RefreshState::Idle},
      {"pages compared as signed numbers", true, false, false, 1, -1, RefreshState::NoMoreData},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Switching off removes the footer, so switching on again starts the row with a new one, free
    // of the state the previous row ended in.
    list->setShowRefreshFooter(false);
    list->setShowRefreshFooter(c.footerInstalled);
    fillRows(30);
    if (c.footerStartsWithoutMore) footer()->endRefreshingWithNoMoreData();
    // Just the footer rows begin a load. That is why the check straight after the finish expects
    // isRefreshing to equal !isHeader: the finish is still waiting for its turn.
    if (!c.isHeader) footer()->beginRefreshing();
    settle();
    list->page = c.page;
    list->totalPage = c.totalPage;
    list->tableViewDidFinishTriggerHeader(c.isHeader, true);
    // Never at once: on a later turn of the main queue.
    EXPECT_EQ(footer()->isRefreshing(), !c.isHeader);
    settle();
    EXPECT_EQ(footer()->state(), c.footerAfter);
    EXPECT_FALSE(list->isFooterRefreshing());
  }
}

TEST_F(RefreshListTest, FirstPageOfOneShowsAllLoadedAndDoesNotLoadAgain) {
  list->setShowRefreshHeader(true);
  list->autoTriggerHeaderRefresh();
  fillRows(3);
  list->page = 1;
  list->totalPage = 1;
  // The footer comes in after the header's load but before the finish, which is soon enough,
  // because the finish is what puts it into NoMoreData.
  list->setShowRefreshFooter(true);
  list->tableViewDidFinishTriggerHeader(true, true);
  settle();
  ASSERT_NE(driver().find(ViewQuery::text("已全部加载完毕")), nullptr);
  // The drag and the second after it give the footer its chance to trigger. In NoMoreData it must
  // not ask for another page, so footerLoads stays at 0.
  list->tableView()->drag({0, -40});
  advanceSeconds(1);
  EXPECT_EQ(list->footerLoads, 0);
  EXPECT_EQ(footer()->state(), RefreshState::NoMoreData);
}

TEST_F(RefreshListTest, HeaderFinishWithoutFooterTouchesOnlyTheHeader) {
  list->setShowRefreshHeader(true);
  auto header = list->tableView()->refreshHeader();
  header->beginRefreshing();
  settle();
  EXPECT_TRUE(list->isHeaderRefreshing());
  list->tableViewDidFinishTriggerHeader(true, false);
  settle();
  EXPECT_FALSE(list->isHeaderRefreshing());
  // Finishing with no footer installed must not bring one in as a side effect.
  EXPECT_EQ(footer(), nullptr);
  EXPECT_FALSE(list->showRefreshFooter());
}

TEST_F(RefreshListTest, FinishingFromAnotherQueueReadsThePagesOnTheMainTurn) {
  list->setShowRefreshFooter(true);
  fillRows(30);
  footer()->beginRefreshing();
  settle();
  list->page = 1;
  list->totalPage = 1;
  // sync returns once the block has run, so the finish has been called but its main-queue turn has
  // not come; the footer is still refreshing.
  platform::globalQueue()->sync([&] { list->tableViewDidFinishTriggerHeader(false, true); });
  EXPECT_TRUE(footer()->isRefreshing());
  // Changed before the main queue runs the finish: the new values count.
  list->totalPage = 5;
  settle();
  EXPECT_EQ(footer()->state(), RefreshState::Idle);

  // A list gone before its turn is left alone.
  list->tableViewDidFinishTriggerHeader(false, true);
  auto weak = std::weak_ptr<CountingList>(list);
  list->view()->removeFromSuperview();
  // Drops the fixture's owning pointer while a finish is still queued. The turn then runs without
  // a list, and the expired weak pointer shows that nothing kept it alive.
  list.reset();
  settle();
  EXPECT_TRUE(weak.expired());
}

class RefreshListPictureTest : public testsupport::ChannelUITest,
                               public ::testing::WithParamInterface<testsupport::ChannelScreen> {
 protected:
  // The screen has to be known while the base is being built. GetParam can be used this early
  // because gtest sets the parameter before it constructs the fixture.
  RefreshListPictureTest() : ChannelUITest(GetParam().setup) {}
};

TEST_P(RefreshListPictureTest, ListWithEverythingLoaded) {
  testsupport::BuiltBundle bundle;
  auto list = std::make_shared<CountingList>();
  list->view()->setFrame(rootView()->bounds());
  show(list->view());
  list->rows = 2;
  list->setShowRefreshFooter(true);
  // Page 1 of 1 is the case that ends in NoMoreData, which puts the all-loaded title into the
  // picture.
  list->page = 1;
  list->totalPage = 1;
  list->tableViewDidFinishTriggerHeader(true, true);
  driver().settle();
  ASSERT_NE(driver().find(ViewQuery::text("已全部加载完毕")), nullptr);
  testsupport::writeChannelSnapshot(driver(), std::string("list-all-loaded-") + GetParam().name,
                                    *list->view(), {"已全部加载完毕"});
}

INSTANTIATE_TEST_SUITE_P(Screens, RefreshListPictureTest,
                         ::testing::ValuesIn(testsupport::kChannelScreens),
                         testsupport::channelScreenName);

}  // namespace
}  // namespace channel
