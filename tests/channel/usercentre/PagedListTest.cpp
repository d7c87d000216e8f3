#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "channel/ui/VLRefreshViewController.h"
#include "channel/usercentre/shared/PagedList.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/values/Json.h"
#include "tests/channel/facade/ChannelWorld.h"

namespace channel {
namespace {

using platform::Json;

// Where a list's replies were read and applied.
struct Threads {
  std::atomic<int> rowsReadOnMain{0};
  std::atomic<int> rowsReadOffMain{0};
  int appliedOnMain = 0;
  int appliedOffMain = 0;
};

class PagedListTest : public testing::ChannelWorldTest {
 protected:
  void SetUp() override {
    ChannelWorldTest::SetUp();
    host_ = std::make_shared<VLRefreshViewController>();
    host_->view();
    replyWith(
        "test/pages",
        Json{{"lists", Json::array({{{"n", 1}}, {{"n", 2}}})}, {"now_page", 1}, {"total_page", 2}});
    list_ = std::make_unique<PagedList<std::int64_t>>(
        *host_,
        PagedListCore::Setup{.path = [] { return std::string("test/pages"); },
                             .body =
                                 [](std::int64_t pagecode) {
                                   return Json{{"pagecode", pagecode}};
                                 }},
        [threads = &threads_](const Json& row) {
          ++(platform::isMainThread() ? threads->rowsReadOnMain : threads->rowsReadOffMain);
          return row.value("n", std::int64_t(0));
        });
    list_->setOnRows([this](bool) {
      ++(platform::isMainThread() ? threads_.appliedOnMain : threads_.appliedOffMain);
    });
  }
  void TearDown() override {
    list_.reset();
    host_.reset();
    ChannelWorldTest::TearDown();
  }

  Threads threads_;
  std::shared_ptr<VLRefreshViewController> host_;
  std::unique_ptr<PagedList<std::int64_t>> list_;
};

// The rows are read on the session queue; the page is applied on the main
// queue, where the pager keeps its state.
TEST_F(PagedListTest, RowsAreReadOffTheMainQueueAndAppliedOnIt) {
  list_->loadFirstPage();
  ASSERT_TRUE(waitUntil([&] { return list_->count() == 2; }));
  EXPECT_EQ(threads_.rowsReadOnMain, 0);
  EXPECT_EQ(threads_.rowsReadOffMain, 2);
  EXPECT_EQ(threads_.appliedOnMain, 1);
  EXPECT_EQ(threads_.appliedOffMain, 0);
  EXPECT_EQ(*list_->row(1), 2);
  EXPECT_EQ(list_->pager().totalPage, 2);
  EXPECT_EQ(host_->totalPage, 2);
}

// A page whose host is gone is read but never applied.
TEST_F(PagedListTest, APageIsDroppedOnceItsHostIsGone) {
  list_->loadFirstPage();
  host_.reset();
  ASSERT_TRUE(waitForRequests("test/pages", 1));
  settleNetwork();
  EXPECT_EQ(threads_.appliedOnMain + threads_.appliedOffMain, 0);
  EXPECT_EQ(list_->count(), 0);
}

bool showsText(const platform::View& view, const std::string& text) {
  if (const auto* label = dynamic_cast<const platform::Label*>(&view);
      label && label->text() == text)
    return true;
  for (const auto& sub : view.subviews())
    if (showsText(*sub, text)) return true;
  return false;
}

// A refused first page toasts the server's text and changes nothing else:
// no finishing call, so a footer left idle is not turned to its no-more-data
// state by counters the refusal never set. Only a pull of the pull-down
// header is ended, so its spinner stops.
TEST_F(PagedListTest, ARefusedFirstPageOnlyToastsAndEndsAPull) {
  replyWith("test/refused", Json{{"a", 0}, {"b", "列表维护中"}});
  const struct {
    const char* name;
    bool pulled;
  } rows[] = {{"loaded when set up", false}, {"pulled down", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto host = std::make_shared<VLRefreshViewController>();
    host->view();
    PagedList<std::int64_t> list(
        *host,
        PagedListCore::Setup{.checksStatus = true,
                             .path = [] { return std::string("test/refused"); },
                             .body =
                                 [](std::int64_t pagecode) {
                                   return Json{{"pagecode", pagecode}};
                                 }},
        [](const Json&) { return std::int64_t(0); });
    // Loaded when set up: a footer on and idle from an earlier list of more
    // pages. Pulled: the pull-down header turning.
    if (!row.pulled) host->setShowRefreshFooter(true);
    if (row.pulled) {
      host->setShowRefreshHeader(true);
      host->tableView()->refreshHeader()->beginRefreshing();
      ASSERT_TRUE(host->isHeaderRefreshing());
    }
    const auto before = requests("test/refused").size();
    list.loadFirstPage();
    ASSERT_TRUE(waitForRequests("test/refused", before + 1));
    ASSERT_TRUE(waitUntil([&] { return showsText(*host->view(), "列表维护中"); }));
    settleNetwork();
    EXPECT_EQ(list.count(), 0);
    if (row.pulled)
      EXPECT_FALSE(host->isHeaderRefreshing());
    else
      EXPECT_EQ(host->tableView()->refreshFooter()->state(), platform::RefreshState::Idle);
  }
}

}  // namespace
}  // namespace channel
