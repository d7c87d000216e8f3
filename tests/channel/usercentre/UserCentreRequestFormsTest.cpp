// Every request of the user centre, sent from its screen against the
// channel stand-in, compared whole with what the journal received: the
// transport, every key, every value and its type (the encoded transport's
// dictionary holds texts, except the Mine page's sub-account id, which
// goes as the number the login stored; the form transport holds texts).
// One table per road: the Mine page and the screens it opens, then the
// welfare and strategy tabs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "channel/api/RequestContext.h"
#include "channel/usercentre/VLSuStrategyVC.h"
#include "channel/usercentre/VLSuUserVC.h"
#include "channel/usercentre/VLSuWelfareVC.h"
#include "channel/usercentre/account/VLSuBangView.h"
#include "channel/usercentre/account/VLSuJieView.h"
#include "channel/usercentre/account/VLSuSubNameModel.h"
#include "channel/usercentre/account/VLSuSubNameVC.h"
#include "channel/usercentre/bookings/VLSuOrderVC.h"
#include "channel/usercentre/bookings/VLUserMsgVC.h"
#include "channel/usercentre/posts/VLPingCell.h"
#include "channel/usercentre/posts/VLPingTwoVC.h"
#include "channel/usercentre/posts/VLPingVC.h"
#include "channel/usercentre/shared/VLSuSegmentsVC.h"
#include "channel/usercentre/wallet/VLSuBillVC.h"
#include "channel/usercentre/wallet/VLSuCouponSubView.h"
#include "channel/usercentre/wallet/VLSuCouponVC.h"
#include "channel/usercentre/wallet/VLSuMyCouponVC.h"
#include "channel/usercentre/wallet/VLSuPtbVC.h"
#include "channel/usercentre/welfare/VLGiftCell.h"
#include "channel/usercentre/welfare/VLGiftVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CountdownButton.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "tests/channel/usercentre/UserCentreWorld.h"

namespace channel::testing {
namespace {

using platform::Json;
using platform::testing::ViewQuery;

// Tells `check` where to look in a journal entry: `channelFields` for the encoded transport,
// `form` for the other.
enum class Transport { Encoded, Form };

// One request as the stand-in received it, under the name of its row.
struct Sent {
  std::string name;
  // Held by value, so the entry outlasts the list it was picked from and later requests to the
  // same path do not touch it.
  devserver::JournalEntry entry;
};

// One row: what the request must have been.
struct Expected {
  // Matches the name the request was kept under. Paths repeat between rows, so the path alone
  // could not tell them apart.
  std::string name;
  std::string path;
  Transport transport;
  Json form;  // the whole dictionary; a form's values are all texts
};

// A test drives the screens first, and `take`, `send` and `keepLast` gather the requests in `sent`
// along the way. One `check` at the end compares them all with the table of expected rows, in both
// directions.
class UserCentreRequestForms : public UserCentreWorld {
 protected:
  void SetUp() override {
    UserCentreWorld::SetUp();
    // These scenario files are loaded before a test opens the centre, since its first requests go
    // out at once.
    for (const char* file : {"ucpay31.json", "ucwelf32.json", "ping33.json"})
      ASSERT_TRUE(
          scenario().loadFile(devserver::demoScenarioFile().parent_path() / file).has_value());
    auto& session = ShareVale::sharedInstance();
    // As the login stores it: the sub-account reply's number.
    session.xiaohao_id = Json(617);
    session.xiaohao_nickName = std::string("小号一");
    // Copied out of the session so that the expected tables can be written in plain values. The
    // name is the one the fixture expects in the requests.
    user = "demo_player";
    app = session.appID().value_or("");
    game = session.gameID().value_or("");
    cps = session.chanelid().value_or("");
    // Distinct values, so a value sent under the wrong key shows (501 is
    // the id of the first coupon the claim list offers).
    const std::set<std::string> distinct{user, app, game, cps, "617", "501"};
    // A set drops duplicates, so six members are left just when all six values differ. Two missing
    // session values would both be "" and fail here as well.
    ASSERT_EQ(distinct.size(), 6u) << app << " " << game << " " << cps;
  }

  // Waits for request number `count` to `path` and keeps it under `name`.
  void take(const std::string& name, const std::string& path, std::size_t count) {
    // A failure leaves `take` before anything is kept, and `check` then reports the same row again
    // as having no request.
    ASSERT_TRUE(waitForRequests(path, count)) << name << ": nothing sent to " << path;
    settleNetwork();
    advanceSeconds(0.5);
    // Picks the request by its number, not the newest: with `count` 2 it is index 1, even if a
    // third has arrived by now.
    sent.push_back({name, requests(path).at(count - 1)});
  }
  // Runs `trigger` and keeps the request to `path` it sends.
  void send(const std::string& name, const std::string& path,
            const std::function<void()>& trigger) {
    // Counted before the trigger, because several rows share a path. "Sdkdetailxiao/getcoupon" is
    // hit by "claim one" and again by "picker claim 5", which therefore waits for the second
    // request.
    const auto before = requests(path).size();
    trigger();
    take(name, path, before + 1);
  }
  // Keeps the last request to `path`, already sent.
  void keepLast(const std::string& name, const std::string& path) {
    // For requests a screen sends by itself while opening, where the test has not counted the ones
    // before. At least one must exist; the newest is taken.
    ASSERT_TRUE(waitForRequests(path, 1)) << name;
    settleNetwork();
    advanceSeconds(0.5);
    sent.push_back({name, requests(path).back()});
  }
  // Pushes onto the Mine tab and returns the same pointer with its own type, so callers can use
  // the screen's members. A missing navigation controller or screen gives null. The second that
  // passes lets the screen appear and start its first load.
  template <class Screen>
  std::shared_ptr<Screen> pushed(std::shared_ptr<Screen> screen) {
    auto nav = navOfTab(0);
    if (!nav || !screen) return nullptr;
    nav->pushViewController(screen, false);
    advanceSeconds(1);
    return screen;
  }
  std::shared_ptr<platform::ViewController> topOf(std::size_t tab) {
    auto nav = navOfTab(tab);
    return nav ? nav->topViewController() : nullptr;
  }
  // Taps through the driver, so the control must really be visible. A failed ASSERT ends this
  // helper alone, and the missing request then shows up in the caller's `take`.
  void tapId(const std::string& id) {
    ASSERT_TRUE(driver().tap(ViewQuery::accessibilityId(id).onlyVisible()).has_value()) << id;
    advanceSeconds(0.5);
  }

  // The dictionary with its keys in one order (the order they were put in
  // is no part of the request).
  static std::string keyed(const Json& dictionary) {
    // nlohmann::json sorts object keys, so parsing the dump again gives the same text for
    // {"b":1,"a":2} and {"a":2,"b":1}. Value types survive the round trip: 617 and "617" still
    // differ, which the Mine row depends on.
    return nlohmann::json::parse(dictionary.dump()).dump();
  }
  // Each row against the request kept under its name.
  void check(const std::vector<Expected>& rows) {
    // Gathers the row names for the reverse check at the end.
    std::set<std::string> named;
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      named.insert(row.name);
      const Sent* found = nullptr;
      // The last match wins, so two requests kept under one name would leave the first one
      // unchecked. Names have to be unique within a test.
      for (const auto& s : sent)
        if (s.name == row.name) found = &s;
      // Stops the whole comparison at the first row without a request; the rows after it are not
      // looked at.
      ASSERT_NE(found, nullptr) << "no request kept";
      const auto& entry = found->entry;
      EXPECT_EQ(entry.path, "/sdkapicoupon2/" + row.path);
      EXPECT_EQ(entry.method, "POST");
      if (row.transport == Transport::Encoded) {
        ASSERT_TRUE(entry.channelFields) << "not on the encoded transport";
        EXPECT_EQ(keyed(*entry.channelFields), keyed(row.form));
      } else {
        EXPECT_FALSE(entry.channelFields) << "not on the form transport";
        // Rebuilt key by key, because a form can carry a key twice. Assigning alone would hide
        // that, so each key is looked up before it is stored.
        Json form = Json::object();
        for (const auto& [key, value] : entry.form) {
          EXPECT_FALSE(form.contains(key)) << "twice: " << key;
          form[key] = value;
        }
        EXPECT_EQ(keyed(form), keyed(row.form));
      }
    }
    // The other direction: a request that was kept but has no row in the table fails too.
    for (const auto& s : sent) EXPECT_TRUE(named.count(s.name)) << "no row for " << s.name;
  }

  std::vector<Sent> sent;
  std::string user, app, game, cps;
};

// ---- The Mine page and the screens it opens ---------------------------------------------

TEST_F(UserCentreRequestForms, MineAndItsScreens) {
  // Opening the centre already sends the Mine page's request, so the first row is kept without any
  // trigger.
  ASSERT_TRUE(open());
  auto mineNav = navOfTab(0);
  ASSERT_TRUE(mineNav);
  keepLast("mine", "sdkhomexiao/index");

  // Coupons: the claim list, one claim, all claims, my coupons, the picker.
  auto claims = pushed(std::make_shared<VLSuCouponVC>());
  ASSERT_TRUE(claims);
  take("claim list", "Sdkdetailxiao/couponlists", 1);
  // The claim below selects row 0, so the list has to hold a coupon first.
  ASSERT_GE(claims->list().count(), 1);
  send("claim one", "Sdkdetailxiao/getcoupon", [&] {
    claims->didSelectRowAtIndexPath(*claims->tableView(), {0, 0});
  });
  send("claim all", "Sdkdetailxiao/getcouponall", [&] { claims->getAllCoupons(); });
  clearToasts();
  ASSERT_TRUE(pushed(std::make_shared<VLSuMyCouponVC>()));
  take("my coupons", "Sdkhomexiao/mycoupon", 1);
  // The picker's `cid` decides both of its paths: "0" stands for all coupons and goes to the "all"
  // endpoints, "5" for a single one.
  struct PickerCase {
    const char* cid;
    const char* list;
    const char* claim;
  };
  for (const auto& c : {PickerCase{"5", "Sdkdetailxiao/record", "Sdkdetailxiao/getcoupon"},
                        PickerCase{"0", "Sdkdetailxiao/allRecord", "Sdkdetailxiao/getcouponall"}}) {
    SCOPED_TRACE(c.cid);
    auto picker = VLSuCouponSubView::viewFromNib();
    ASSERT_TRUE(picker);
    // The picker is shown in the key window without the screen that normally opens it, so that the
    // driver can find and tap its items.
    auto window = platform::Application::shared().keyWindow();
    auto cover = std::make_shared<platform::View>(window->bounds());
    window->addSubview(cover);
    cover->addSubview(picker);
    picker->setCenter(cover->center());
    // Set before `loadData`, which chooses its path by it.
    picker->cid = c.cid;
    send(std::string("picker list ") + c.cid, c.list, [&] { picker->loadData(); });
    // The item cells must be laid out before the driver can find one to tap.
    picker->collectionView()->layoutIfNeeded();
    // The tapped item supplies the sub-account of the claim. That is why the expected claims carry
    // "xiaohao_id" "12" and not the session's 617.
    ASSERT_TRUE(
        driver().tap(ViewQuery::accessibilityId("picker_item_1").onlyVisible()).has_value());
    send(std::string("picker claim ") + c.cid, c.claim, [&] { picker->doGet(); });
    clearToasts();
    // Closed before the next case, so that "picker_item_1" cannot be found in the picker of the
    // case before.
    picker->doClose();
  }

  // Top-up: the balance, then an Alipay and a WeChat order.
  auto ptb = pushed(VLSuPtbVC::fromStoryboard());
  ASSERT_TRUE(ptb);
  // The screen asks for the balance itself on opening, so the newest such request is the one to
  // keep.
  keepLast("balance", "Ttbpay/getTTB");
  // No method is tapped first: the screen starts on Alipay, and this order goes out with "zfb".
  // The tap below switches the next one to "wx".
  send("Alipay order", "Alipay/alipay", [&] { ptb->doPay(); });
  tapId("ptb_wx");
  send("WeChat order", "Wxh5ptb/wxpay", [&] { ptb->doPay(); });
  advanceSeconds(1);
  // Pops until the Mine page is left, whatever number of screens the coupon and top-up steps have
  // stacked up.
  while (mineNav->viewControllers().size() > 1) {
    mineNav->popViewControllerAnimated(false);
    advanceSeconds(0.5);
  }

  // Ledgers: each kind's income tab, then its spending tab.
  struct Ledger {
    const char* kind;
    bool ptb, stars;
    const char* income;
    const char* spending;
  };
  // Two flags select among three ledgers, and vouchers are the case where both are off.
  for (const auto& l :
       {Ledger{"coins", true, false, "Userexpand/getptblog", "Userexpand/payptblog"},
        Ledger{"stars", false, true, "Sdkhome/getstarcoinlog", "Sdkhome/paystarcoinlog"},
        Ledger{"vouchers", false, false, "Sdkhome/getdjqlog", "Sdkhome/paydjqlog"}}) {
    SCOPED_TRACE(l.kind);
    auto bill = std::make_shared<VLSuBillVC>();
    // The flags must be set before the push, since the first load starts then and picks its path
    // by them.
    bill->isPtb = l.ptb;
    bill->isStars = l.stars;
    // Taken before the push, because the push itself sends the income request that `take` then
    // waits for as number `before + 1`.
    const auto before = requests(l.income).size();
    pushed(bill);
    take(std::string(l.kind) + " income", l.income, before + 1);
    // The spending tab of the same screen has a path of its own, so `send` counts it apart from
    // the income request.
    send(std::string(l.kind) + " spending", l.spending, [&] { tapId("bill_spending"); });
    mineNav->popViewControllerAnimated(false);
    advanceSeconds(0.5);
  }

  // Bookings, then my bookings.
  ASSERT_TRUE(pushed(std::make_shared<VLSuOrderVC>()));
  take("bookings", "Sdkhome/bookinglist", 1);
  // My bookings is opened from the bookings screen by its own button, not pushed by the test.
  tapId("order_mine");
  take("my bookings", "Sdkhome/mybookinglist", 1);
  mineNav->popToRootViewControllerAnimated(false);
  advanceSeconds(0.5);

  // Messages, then one read.
  auto messages = pushed(std::make_shared<VLUserMsgVC>());
  ASSERT_TRUE(messages);
  take("messages", "Mynews/listnews", 1);
  // Selecting the first message sends the read request; its id, "701", is expected in the table
  // below.
  messages->didSelectRowAtIndexPath(*messages->tableView(), {0, 0});
  take("read", "Mynews/news", 1);
  mineNav->popToRootViewControllerAnimated(false);
  advanceSeconds(0.5);

  // Sub-accounts: the list, an added one, a renamed one.
  auto subs = pushed(VLSuSubNameVC::fromStoryboard());
  ASSERT_TRUE(subs);
  take("sub-accounts", "Sdkhome/myxiaohao", 1);
  // The rename below uses index 2, so all three records have to be there.
  ASSERT_EQ(subs->dataSource.size(), 3u);
  send("add sub-account", "loginxiao/addxiaohao", [&] { subs->addSubNameWithName("新小号"); });
  // The record is looked up when the lambda runs, after `send` has let the add settle, so it comes
  // from the current list. Its user name "77" goes out as "xiaohao".
  send("rename sub-account", "Sdkhome/editxiaohao",
       [&] { subs->doEditSubNameWithModel(subs->dataSource[2], "改名"); });
  clearToasts();
  mineNav->popToRootViewControllerAnimated(false);
  advanceSeconds(0.5);

  // Phone: bind (code and binding), then unbind (code and unbinding).
  auto window = platform::Application::shared().keyWindow();
  auto bang = VLSuBangView::ViewFromXib();
  ASSERT_TRUE(bang);
  window->addSubview(bang);
  // Filled in before the code is asked for: the same number goes out as "sj" with the code request
  // and as "tel" with the binding.
  bang->numF()->setText("13812345678");
  send("bind code", "Sdkhome/yzm", [&] { bang->doSendCode(*bang->codeBtn()); });
  bang->codeF()->setText("1234");
  send("bind", "Sdkhome/bdtel", [&] { bang->doCommit(); });
  bang->removeFromSuperview();
  auto jie = VLSuJieView::ViewFromXib();
  ASSERT_TRUE(jie);
  window->addSubview(jie);
  // Nothing is typed first. Unbinding asks for its code by user name and leaves "sj" empty, the
  // reverse of binding, where "username" is empty.
  send("unbind code", "Sdkhome/yzm", [&] { jie->doGetCode(*jie->codeBtn()); });
  jie->codeF()->setText("5678");
  send("unbind", "Sdkhome/jiebang", [&] { jie->doCommit(); });
  jie->removeFromSuperview();
  clearToasts();

  // The sub-account id is a text here although the session holds the number 617; the "mine" row
  // below expects the number itself.
  const Json userCoupons = {
      {"username", user}, {"type", "ios"}, {"cpsId", cps}, {"gid", game}, {"xiaohao_id", "617"}};
  // Income and spending differ in "screen", "0" against "1", besides their paths.
  const auto ledger = [&](const char* screen) {
    return Json{
        {"username", user}, {"appid", app}, {"type", "ios"}, {"screen", screen}, {"pagecode", "1"}};
  };
  // Shared by both booking lists, which send the same form and differ in the path alone.
  const Json bookings = {{"username", user}, {"type", "ios"}, {"cpsId", cps}, {"pagecode", "1"}};
  // The two orders differ in "z" and in their path. The advertising id is read when the row is
  // built and not copied in `SetUp`.
  const auto order = [&](const char* kind) {
    return Json{
        {"z", kind}, {"b", "10"}, {"c", user}, {"os", "ios"}, {"h", requests::liveAdvertisingId()},
        {"j", game}, {"k", cps}};
  };
  // Rows are matched by name, so their order here is free. Each form is the complete dictionary:
  // an extra key in a request fails just as a missing one does.
  check({
      {"mine",
       "sdkhomexiao/index",
       Transport::Encoded,
       {{"username", user}, {"appid", app}, {"gid", game}, {"xiaohao_id", 617}, {"cpsId", cps}}},
      {"claim list", "Sdkdetailxiao/couponlists", Transport::Form, userCoupons},
      {"claim one",
       "Sdkdetailxiao/getcoupon",
       Transport::Encoded,
       {{"cid", "501"}, {"username", user}, {"xiaohao_id", "617"}}},
      {"claim all",
       "Sdkdetailxiao/getcouponall",
       Transport::Encoded,
       {{"gid", game}, {"username", user}, {"xiaohao_id", "617"}}},
      {"my coupons",
       "Sdkhomexiao/mycoupon",
       Transport::Form,
       {{"username", user},
        {"gid", game},
        {"cpsId", cps},
        {"appid", app},
        {"status", "1"},
        {"xiaohao_id", "617"},
        {"pagecode", "1"}}},
      {"picker list 5",
       "Sdkdetailxiao/record",
       Transport::Form,
       {{"username", user}, {"cid", "5"}, {"gid", game}}},
      {"picker claim 5",
       "Sdkdetailxiao/getcoupon",
       Transport::Encoded,
       {{"cid", "5"}, {"username", user}, {"xiaohao_id", "12"}}},
      {"picker list 0",
       "Sdkdetailxiao/allRecord",
       Transport::Form,
       {{"username", user}, {"cid", "0"}, {"gid", game}}},
      {"picker claim 0",
       "Sdkdetailxiao/getcouponall",
       Transport::Encoded,
       {{"cid", "0"}, {"username", user}, {"xiaohao_id", "12"}, {"gid", game}}},
      {"balance", "Ttbpay/getTTB", Transport::Encoded, {{"z", app}, {"b", user}}},
      {"Alipay order", "Alipay/alipay", Transport::Encoded, order("zfb")},
      {"WeChat order", "Wxh5ptb/wxpay", Transport::Encoded, order("wx")},
      {"coins income", "Userexpand/getptblog", Transport::Form, ledger("0")},
      {"coins spending", "Userexpand/payptblog", Transport::Form, ledger("1")},
      {"stars income", "Sdkhome/getstarcoinlog", Transport::Form, ledger("0")},
      {"stars spending", "Sdkhome/paystarcoinlog", Transport::Form, ledger("1")},
      {"vouchers income", "Sdkhome/getdjqlog", Transport::Form, ledger("0")},
      {"vouchers spending", "Sdkhome/paydjqlog", Transport::Form, ledger("1")},
      {"bookings", "Sdkhome/bookinglist", Transport::Form, bookings},
      {"my bookings", "Sdkhome/mybookinglist", Transport::Form, bookings},
      {"messages",
       "Mynews/listnews",
       Transport::Form,
       {{"username", user}, {"channel", cps}, {"pagecode", "1"}}},
      {"read", "Mynews/news", Transport::Form, {{"id", "701"}, {"username", user}}},
      {"sub-accounts",
       "Sdkhome/myxiaohao",
       Transport::Encoded,
       {{"username", user}, {"gid", game}, {"cpsId", cps}, {"appid", app}}},
      {"add sub-account",
       "loginxiao/addxiaohao",
       Transport::Encoded,
       {{"z", user}, {"c", game}, {"e", cps}, {"f", app}, {"x", "新小号"}}},
      {"rename sub-account",
       "Sdkhome/editxiaohao",
       Transport::Encoded,
       {{"username", user},
        {"gid", game},
        {"appid", app},
        {"xiaohao", "77"},
        {"nickname", "改名"}}},
      {"bind code",
       "Sdkhome/yzm",
       Transport::Form,
       {{"sj", "13812345678"}, {"username", ""}, {"type", "4"}}},
      {"bind",
       "Sdkhome/bdtel",
       Transport::Encoded,
       {{"username", user},
        {"tel", "13812345678"},
        {"newcode", "1234"},
        {"cpsId", cps},
        {"appid", app}}},
      {"unbind code",
       "Sdkhome/yzm",
       Transport::Form,
       {{"sj", ""}, {"username", user}, {"type", "7"}}},
      {"unbind",
       "Sdkhome/jiebang",
       Transport::Encoded,
       {{"code", "5678"}, {"username", user}, {"cpsId", cps}, {"appid", app}}},
  });
}

// ---- The welfare and strategy tabs ------------------------------------------------------

TEST_F(UserCentreRequestForms, WelfareAndStrategyTabs) {
  // Each tab's screens load when they are first shown, so the steps below walk through tabs and
  // segments in turn and keep each request as it appears.
  ASSERT_TRUE(open());
  ASSERT_TRUE(driver().tap(ViewQuery::text("福利").onlyVisible()).has_value());
  advanceSeconds(1);
  auto welfare = std::dynamic_pointer_cast<VLSuWelfareVC>(navOfTab(1)->viewControllers().front());
  ASSERT_TRUE(welfare);
  take("welfare", "Sdkdetail/fuli", 1);
  // Segment buttons are tagged 10 plus their position: tag 12 goes with the child controller at
  // index 2, tag 11 with the one at index 1. A failed ASSERT leaves the lambda, not the test, and
  // the `take` after it then fails.
  const auto segment = [&](VLSuSegmentsVC& tab, int tag) {
    auto button = tab.topView()->viewWithTag(tag);
    ASSERT_TRUE(button);
    ASSERT_TRUE(driver().tap(*button).has_value());
    advanceSeconds(1);
  };
  segment(*welfare, 11);
  take("activities", "Sdkdetail/gameActivity", 1);
  segment(*welfare, 12);
  take("gift codes", "Sdkdetail1/card", 1);
  auto gifts = std::dynamic_pointer_cast<VLGiftVC>(welfare->childViewControllers().at(2));
  ASSERT_TRUE(gifts);
  // The gift screen has a button tagged 11 as well, so it is looked up in its own `btnsView` and
  // not in the segment bar above.
  ASSERT_TRUE(driver().tap(*gifts->btnsView()->viewWithTag(11)).has_value());
  // Same path as the first gift list, hence request number 2. The kind shows in "lx", "1" after
  // "0".
  take("gift codes of kind 1", "Sdkdetail1/card", 2);
  // The list was just loaded again, so the cells are laid out before the first one is fetched.
  gifts->tableView()->layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<VLGiftCell>(
      gifts->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(cell);
  // Tapping the cell's button claims the code of the first row, whose id is expected as "cardid"
  // "3".
  ASSERT_TRUE(driver().tap(*cell->btn()).has_value());
  take("claim a code", "Card1/receive", 1);
  clearToasts();
  segment(*welfare, 13);
  take("servers", "Server/lists2", 1);

  // Matched by its title, while the controllers are reached by index: this is tab 3.
  ASSERT_TRUE(driver().tap(ViewQuery::text("攻略").onlyVisible()).has_value());
  advanceSeconds(1);
  auto strategy = std::dynamic_pointer_cast<VLSuStrategyVC>(navOfTab(3)->viewControllers().front());
  ASSERT_TRUE(strategy);
  take("posts", "Sdkdetail/gonglue", 1);
  segment(*strategy, 11);
  take("comments", "Sdkcomments/get", 1);
  auto ping = std::dynamic_pointer_cast<VLPingVC>(strategy->childViewControllers().at(1));
  ASSERT_TRUE(ping);
  ping->tableView()->layoutIfNeeded();
  // The pointer is kept for two taps, the like here and the opening of the replies after the
  // comment has been sent.
  auto row = std::dynamic_pointer_cast<VLPingCell>(
      ping->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(row);
  ASSERT_TRUE(driver().tap(*row->goodBtn()).has_value());
  take("like", "Sdkcomments/good", 1);
  // Called directly with the text, without going through an input field. The reply further down
  // goes to the same path, so it is request number 2 there.
  ping->doCommitWithText("好游戏");
  take("comment", "Sdkcomments/commit", 1);
  clearToasts();
  // Opens the comment's detail screen on this tab, which is why `topOf` is asked for tab 3 and not
  // for the Mine tab.
  ASSERT_TRUE(driver().tap(*row->showL()).has_value());
  advanceSeconds(1);
  auto detail = std::dynamic_pointer_cast<VLPingTwoVC>(topOf(3));
  ASSERT_TRUE(detail);
  take("replies", "Sdkcomments/listscomments", 1);
  // Sends the same fields as a comment plus "pid", the id of the comment it answers.
  detail->doCommitWithText("同意");
  take("reply", "Sdkcomments/commit", 2);
  clearToasts();

  // Read from the loaded record, so the table follows the scenario's data. The like, the reply
  // list and the reply must all name this one comment.
  const auto id = std::to_string(ping->record(0)->Id);
  // Shared by the activities and the posts. The server list is paged too but sends just "gid" and
  // "pagecode", so it has its own form below.
  const Json paged = {{"username", user}, {"gid", game},   {"cpsId", cps},
                      {"appid", app},     {"type", "ios"}, {"pagecode", "1"}};
  // The two gift lists differ in "lx" alone; the session's sub-account goes out as the text "617".
  const auto card = [&](const char* kind) {
    return Json{
        {"appid", app}, {"gid", game}, {"username", user}, {"xiaohao_id", "617"}, {"lx", kind}};
  };
  check({
      {"welfare",
       "Sdkdetail/fuli",
       Transport::Form,
       {{"username", user}, {"gid", game}, {"cpsId", cps}, {"appid", app}}},
      {"activities", "Sdkdetail/gameActivity", Transport::Form, paged},
      {"gift codes", "Sdkdetail1/card", Transport::Form, card("0")},
      {"gift codes of kind 1", "Sdkdetail1/card", Transport::Form, card("1")},
      {"claim a code",
       "Card1/receive",
       Transport::Encoded,
       {{"cardid", "3"}, {"username", user}, {"xiaohao_id", "617"}}},
      {"servers", "Server/lists2", Transport::Form, {{"gid", game}, {"pagecode", "1"}}},
      {"posts", "Sdkdetail/gonglue", Transport::Form, paged},
      {"comments",
       "Sdkcomments/get",
       Transport::Form,
       {{"appid", app},
        {"gid", game},
        {"username", user},
        {"cpsId", cps},
        {"px", "1"},
        {"pagecode", "1"}}},
      {"like",
       "Sdkcomments/good",
       Transport::Form,
       {{"username", user}, {"appid", app}, {"comments_id", id}}},
      {"comment",
       "Sdkcomments/commit",
       Transport::Form,
       {{"gid", game}, {"username", user}, {"appid", app}, {"content", "好游戏"}, {"cpsId", cps}}},
      {"replies",
       "Sdkcomments/listscomments",
       Transport::Form,
       {{"appid", app},
        {"gid", game},
        {"username", user},
        {"cpsId", cps},
        {"comments_id", id},
        {"pagecode", "1"}}},
      {"reply",
       "Sdkcomments/commit",
       Transport::Form,
       {{"gid", game},
        {"username", user},
        {"appid", app},
        {"content", "同意"},
        {"cpsId", cps},
        {"pid", id}}},
  });
}

}  // namespace
}  // namespace channel::testing
