// Every text that one row of each user-centre list shows, against the reply
// the channel stand-in gave for it: each reply field carries a value of its
// own, so a field read under another key shows up as a missing or wrong
// text. The screens are pushed on the Mine tab and their rows read from the
// table on screen, on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "channel/usercentre/account/VLSuSuNameCell.h"
#include "channel/usercentre/account/VLSuSubNameVC.h"
#include "channel/usercentre/bookings/VLSuMyOrderVC.h"
#include "channel/usercentre/bookings/VLSuOrderVC.h"
#include "channel/usercentre/bookings/VLUserMsgVC.h"
#include "channel/usercentre/posts/VLActivityVC.h"
#include "channel/usercentre/posts/VLPingModel.h"
#include "channel/usercentre/posts/VLPingTwoHead.h"
#include "channel/usercentre/posts/VLPingTwoVC.h"
#include "channel/usercentre/posts/VLPingVC.h"
#include "channel/usercentre/posts/VLStrategyVC.h"
#include "channel/usercentre/wallet/VLSuBillVC.h"
#include "channel/usercentre/wallet/VLSuCouponVC.h"
#include "channel/usercentre/wallet/VLSuMyCouponVC.h"
#include "channel/usercentre/welfare/VLGiftVC.h"
#include "channel/usercentre/welfare/VLServerVC.h"
#include "channel/usercentre/welfare/VLWelfareVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "tests/channel/usercentre/UserCentreWorld.h"

namespace channel::testing {
namespace {

using platform::Json;
using Texts = std::vector<std::string>;

// The texts of the labels under `view` that can be seen (the label and
// every view between it and `view` shown), sorted.
void collectShownTexts(const platform::View& view, Texts& out) {
  for (const auto& sub : view.subviews()) {
    // A hidden or fully transparent view is skipped together with everything below it, so a
    // visible label inside a hidden container does not count. The view passed in by the caller is
    // not checked itself.
    if (sub->isHidden() || sub->alpha() <= 0) continue;
    if (const auto* label = dynamic_cast<const platform::Label*>(sub.get()))
      if (!label->text().empty()) out.push_back(label->text());
    // Recurses into labels as well as plain containers, so a label nested in another label is
    // found too. Texts arrive in depth-first order.
    collectShownTexts(*sub, out);
  }
}

// Sorting makes the result independent of the order in which a cell adds its subviews. Duplicates
// stay, so a text shown twice does not match an expectation that lists it once.
Texts shownTexts(const platform::View& view) {
  Texts out;
  collectShownTexts(view, out);
  std::sort(out.begin(), out.end());
  return out;
}

// Works on its own copy and uses the same string ordering as shownTexts, so the expected texts can
// be written in any readable order and still compare equal.
Texts sorted(Texts texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

// Wraps the rows as page 1 of 1, so the reply itself announces no further page.
Json plainPage(Json rows) {
  return {{"lists", std::move(rows)}, {"now_page", 1}, {"total_page", 1}};
}

// Nests the plain page under "c"; the first row is then found at c.lists[0] instead of lists[0].
// Which of the two wrappers a case uses has to match what its screen parses.
Json envelopePage(Json rows) {
  return {{"a", 1}, {"b", ""}, {"c", plainPage(std::move(rows))}};
}

// A comment as the list replies with it.
Json commentRow() {
  // Some values are here to prove they stay off screen: "p-unused", the reply count 6 and the
  // level 2 are absent from kCommentTexts, so showing one of them breaks the exact comparison.
  return {{"id", 41},
          {"full_name", "作者甲"},
          {"content", "评论正文甲"},
          {"createtime", "2026-12-01 10:20"},
          {"plpic", "p-unused"},
          {"avatar", ""},
          {"number_reply", 6},
          {"good", 17},
          {"isgood", 0},
          {"level", 2},
          {"goldcoin", 55},
          {"vippic", ""},
          {"paypic", Json::object()}};
}

// Derived from commentRow: good 17 appears as "17" and goldcoin 55 as "奖励55金币". Both tests compare
// against this list, once for the row in the comment list and once for the head above the replies,
// so a change to either constant must be carried to the other.
const Texts kCommentTexts = {"作者甲", "评论正文甲", "2026-12-01 10:20", "17", "奖励55金币"};

struct RowCase {
  const char* name;
  // Used both to register the reply and to count the requests that the screen sends, so it must be
  // exactly the path requested.
  const char* path;
  Json reply;
  // A factory rather than a ready screen, because rowOf must register the reply and open the
  // centre before the screen exists.
  std::function<std::shared_ptr<platform::ViewController>()> make;
  std::function<std::shared_ptr<platform::TableView>(platform::ViewController&)> table;
  // Zero-based row in section 0. The welfare case uses 1, which is where its first vipList entry
  // is expected.
  long row;
  // The complete set of visible texts in any order; an extra text fails the case just as a missing
  // one does.
  Texts shown;
  // What the user does to the row before it shows everything (or nothing).
  std::function<void(platform::TableViewCell&, platform::testing::UIDriver&)> open;
};

// Lets screens of unrelated types share one signature in RowCase. The cast is to a reference, so
// pairing a case with the wrong Screen type throws std::bad_cast instead of giving a null table.
template <class Screen>
std::function<std::shared_ptr<platform::TableView>(platform::ViewController&)> tableOf() {
  return [](platform::ViewController& vc) { return dynamic_cast<Screen&>(vc).tableView(); };
}

// Shared by both coupon cases, which read it differently: the claim list shows "time", while the
// owned list shows "end_time" and combines pay_money 68 and coupon_money 8 into "满68减8".
const Json kCoupon = {{"cid", 31},          {"coupon_money", "8"},   {"pay_money", "68"},
                      {"gamename", "星海"}, {"time", "12.01-12.31"}, {"end_time", "2026-12-31"},
                      {"is_get", "0"}};

// welfare, gamesize and downloadnum end up in a single label, "送VIP5 512M 3210人在玩", whereas each
// "fuli" entry has a label of its own. The three bare strings of "fuli" become a JSON array, not
// an object.
const Json kGame = {{"id", 5},
                    {"pic1", ""},
                    {"gamename", "云海仙途"},
                    {"welfare", "送VIP5"},
                    {"gamesize", "512M"},
                    {"downloadnum", 3210},
                    {"fuli", {"首充", "返利", "礼包"}},
                    {"box_discount", "0.1折"},
                    {"booking", "b-unused"}};
// The spaces around the tags and the discount are part of the label texts and are compared
// exactly.
const Texts kGameTexts = {"云海仙途", "送VIP5 512M 3210人在玩", " 首充 ", " 返利 ", " 礼包 ",
                          "  0.1折  "};

// Shared by two cases: the activity row shows the flag "火热", the strategy row must not. The colour
// and the URL are expected as text in neither.
const Json kPost = {{"flag", "火热"},
                    {"flag_color", "#ff0000"},
                    {"post_title", "双旦活动开启"},
                    {"post_date", "2026-12-15"},
                    {"pic1", ""},
                    {"openurl", "http://channel.example/post/1"}};

// The order matters, since the second test picks the replies case by position; a case inserted
// before it shifts that index. Json::array is spelled out around the rows so that a list of one
// row stays an array whatever the braces alone would deduce. Cases that leave out the last member
// get an empty `open`, which the test skips.
std::vector<RowCase> rowCases() {
  return {
      {"claim coupons",
       "Sdkdetailxiao/couponlists",
       Json{{"a", 1}, {"c", {{"data", Json::array({kCoupon})}}}},
       [] { return std::make_shared<VLSuCouponVC>(); },
       tableOf<VLSuCouponVC>(),
       0,
       {"8", "满68元可用", "适用于《星海》", "12.01-12.31"}},
      {"my coupons",
       "Sdkhomexiao/mycoupon",
       plainPage(Json::array({kCoupon})),
       [] { return std::make_shared<VLSuMyCouponVC>(); },
       tableOf<VLSuMyCouponVC>(),
       0,
       {"¥8", "满68可用", "满68减8", "星海可用", "2026-12-31到期"}},
      {"ledger",
       "Sdkhome/getdjqlog",
       envelopePage(Json::array(
           {{{"time", "2026-12-02 08:00"}, {"remark", "后台代充"}, {"money", "12.5"}}})),
       [] { return std::make_shared<VLSuBillVC>(); },
       tableOf<VLSuBillVC>(),
       0,
       {"2026-12-02 08:00", "后台代充", "+12.5"}},
      {"bookings", "Sdkhome/bookinglist", plainPage(Json::array({kGame})),
       [] { return std::make_shared<VLSuOrderVC>(); }, tableOf<VLSuOrderVC>(), 0, kGameTexts},
      {"my bookings", "Sdkhome/mybookinglist", plainPage(Json::array({kGame})),
       [] { return std::make_shared<VLSuMyOrderVC>(); }, tableOf<VLSuMyOrderVC>(), 0, kGameTexts},
      {"messages",
       "Mynews/listnews",
       Json{{"a", 1},
            {"c", Json::array({{{"id", 3},
                                {"status", "0"},
                                {"title", "系统通知"},
                                {"content", "您的礼包已发放"},
                                {"addtime", "2026-12-03"},
                                {"url", "http://channel.example/msg/3"}}})},
            {"nowpage", 1},
            {"allnum", 1}},
       [] { return std::make_shared<VLUserMsgVC>(); },
       tableOf<VLUserMsgVC>(),
       0,
       {"系统通知", "2026-12-03", "您的礼包已发放"}},
      {"sub-accounts",
       "Sdkhome/myxiaohao",
       Json{{"a", 1},
            {"c", Json::array({{{"rolename", "剑客"},
                                {"zonename", "一区"},
                                {"rolelevel", 88},
                                {"lasttime", "1"},
                                {"nickname", "小号一"},
                                {"username", "u-unused"}}})}},
       [] { return VLSuSubNameVC::fromStoryboard(); },
       tableOf<VLSuSubNameVC>(),
       0,
       {"小号一", "上次登录", "角色名：剑客", "等级：88", "区服：一区"},
       [](platform::TableViewCell& cell, platform::testing::UIDriver& driver) {
         auto& row = dynamic_cast<VLSuSuNameCell&>(cell);
         // ASSERT_TRUE needs a function returning void, and on failure it leaves only this lambda,
         // not the test that called it.
         ASSERT_TRUE(driver.tap(*row.btn()).has_value());
       }},
      {"activities",
       "Sdkdetail/gameActivity",
       plainPage(Json::array({kPost})),
       [] { return std::make_shared<VLActivityVC>(); },
       tableOf<VLActivityVC>(),
       0,
       {"火热", "双旦活动开启", "发布时间：2026-12-15"}},
      {"strategy",
       "Sdkdetail/gonglue",
       plainPage(Json::array({kPost})),
       [] { return std::make_shared<VLStrategyVC>(); },
       tableOf<VLStrategyVC>(),
       0,
       {"双旦活动开启", "发布时间：2026-12-15"}},
      {"gift to claim",
       "Sdkdetail1/card",
       Json::array({{{"id", 1},
                     {"name", "新手礼包"},
                     {"status", 0},
                     {"code", "CODE-1"},
                     {"card_context", "已领取说明"},
                     {"end_time", "2026-12-31"},
                     {"excerpt", "金币x100"}}}),
       [] { return VLGiftVC::fromStoryboard(); },
       tableOf<VLGiftVC>(),
       0,
       {"新手礼包", "领取", "有效期至：2026-12-31", "金币x100"}},
      {"claimed gift",
       "Sdkdetail1/card",
       Json::array({{{"id", 2},
                     {"name", "豪华礼包"},
                     {"status", 1},
                     {"code", "CODE-2"},
                     {"card_context", "请在游戏内兑换"},
                     {"end_time", "2027-01-31"},
                     {"excerpt", "钻石x10"}}}),
       [] { return VLGiftVC::fromStoryboard(); },
       tableOf<VLGiftVC>(),
       0,
       {"豪华礼包", "复制", "礼包码：CODE-2", "请在游戏内兑换"}},
      {"servers",
       "Server/lists2",
       Json{{"auto", false},
            {"lists", Json::array({{{"servername", "S12 烈焰"},
                                    {"day", "12-16"},
                                    {"hour", "10:00"},
                                    {"status", 1}}})},
            {"now_page", 1},
            {"total_page", 1}},
       [] { return VLServerVC::fromStoryboard(); },
       tableOf<VLServerVC>(),
       0,
       {"S12 烈焰", "12-16 10:00", "已开服"}},
      {"comments", "Sdkcomments/get", envelopePage(Json::array({commentRow()})),
       [] { return std::make_shared<VLPingVC>(); }, tableOf<VLPingVC>(), 0, kCommentTexts},
      {"replies",
       "Sdkcomments/listscomments",
       envelopePage(Json::array({{{"id", 42},
                                  {"full_name", "回复者乙"},
                                  {"content", "回复正文乙"},
                                  {"createtime", "2026-12-02 11:30"},
                                  {"avatar", ""},
                                  {"good", 3},
                                  {"isgood", 0},
                                  {"level", 1},
                                  {"goldcoin", 9},
                                  {"vippic", ""},
                                  {"paypic", Json::object()}}})),
       [] {
         // The detail screen gets its head comment before it is pushed. It is the same commentRow
         // (id 41) whose texts the second test looks for in the head, while the replies come from
         // the reply with id 42.
         auto detail = std::make_shared<VLPingTwoVC>();
         detail->setHeadModel(VLPingModel::fromJson(commentRow()));
         return detail;
       },
       tableOf<VLPingTwoVC>(),
       0,
       {"回复者乙", "回复正文乙", "2026-12-02 11:30"}},
      {"welfare levels",
       "Sdkdetail/fuli",
       Json{{"a", 1},
            {"c",
             {{"fanli", "充值返利10%"},
              {"vipList", Json::array({{{"item1", "VIP1"}, {"item2", "100元"}}})},
              {"box_content", "盒子福利"}}}},
       [] { return VLWelfareVC::fromStoryboard(); },
       tableOf<VLWelfareVC>(),
       1,
       {"VIP1", "100元"}},
  };
}

// rowOf leaves its screen pushed and hands it back through `screen`, so the caller can reach the
// table again or inspect other views. closeScreen then returns the tab to its root for the next
// case.
class ListRowTextsTest : public UserCentreWorld {
 protected:
  // Pushes the screen of `c` on the Mine tab with its reply and answers
  // the row's cell once the reply is in.
  std::shared_ptr<platform::TableViewCell> rowOf(
      const RowCase& c, std::shared_ptr<platform::ViewController>& screen) {
    replyWith(c.path, c.reply);
    // The centre is opened only if it is not already there, so the cases of one loop share a
    // single opened centre.
    if (!centre() && !open()) return nullptr;
    auto nav = navOfTab(0);
    if (!nav) return nullptr;
    screen = c.make();
    // Counted before the push because a path can be used by more than one case: both gift cases
    // request "Sdkdetail1/card". With one request already recorded, the wait below is for a
    // second, not satisfied by the old one.
    const auto before = requests(c.path).size();
    nav->pushViewController(screen, false);
    advanceSeconds(1);
    if (!waitForRequests(c.path, before + 1)) return nullptr;
    // A recorded request does not mean its answer has been handled, so the network is settled and
    // the manual clock moved on before the table is read.
    settleNetwork();
    advanceSeconds(1);
    return cellAt(*c.table(*screen), c.row);
  }
  std::shared_ptr<platform::TableViewCell> cellAt(platform::TableView& table, long row) {
    const auto path = platform::IndexPath::forRow(row, 0);
    // A row the table does not have gives null, which the tests report as a failure; row 1
    // therefore needs at least two rows.
    if (row >= table.numberOfRowsInSection(0)) return nullptr;
    // The row is scrolled into view and laid out first, so that the table has a cell on screen for
    // it when asked.
    table.scrollRectToVisible(table.rectForRowAtIndexPath(path), false);
    table.layoutIfNeeded();
    driver().layout();
    advanceSeconds(0.1);
    return table.cellForRowAtIndexPath(path);
  }
  void closeScreen() {
    navOfTab(0)->popToRootViewControllerAnimated(false);
    advanceSeconds(1);
    clearToasts();
  }
};

TEST_F(ListRowTextsTest, EachListShowsEveryTextOfItsRowFromTheReply) {
  for (const auto& c : rowCases()) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<platform::ViewController> screen;
    auto cell = rowOf(c, screen);
    // A missing cell ends the whole test, leaving later cases unrun, whereas the EXPECT checks
    // below let the loop go on to the next list.
    ASSERT_NE(cell, nullptr);
    if (c.open) {
      c.open(*cell, driver());
      advanceSeconds(1);
      // Fetched again after the tap, since the table may have reloaded or resized the row and the
      // earlier cell need not be the one now showing.
      cell = cellAt(*c.table(*screen), c.row);
      ASSERT_NE(cell, nullptr);
    }
    // A cell without a window would be detached from the screen, and its texts would prove nothing
    // about what the user sees.
    EXPECT_NE(cell->window(), nullptr);
    EXPECT_EQ(shownTexts(*cell), sorted(c.shown));
    closeScreen();
  }
}

// The opened comment above its replies shows the texts of the comment row
// it was opened from.
TEST_F(ListRowTextsTest, TheOpenedCommentShowsEveryTextOfItsRow) {
  // Kept in a local because `replies` refers into the vector.
  const auto cases = rowCases();
  const auto& replies = cases.at(13);
  // Guards the fixed index: 13 counts from zero, and a reordered table stops here instead of
  // testing another screen.
  ASSERT_EQ(std::string(replies.name), "replies");
  std::shared_ptr<platform::ViewController> screen;
  // Called mainly to push the screen and fill `screen`; the reply row only has to exist, as its
  // texts are covered by the other test.
  ASSERT_NE(rowOf(replies, screen), nullptr);
  auto detail = std::dynamic_pointer_cast<VLPingTwoVC>(screen);
  ASSERT_NE(detail, nullptr);
  auto head = detail->headView();
  ASSERT_NE(head, nullptr);
  EXPECT_NE(head->window(), nullptr);
  EXPECT_EQ(shownTexts(*head), sorted(kCommentTexts));
}

}  // namespace
}  // namespace channel::testing
