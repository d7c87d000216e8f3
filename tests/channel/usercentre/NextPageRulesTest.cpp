// What a next page of each paged user-centre list takes from its reply: its
// rows whatever its status, the page number it names (also another than the
// one asked), and never a new page count; pushed on the Mine tab against
// the channel stand-in, on the manual clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "channel/ui/VLRefreshViewController.h"
#include "channel/usercentre/bookings/VLSuMyOrderVC.h"
#include "channel/usercentre/bookings/VLSuOrderVC.h"
#include "channel/usercentre/bookings/VLUserMsgVC.h"
#include "channel/usercentre/posts/VLActivityVC.h"
#include "channel/usercentre/posts/VLPingModel.h"
#include "channel/usercentre/posts/VLPingTwoVC.h"
#include "channel/usercentre/posts/VLPingVC.h"
#include "channel/usercentre/posts/VLStrategyVC.h"
#include "channel/usercentre/wallet/VLSuBillVC.h"
#include "channel/usercentre/wallet/VLSuMyCouponVC.h"
#include "channel/usercentre/welfare/VLServerVC.h"
#include "platform/ui/TableView.h"
#include "tests/channel/usercentre/UserCentreWorld.h"

namespace channel::testing {
namespace {

using platform::Json;

// Where a list's reply keeps its rows and page numbers.
enum class ReplyShape {
  Plain,     // top level "lists", "now_page", "total_page"
  Envelope,  // "a", "b", then "c" holding "lists", "now_page", "total_page"
  Messages,  // "a", "b", "c" the rows, top level "nowpage", "allnum"
};

struct PagedListCase {
  const char* name;
  const char* path;
  ReplyShape shape;
  std::function<std::shared_ptr<VLRefreshViewController>()> make;
};

Json pageReply(ReplyShape shape, int status, Json rows, int nowPage, int totalPage) {
  switch (shape) {
    case ReplyShape::Plain:
      return {{"a", status}, {"lists", rows}, {"now_page", nowPage}, {"total_page", totalPage}};
    case ReplyShape::Envelope:
      return {{"a", status},
              {"b", "refused"},
              {"c", {{"lists", rows}, {"now_page", nowPage}, {"total_page", totalPage}}}};
    case ReplyShape::Messages:
      return {{"a", status},
              {"b", "refused"},
              {"c", rows},
              {"nowpage", nowPage},
              {"allnum", totalPage}};
  }
  return {};
}

Json pageRows(int first, int count) {
  Json rows = Json::array();
  for (int i = 0; i < count; ++i) rows.push_back({{"id", first + i}, {"title", "row"}});
  return rows;
}

const PagedListCase kPagedLists[] = {
    {"comments", "Sdkcomments/get", ReplyShape::Envelope,
     [] { return std::make_shared<VLPingVC>(); }},
    {"replies", "Sdkcomments/listscomments", ReplyShape::Envelope,
     [] {
       auto detail = std::make_shared<VLPingTwoVC>();
       detail->setHeadModel(VLPingModel::fromJson({{"id", 7}, {"content", "head"}}));
       return detail;
     }},
    {"messages", "Mynews/listnews", ReplyShape::Messages,
     [] { return std::make_shared<VLUserMsgVC>(); }},
    {"ledger", "Sdkhome/getdjqlog", ReplyShape::Envelope,
     [] { return std::make_shared<VLSuBillVC>(); }},
    {"mycoupons", "Sdkhomexiao/mycoupon", ReplyShape::Plain,
     [] { return std::make_shared<VLSuMyCouponVC>(); }},
    {"bookings", "Sdkhome/bookinglist", ReplyShape::Plain,
     [] { return std::make_shared<VLSuOrderVC>(); }},
    {"mybookings", "Sdkhome/mybookinglist", ReplyShape::Plain,
     [] { return std::make_shared<VLSuMyOrderVC>(); }},
    {"activities", "Sdkdetail/gameActivity", ReplyShape::Plain,
     [] { return std::make_shared<VLActivityVC>(); }},
    {"strategy", "Sdkdetail/gonglue", ReplyShape::Plain,
     [] { return std::make_shared<VLStrategyVC>(); }},
    {"servers", "Server/lists2", ReplyShape::Plain, [] { return VLServerVC::fromStoryboard(); }},
};

class NextPageRulesTest : public UserCentreWorld {
 protected:
  // Pushes the list of `c` on the Mine tab, its first page answered with
  // two rows, page 1 of 3; answers the next page with `next`.
  std::shared_ptr<VLRefreshViewController> openWithNextPage(const PagedListCase& c,
                                                            const Json& next) {
    replyWith(c.path, pageReply(c.shape, 1, pageRows(1, 2), 1, 3));
    scenario()
        .on("channel", "POST", std::string("/sdkapicoupon2/") + c.path)
        .when("pagecode", "2")
        .replyJson(next);
    if (!centre() && !open()) return nullptr;
    auto nav = navOfTab(0);
    if (!nav) return nullptr;
    auto screen = c.make();
    const auto before = requests(c.path).size();
    nav->pushViewController(screen, false);
    advanceSeconds(1);
    if (!answered(c.path, before + 1)) return nullptr;
    return screen;
  }
  bool answered(const std::string& path, std::size_t count) {
    if (!waitForRequests(path, count)) return false;
    settleNetwork();
    advanceSeconds(1);
    return true;
  }
  // Asks the next page and waits for its reply.
  bool nextPage(VLRefreshViewController& screen, const PagedListCase& c) {
    const auto before = requests(c.path).size();
    screen.tableViewDidTriggerFooterRefresh();
    return answered(c.path, before + 1);
  }
  static long rows(VLRefreshViewController& screen) {
    return screen.numberOfRowsInSection(*screen.tableView(), 0);
  }
  void closeScreen() {
    navOfTab(0)->popViewControllerAnimated(false);
    advanceSeconds(1);
  }
};

// The status decides first pages only: a next page whose "a" is 0 still
// brings its rows and its page number.
TEST_F(NextPageRulesTest, ANextPageIsTakenWhateverItsStatus) {
  for (const auto& c : kPagedLists) {
    SCOPED_TRACE(c.name);
    auto screen = openWithNextPage(c, pageReply(c.shape, 0, pageRows(3, 2), 2, 3));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(rows(*screen), 2);
    ASSERT_TRUE(nextPage(*screen, c));
    EXPECT_EQ(rows(*screen), 4);
    EXPECT_EQ(screen->page, 2);
    EXPECT_FALSE(shows("refused"));
    closeScreen();
  }
}

// The page count is the first page's: a next page naming another count
// leaves it, so the footer still offers page 3.
TEST_F(NextPageRulesTest, ANextPageLeavesThePageCount) {
  for (const auto& c : kPagedLists) {
    SCOPED_TRACE(c.name);
    auto screen = openWithNextPage(c, pageReply(c.shape, 1, pageRows(3, 1), 2, 2));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(nextPage(*screen, c));
    EXPECT_EQ(screen->page, 2);
    EXPECT_EQ(screen->totalPage, 3);
    EXPECT_FALSE(shows(kVLNoMoreDataTitle));
    closeScreen();
  }
}

// A next page naming another page than the one asked is appended and its
// number becomes the page; the page after it is asked next.
TEST_F(NextPageRulesTest, ANextPageNamingAnotherPageIsTakenAtItsWord) {
  for (const auto& c : kPagedLists) {
    SCOPED_TRACE(c.name);
    auto screen = openWithNextPage(c, pageReply(c.shape, 1, pageRows(3, 2), 1, 3));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(nextPage(*screen, c));
    EXPECT_EQ(rows(*screen), 4);
    EXPECT_EQ(screen->page, 1);
    ASSERT_TRUE(nextPage(*screen, c));
    const auto sent = requests(c.path);
    EXPECT_EQ(sent.back().field("pagecode").value_or("<absent>"), "2");
    closeScreen();
  }
}

}  // namespace
}  // namespace channel::testing
