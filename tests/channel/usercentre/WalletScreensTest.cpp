// The Mine page's coupon, top-up, ledger, booking and message screens
// against the channel stand-in (rows of ucpay31.json over the demo rows):
// what each request carries, how the rows fill, the paging rule after a
// dropped page or a page without its number, claims and their toasts, the
// top-up amounts and pay ways, and the message badge; through the UI driver
// on the manual clock. Pictures go to artifacts/channel-facade/.
#include <nlohmann/json.hpp>

#include "channel/api/VLPayPlug.h"
#include "channel/helpers/URLEncode.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLNavigationController.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/ui/VLWebPayVC.h"
#include "channel/usercentre/UserCentreScenes.h"
#include "channel/usercentre/VLSuUserVC.h"
#include "channel/usercentre/bookings/VLSuMyOrderVC.h"
#include "channel/usercentre/bookings/VLSuOrderCell.h"
#include "channel/usercentre/bookings/VLSuOrderVC.h"
#include "channel/usercentre/bookings/VLUserMsgCell.h"
#include "channel/usercentre/bookings/VLUserMsgVC.h"
#include "channel/usercentre/wallet/VLSuBillCell.h"
#include "channel/usercentre/wallet/VLSuBillVC.h"
#include "channel/usercentre/wallet/VLSuCouponSubView.h"
#include "channel/usercentre/wallet/VLSuCouponSubViewCol.h"
#include "channel/usercentre/wallet/VLSuCouponVC.h"
#include "channel/usercentre/wallet/VLSuMyCouponCell.h"
#include "channel/usercentre/wallet/VLSuMyCouponVC.h"
#include "channel/usercentre/wallet/VLSuPtbVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DropDownMenu.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewProgressIndicator.h"
#include "tests/channel/usercentre/UserCentreWorld.h"

namespace channel::testing {
namespace {

using platform::testing::ViewQuery;

// Opens the user centre from the floating button and pushes wallet, booking and message screens
// onto the first tab's navigation stack. The screens then run against canned replies, and the
// tests read back the requests, cells, labels and toasts. A test calls mine() first, because
// pushed() and top() give null while no user centre is presented. Request counts run on through a
// test, so loops take a count beforehand and wait for one more. The user name held in ShareVale
// picks the replies, so it is set before the request it should affect.
class WalletScreensWorld : public UserCentreWorld {
 protected:
  void SetUp() override {
    UserCentreWorld::SetUp();
    ASSERT_TRUE(scenario()
                    .loadFile(devserver::demoScenarioFile().parent_path() / "ucpay31.json")
                    .has_value());
  }

  std::shared_ptr<VLSuUserVC> mine() {
    // An open centre is reused, so calling this twice in a test does not present a second one over
    // the first.
    if (!centre() && !open()) return nullptr;
    auto nav = navOfTab(0);
    // Takes the bottom of the stack, not the top, so the Mine page is found even while other
    // screens are pushed above it.
    return nav ? std::dynamic_pointer_cast<VLSuUserVC>(nav->viewControllers().front()) : nullptr;
  }
  std::shared_ptr<platform::ViewController> top() {
    auto nav = navOfTab(0);
    return nav ? nav->topViewController() : nullptr;
  }
  template <class Screen>
  std::shared_ptr<Screen> pushed(std::shared_ptr<Screen> screen) {
    // Gives null when the centre is not open. Many callers dereference the result at once, so they
    // first assert that mine() succeeded.
    auto nav = navOfTab(0);
    if (!nav) return nullptr;
    nav->pushViewController(screen, false);
    advanceSeconds(1);
    return screen;
  }
  // Waits for the count of requests to `path` to reach `count` and the
  // replies to be handled.
  bool sent(const std::string& path, std::size_t count) {
    if (!waitForRequests(path, count)) return false;
    // The wait above ends once the request has arrived. The reply still has to come back and the
    // views have to update, so the network is drained and the clock moved before a caller reads
    // rows or labels.
    settleNetwork();
    advanceSeconds(0.5);
    return true;
  }
  std::string lastForm(const std::string& path, const char* key) {
    auto all = requests(path);
    if (all.empty()) return "<none>";
    return all.back().field(key).value_or("<absent>");
  }
  // A failed ASSERT leaves only this helper and not the test that called it, so the id is added to
  // the message to show which tap was missed.
  void tapId(const std::string& id) {
    ASSERT_TRUE(driver().tap(ViewQuery::accessibilityId(id).onlyVisible()).has_value()) << id;
    advanceSeconds(0.5);
  }
};

// ---- Mine wiring -----------------------------------------------------------

TEST_F(WalletScreensWorld, MineEntriesPushTheirScreensWithTheirFlags) {
  auto page = mine();
  ASSERT_TRUE(page);
  struct Row {
    void (VLSuUserVC::*go)();
    bool ptb, stars;
    const char* path;
  };
  // Two flags on one ledger class select the ledger: isPtb, isStars, or neither for the getdjqlog
  // one. A row fails if the Mine page sets the wrong flag or the ledger asks the wrong path.
  const Row rows[] = {{&VLSuUserVC::goToPtbVc, true, false, "Userexpand/getptblog"},
                      {&VLSuUserVC::goToStarsVc, false, true, "Sdkhome/getstarcoinlog"},
                      {&VLSuUserVC::goToBillVc, false, false, "Sdkhome/getdjqlog"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    // Counted before the screen is opened, because the ledger sends its first request on loading.
    const auto before = requests(row.path).size();
    ((*page).*(row.go))();
    advanceSeconds(1);
    auto bill = std::dynamic_pointer_cast<VLSuBillVC>(top());
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->isPtb, row.ptb);
    EXPECT_EQ(bill->isStars, row.stars);
    EXPECT_TRUE(sent(row.path, before + 1));
    // Goes back to the Mine page so that top() in the next round can only be the newly pushed
    // ledger.
    navOfTab(0)->popViewControllerAnimated(false);
    advanceSeconds(1);
  }
  page->goToCouponVc();
  advanceSeconds(1);
  EXPECT_TRUE(std::dynamic_pointer_cast<VLSuCouponVC>(top()));
  navOfTab(0)->popViewControllerAnimated(false);
  advanceSeconds(1);
  page->goToOtherVC(13);
  advanceSeconds(1);
  EXPECT_TRUE(std::dynamic_pointer_cast<VLSuOrderVC>(top()));
  navOfTab(0)->popViewControllerAnimated(false);
  advanceSeconds(1);
  page->goToOtherVC(11);
  advanceSeconds(1);
  auto messages = std::dynamic_pointer_cast<VLUserMsgVC>(top());
  ASSERT_TRUE(messages);
  // The Mine page hands the message screen this block when it opens it; the block is what lowers
  // the badge after a message is read.
  EXPECT_TRUE(messages->refreshBlock);
}

// ---- Coupons ---------------------------------------------------------------

TEST_F(WalletScreensWorld, ClaimListHidesClaimedRowsAndCollapsesAClaimedOne) {
  // Set before the push, since the page puts the id in its first request. The number 42 arrives as
  // the form text "42".
  ShareVale::sharedInstance().xiaohao_id = 42;
  ASSERT_TRUE(mine());
  auto page = pushed(std::make_shared<VLSuCouponVC>());
  ASSERT_TRUE(sent("Sdkdetailxiao/couponlists", 1));
  EXPECT_EQ(lastForm("Sdkdetailxiao/couponlists", "type"), "ios");
  EXPECT_EQ(lastForm("Sdkdetailxiao/couponlists", "xiaohao_id"), "42");
  auto& table = *page->tableView();
  // Claimed rows stay in the list and are given height 0 instead of being removed. Index paths
  // therefore keep matching list positions: the third coupon is still section 2 although the
  // second is not visible.
  ASSERT_EQ(page->list().count(), 3);
  EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}).height(), 110);
  EXPECT_EQ(table.rectForRowAtIndexPath({1, 0}).height(), 0);
  snapshot("usercentre-coupon-claim", *page->view(), {"领取抵扣券，充值立减", "满328元可用"});
  page->didSelectRowAtIndexPath(table, {0, 0});
  ASSERT_TRUE(sent("Sdkdetailxiao/getcoupon", 1));
  EXPECT_EQ(requests("Sdkdetailxiao/getcoupon").back().bodyField("cid"), "501");
  EXPECT_TRUE(waitForText("领取成功"));
  // A successful claim collapses its row from 110 to 0 in place, while the refused claim further
  // down must leave its row at 110 so the user can still see it.
  EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}).height(), 0);
  // The same success text is awaited again after the claim-all. Without letting this toast fade,
  // that later wait could be met by the old one.
  clearToasts();
  page->didSelectRowAtIndexPath(table, {2, 0});
  ASSERT_TRUE(sent("Sdkdetailxiao/getcoupon", 2));
  EXPECT_TRUE(waitForText("抵扣券已领完"));
  EXPECT_EQ(table.rectForRowAtIndexPath({2, 0}).height(), 110);
  clearToasts();
  page->getAllCoupons();
  ASSERT_TRUE(sent("Sdkdetailxiao/getcouponall", 1));
  EXPECT_TRUE(waitForText("领取成功"));
  // Claiming everything empties the list locally. The next check holds the list path at one
  // request, so no refetch takes place.
  EXPECT_EQ(page->list().count(), 0);
  EXPECT_EQ(requests("Sdkdetailxiao/couponlists").size(), 1u);
}

TEST_F(WalletScreensWorld, RefusedClaimListToastsAndKeepsNothing) {
  ShareVale::sharedInstance().setUserName(std::string("pay31_refused"));
  ASSERT_TRUE(mine());
  auto page = pushed(std::make_shared<VLSuCouponVC>());
  ASSERT_TRUE(sent("Sdkdetailxiao/couponlists", 1));
  EXPECT_TRUE(waitForText("暂无可领取的抵扣券"));
  EXPECT_EQ(page->list().count(), 0);
  clearToasts();
  // An empty list does not stop the claim-all: the request is still sent and the refusal comes
  // from the reply.
  page->getAllCoupons();
  ASSERT_TRUE(sent("Sdkdetailxiao/getcouponall", 1));
  EXPECT_TRUE(waitForText("没有可领取的抵扣券"));
}

TEST_F(WalletScreensWorld, MyCouponTabsSendTheirStatus) {
  ASSERT_TRUE(mine());
  auto page = pushed(std::make_shared<VLSuMyCouponVC>());
  ASSERT_TRUE(sent("Sdkhomexiao/mycoupon", 1));
  EXPECT_EQ(lastForm("Sdkhomexiao/mycoupon", "status"), "1");
  EXPECT_EQ(lastForm("Sdkhomexiao/mycoupon", "pagecode"), "1");
  // The cell is asked for after the reply has settled; before that there is no row to build it
  // from.
  auto row =
      std::dynamic_pointer_cast<VLSuMyCouponCell>(page->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->bgPic()->image()->name(),
            VLImage::sdkImageNamed("vl_tab_myCouponBg1.png")->name());
  EXPECT_EQ(row->showL()->text(), "满30减5");
  snapshot("usercentre-mycoupon-1", *page->view(), {"满30减5", "可用"});
  struct Tab {
    const char* id;
    const char* status;
  };
  // The order is chosen so that each tap lands on a tab that is not the current one, as the
  // current tab is disabled. The page opens on tab 0, then goes to 1, 2 and back to 0. Status
  // values do not follow the tab index: tab 1 sends "2" and tab 2 sends "0".
  const Tab tabs[] = {{"mycoupon_tab_1", "2"}, {"mycoupon_tab_2", "0"}, {"mycoupon_tab_0", "1"}};
  // Starts at 1 for the request made on opening. Three taps bring it to 4, which is also the total
  // expected after the disabled tab is tried.
  std::size_t count = 1;
  for (const auto& tab : tabs) {
    SCOPED_TRACE(tab.id);
    tapId(tab.id);
    ASSERT_TRUE(sent("Sdkhomexiao/mycoupon", ++count));
    EXPECT_EQ(lastForm("Sdkhomexiao/mycoupon", "status"), tab.status);
    EXPECT_EQ(page->status, tab.status);
    auto cell = std::dynamic_pointer_cast<VLSuMyCouponCell>(
        page->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->status, tab.status);
    snapshot(std::string("usercentre-mycoupon-") + tab.status, *page->view(),
             {"满30可用", "已使用"});
  }
  // The chosen tab is disabled: tapping it sends nothing.
  auto chosen = page->nowBtn.lock();
  ASSERT_TRUE(chosen);
  EXPECT_FALSE(chosen->isEnabled());
  // Calls the handler directly, going round the button's disabled state, so the handler itself has
  // to ignore the chosen tab.
  page->btnClick(*chosen);
  settleNetwork();
  EXPECT_EQ(requests("Sdkhomexiao/mycoupon").size(), count);
}

TEST_F(WalletScreensWorld, PickerChoosesItsPathsByTheCouponNumber) {
  struct Row {
    const char* cid;
    const char* list;
    const char* claim;
    bool gid;
  };
  // A non-zero coupon number uses the single-coupon paths. "0", an empty text and "abc" all count
  // as no coupon number, use the all-coupons paths and add gid to the claim.
  const Row rows[] = {{"5", "Sdkdetailxiao/record", "Sdkdetailxiao/getcoupon", false},
                      {"0", "Sdkdetailxiao/allRecord", "Sdkdetailxiao/getcouponall", true},
                      {"", "Sdkdetailxiao/allRecord", "Sdkdetailxiao/getcouponall", true},
                      {"abc", "Sdkdetailxiao/allRecord", "Sdkdetailxiao/getcouponall", true}};
  ASSERT_TRUE(mine());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.cid);
    auto picker = VLSuCouponSubView::viewFromNib();
    ASSERT_TRUE(picker);
    // The picker is shown inside a cover view, as it has to take its superview away with it: after
    // a claim both the picker and the cover must be gone.
    auto cover =
        std::make_shared<platform::View>(platform::Application::shared().keyWindow()->bounds());
    cover->setBackgroundColor(platform::Color(0, 0, 0, 0.4));
    platform::Application::shared().keyWindow()->addSubview(cover);
    cover->addSubview(picker);
    picker->setCenter(cover->center());
    picker->cid = row.cid;
    // Three of the rows share the allRecord path, so its total keeps growing from round to round
    // and only the increase can be checked.
    const auto lists = requests(row.list).size();
    picker->loadData();
    ASSERT_TRUE(sent(row.list, lists + 1));
    ASSERT_EQ(picker->accounts().size(), 2u);
    advanceSeconds(0.5);
    const auto claims = requests(row.claim).size();
    // With no account chosen, doGet shows a toast and sends nothing. The network is settled before
    // the count is compared, so a stray request would be noticed.
    picker->doGet();
    EXPECT_TRUE(waitForText("请选择要领取的小号"));
    settleNetwork();
    EXPECT_EQ(requests(row.claim).size(), claims);
    clearToasts();
    // Forces the collection view to lay out its cells now; the driver can only tap an item that
    // already exists as a view.
    picker->collectionView()->layoutIfNeeded();
    ASSERT_TRUE(
        driver().tap(ViewQuery::accessibilityId("picker_item_1").onlyVisible()).has_value());
    ASSERT_TRUE(picker->selected().has_value());
    // Item 1 is the second account, whose id is the number 12. The claim below must send that id
    // as "12", not the item's position.
    EXPECT_EQ(picker->selected()->id, platform::Json(12));
    if (std::string(row.cid) == "5")
      snapshot("usercentre-coupon-picker", *picker, {"选择要领取的小号", "小号2"});
    picker->doGet();
    ASSERT_TRUE(sent(row.claim, claims + 1));
    const auto claim = requests(row.claim).back();
    EXPECT_EQ(claim.bodyField("xiaohao_id"), "12");
    EXPECT_EQ(claim.bodyField("gid").has_value(), row.gid);
    EXPECT_TRUE(waitForText("领取成功"));
    EXPECT_FALSE(picker->superview());
    EXPECT_FALSE(cover->superview());
    clearToasts();
  }
}

TEST_F(WalletScreensWorld, PickerStatusColours) {
  // No user centre is opened in this test, so the scenes are registered here before the cell is
  // loaded by name.
  registerUserCentreScenes();
  auto cell = platform::viewFromNib<VLSuCouponSubViewCol>(VLSuCouponSubViewCol::kReuseIdentifier,
                                                          URLEncode::getSdkBundle());
  ASSERT_TRUE(cell);
  cell->setAccount({.nickname = "a", .status = "未领"});
  EXPECT_EQ(cell->statusL()->backgroundColor(), platform::Color::clear());
  EXPECT_EQ(cell->statusL()->textColor(), platform::Color::lightGray());
  cell->setAccount({.nickname = "a", .status = "已领"});
  EXPECT_EQ(cell->statusL()->backgroundColor(), platform::Color::hex(0xB5BCD5));
  EXPECT_EQ(cell->statusL()->textColor(), platform::Color::hex(0x4958A7));
  cell->setSelected(true);
  EXPECT_EQ(cell->subL()->borderColor(), platform::Color::hex(0x4958A7));
}

// ---- Top-up ----------------------------------------------------------------

TEST_F(WalletScreensWorld, TypedAmountsAreCheckedAndWrittenWithOneDecimal) {
  struct Row {
    const char* typed;
    std::optional<std::string> sent;
  };
  // An amount needs digits, at most one point, at most one decimal and a value above zero. A
  // missing decimal is filled in, so "12" becomes "12.0" and "5." becomes "5.0". "12.35" is
  // refused and not rounded, so the user is never charged an amount that differs from the one
  // typed.
  const Row rows[] = {{"12", "12.0"},          {"12.5", "12.5"},      {"5.", "5.0"},
                      {"0.5", "0.5"},          {"", std::nullopt},    {".", std::nullopt},
                      {"0", std::nullopt},     {"0.0", std::nullopt}, {"1.2.3", std::nullopt},
                      {"12.35", std::nullopt}, {"abc", std::nullopt}, {"-1", std::nullopt}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    EXPECT_EQ(VLSuPtbVC::typedAmount(row.typed), row.sent);
  }
}

TEST_F(WalletScreensWorld, TopUpSendsPresetsAndTypedAmounts) {
  ASSERT_TRUE(mine());
  auto page = VLSuPtbVC::fromStoryboard();
  ASSERT_TRUE(page);
  std::string refreshed;
  // Attached before the push, because the balance is requested as the page loads and the block
  // runs with that reply.
  page->doRefreshBlock = [&refreshed](const std::string& b) { refreshed = b; };
  const auto balances = requests("Ttbpay/getTTB").size();
  pushed(page);
  ASSERT_TRUE(sent("Ttbpay/getTTB", balances + 1));
  EXPECT_EQ(page->ptbL()->text(), "120");
  EXPECT_EQ(refreshed, "120");
  snapshot("usercentre-ptb-preset", *page->view(), {"选择充值金额", "1000元", "立即充值"});
  page->doPay();
  ASSERT_TRUE(sent("Alipay/alipay", 1));
  // The page starts on the 10 preset. Presets are sent as plain whole numbers ("10", "1000"),
  // while a typed 12 is sent as "12.0".
  EXPECT_EQ(requests("Alipay/alipay").back().bodyField("b"), "10");
  EXPECT_EQ(requests("Alipay/alipay").back().bodyField("z"), "zfb");
  tapId("ptb_price_1000");
  page->doPay();
  ASSERT_TRUE(sent("Alipay/alipay", 2));
  EXPECT_EQ(requests("Alipay/alipay").back().bodyField("b"), "1000");
  // Setting the text alone does not go through the field's delegate. This call stands for the user
  // entering the field, which moves the page from the chosen 1000 preset to the typed amount.
  page->textFieldDidBeginEditing(*page->priceF());
  page->priceF()->setText("12");
  snapshot("usercentre-ptb-typed", *page->view(), {"12", "立即充值"});
  page->doPay();
  ASSERT_TRUE(sent("Alipay/alipay", 3));
  EXPECT_EQ(requests("Alipay/alipay").back().bodyField("b"), "12.0");
  for (const char* bad : {"", ".", "0", "1.2.3", "12.35"}) {
    SCOPED_TRACE(bad);
    // Each bad amount gives the same toast, so the last one must fade first or it would satisfy
    // the check for this one.
    clearToasts();
    page->priceF()->setText(bad);
    page->doPay();
    // shows() does not run the clock, so the toast has to be up as soon as doPay returns. The
    // missing progress indicator confirms that the amount was turned down before a request began.
    EXPECT_TRUE(shows("请输入有效金额"));
    EXPECT_FALSE(platform::ViewProgressIndicator::indicatorIn(*page->view()));
  }
  settleNetwork();
  EXPECT_EQ(requests("Alipay/alipay").size(), 3u);
}

TEST_F(WalletScreensWorld, AlipayOutcomesFetchTheBalanceOnlyAfterSuccess) {
  ASSERT_TRUE(mine());
  auto page = pushed(VLSuPtbVC::fromStoryboard());
  ASSERT_TRUE(sent("Ttbpay/getTTB", 1));
  struct Row {
    const char* status;
    const char* toast;
    bool balance;
  };
  // Only result 9000 counts as paid and leads to a new balance request. Cancelling (6001) and
  // failing (4000) give their own toasts and leave the request count as it was.
  const Row rows[] = {
      {"9000", "充值成功", true}, {"6001", "取消充值", false}, {"4000", "充值失败", false}};
  std::size_t orders = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.status);
    clearToasts();
    const auto balances = requests("Ttbpay/getTTB").size();
    page->doPay();
    ASSERT_TRUE(sent("Alipay/alipay", ++orders));
    // A result is only meaningful while a payment is waiting for one, so this is checked before
    // the result that Alipay would return is handed over.
    ASSERT_TRUE(VLPayPlug::sharedInstance().isPending());
    VLPayPlug::sharedInstance().setAlipayResultDic({{"resultStatus", row.status}});
    advanceSeconds(0.5);
    EXPECT_TRUE(waitForText(row.toast));
    // Drains the network before counting, so that a balance request wrongly sent after a cancelled
    // or failed payment would be seen.
    settleNetwork();
    EXPECT_EQ(requests("Ttbpay/getTTB").size(), balances + (row.balance ? 1 : 0));
  }
}

TEST_F(WalletScreensWorld, WeChatPagePopsAndAsksTheBalanceOnReturn) {
  ASSERT_TRUE(mine());
  auto page = pushed(VLSuPtbVC::fromStoryboard());
  ASSERT_TRUE(sent("Ttbpay/getTTB", 1));
  tapId("ptb_wx");
  EXPECT_EQ(page->nowBtn.lock(), page->wxBtn());
  page->doPay();
  ASSERT_TRUE(sent("Wxh5ptb/wxpay", 1));
  EXPECT_EQ(requests("Wxh5ptb/wxpay").back().bodyField("z"), "wx");
  advanceSeconds(1);
  auto pay = std::dynamic_pointer_cast<VLWebPayVC>(top());
  ASSERT_TRUE(pay);
  auto heading =
      std::dynamic_pointer_cast<platform::Label>(platform::navigationItem(*pay).titleView());
  ASSERT_TRUE(heading);
  EXPECT_EQ(heading->text(), "微信支付");
  ASSERT_TRUE(pay->webViewCallBack);
  // Copied out of the page before it is called, because the call pops that page; the copy keeps
  // the function alive even if the page lets go of its own.
  auto callback = pay->webViewCallBack;
  callback(*pay);
  advanceSeconds(1);
  EXPECT_EQ(top(), page);
  // The callback carries no payment outcome, so the balance is asked for on every return: one
  // request on opening and a second here.
  EXPECT_TRUE(sent("Ttbpay/getTTB", 2));
}

TEST_F(WalletScreensWorld, RefusedOrdersAndAddressesThatAreNotWebPagesToast) {
  struct Row {
    const char* user;
    bool wx;
    const char* path;
    const char* toast;
  };
  // In the last row the toast reads "success", yet no payment page may open because the address is
  // not a web page. All three rows must end with the indicator gone and the top-up page still on
  // top.
  const Row rows[] = {{"pay31_refused", false, "Alipay/alipay", "充值通道维护中"},
                      {"pay31_refused", true, "Wxh5ptb/wxpay", "微信通道维护中"},
                      {"pay31_scheme", true, "Wxh5ptb/wxpay", "success"}};
  ASSERT_TRUE(mine());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    ShareVale::sharedInstance().setUserName(std::string(row.user));
    // A new page for each row starts again from the default pay way, so the WeChat choice of one
    // row does not carry into the next.
    auto page = pushed(VLSuPtbVC::fromStoryboard());
    if (row.wx) tapId("ptb_wx");
    const auto before = requests(row.path).size();
    page->doPay();
    ASSERT_TRUE(sent(row.path, before + 1));
    EXPECT_TRUE(waitForText(row.toast));
    EXPECT_FALSE(platform::ViewProgressIndicator::indicatorIn(*page->view()));
    EXPECT_EQ(top(), page);
    navOfTab(0)->popViewControllerAnimated(false);
    advanceSeconds(1);
    clearToasts();
  }
}

TEST_F(WalletScreensWorld, RefusedBalanceLeavesTheLabel) {
  ShareVale::sharedInstance().setUserName(std::string("pay31_nobalance"));
  ASSERT_TRUE(mine());
  auto page = VLSuPtbVC::fromStoryboard();
  bool called = false;
  page->doRefreshBlock = [&called](const std::string&) { called = true; };
  const auto before = requests("Ttbpay/getTTB").size();
  pushed(page);
  ASSERT_TRUE(sent("Ttbpay/getTTB", before + 1));
  // A refused balance writes nothing: the label keeps "(null)" and the block is not run, so the
  // opener's own figure is not overwritten.
  EXPECT_EQ(page->ptbL()->text(), "(null)");
  EXPECT_FALSE(called);
}

// ---- Ledgers ---------------------------------------------------------------

TEST_F(WalletScreensWorld, LedgersSendTheirPathAndFilter) {
  struct Row {
    bool ptb, stars;
    const char* first;
    std::vector<std::string> options;
    const char* spending;
    bool spendingMenu;
    std::vector<std::string> spendingOptions;
    const char* name;
  };
  // The third row sets both flags and expects the isPtb paths, so isPtb wins over isStars. The
  // last row is the one whose menu options change between income and spending.
  const std::vector<Row> rows = {
      {true, false, "Userexpand/getptblog", {}, "Userexpand/payptblog", false, {}, "ptb"},
      {false,
       true,
       "Sdkhome/getstarcoinlog",
       {"后台发放", "金币兑换"},
       "Sdkhome/paystarcoinlog",
       false,
       {"后台发放", "金币兑换"},
       "stars"},
      {true, true, "Userexpand/getptblog", {}, "Userexpand/payptblog", false, {}, "both"},
      {false,
       false,
       "Sdkhome/getdjqlog",
       {"后台代充", "金币兑换", "渠道代充"},
       "Sdkhome/paydjqlog",
       true,
       {"游戏充值", "代理撤回"},
       "djq"}};
  ASSERT_TRUE(mine());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto bill = std::make_shared<VLSuBillVC>();
    bill->isPtb = row.ptb;
    bill->isStars = row.stars;
    const auto firsts = requests(row.first).size();
    pushed(bill);
    ASSERT_TRUE(sent(row.first, firsts + 1));
    // The first load sends screen 0, meaning no option has been picked. After that the value is
    // the option's index plus one: picking index 1 sends "2", and switching between income and
    // spending goes back to "1".
    EXPECT_EQ(lastForm(row.first, "screen"), "0");
    EXPECT_EQ(lastForm(row.first, "pagecode"), "1");
    EXPECT_EQ(bill->menuArr, row.options);
    EXPECT_EQ(bill->menuShown(), !row.options.empty());
    auto cell =
        std::dynamic_pointer_cast<VLSuBillCell>(bill->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->numL()->text(), "+10");
    if (!row.options.empty()) {
      EXPECT_EQ(bill->menu()->title(), row.options.front());
      bill->menu()->showDropDown();
      advanceSeconds(1);
      snapshot(std::string("usercentre-bill-") + row.name + "-menu", *bill->view(),
               {"+10", row.options[1]});
      bill->didSelectOptionAtIndex(*bill->menu(), 1, row.options[1]);
      bill->menu()->hideDropDown();
      ASSERT_TRUE(sent(row.first, firsts + 2));
      EXPECT_EQ(lastForm(row.first, "screen"), "2");
    } else {
      snapshot(std::string("usercentre-bill-") + row.name, *bill->view(), {"+10"});
    }
    const auto spends = requests(row.spending).size();
    tapId("bill_spending");
    ASSERT_TRUE(sent(row.spending, spends + 1));
    EXPECT_EQ(lastForm(row.spending, "screen"), "1");
    // The menu's visibility and its options are separate. On the stars spending side the options
    // are still filled in while the menu is hidden, so menuArr alone does not tell whether it
    // shows.
    EXPECT_EQ(bill->menuShown(), row.spendingMenu);
    EXPECT_EQ(bill->menuArr, row.spendingOptions);
    auto spent =
        std::dynamic_pointer_cast<VLSuBillCell>(bill->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(spent);
    // The sign comes from the side being viewed: income rows read "+10" and spending rows "-10".
    EXPECT_EQ(spent->numL()->text(), "-10");
    tapId("bill_income");
    ASSERT_TRUE(sent(row.first, requests(row.first).size()));
    EXPECT_EQ(lastForm(row.first, "screen"), "1");
    navOfTab(0)->popViewControllerAnimated(false);
    advanceSeconds(1);
  }
  auto refused = std::make_shared<VLSuBillVC>();
  ShareVale::sharedInstance().setUserName(std::string("pay31_refused"));
  const auto before = requests("Sdkhome/getdjqlog").size();
  pushed(refused);
  ASSERT_TRUE(sent("Sdkhome/getdjqlog", before + 1));
  EXPECT_TRUE(waitForText("暂无记录"));
  // Without a footer the user cannot pull for a second page of a list whose first page was
  // refused.
  EXPECT_FALSE(refused->showRefreshFooter());
}

// ---- Bookings --------------------------------------------------------------

TEST_F(WalletScreensWorld, BookingRowsShowTagsAndBadgeAndOpenTheBox) {
  ShareVale::sharedInstance().iosWapBoxUrl = std::string("https://box.example.test/app");
  ASSERT_TRUE(mine());
  auto page = pushed(std::make_shared<VLSuOrderVC>());
  ASSERT_TRUE(sent("Sdkhome/bookinglist", 1));
  EXPECT_EQ(lastForm("Sdkhome/bookinglist", "type"), "ios");
  struct Row {
    std::vector<std::string> tags;
    const char* badge;  // nullptr: hidden
  };
  // Tags and badge do not depend on each other: the first row has only a badge, the second only
  // tags, the third both. The padding spaces are part of the label text and are compared exactly.
  const Row rows[] = {{{}, "  0.1折  "},
                      {{" 首充 ", " 礼包 ", " VIP "}, nullptr},
                      {{" 首充 ", " 礼包 ", " VIP "}, "  5折  "}};
  for (long i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto cell =
        std::dynamic_pointer_cast<VLSuOrderCell>(page->tableView()->cellForRowAtIndexPath({i, 0}));
    ASSERT_TRUE(cell);
    for (int tag = 10; tag <= 12; ++tag) {
      auto label =
          std::dynamic_pointer_cast<platform::Label>(cell->contentView()->viewWithTag(tag));
      ASSERT_TRUE(label);
      // View tags 10 to 12 map to positions 0 to 2. Labels past the end of the row's tags must be
      // both hidden and emptied, so a cell used again for another row cannot keep old text.
      const auto k = static_cast<std::size_t>(tag - 10);
      EXPECT_EQ(label->isHidden(), k >= rows[i].tags.size());
      EXPECT_EQ(label->text(), k < rows[i].tags.size() ? rows[i].tags[k] : "");
    }
    EXPECT_EQ(cell->tagL()->isHidden(), rows[i].badge == nullptr);
    if (rows[i].badge) {
      EXPECT_EQ(cell->tagL()->text(), rows[i].badge);
    }
  }
  EXPECT_EQ(page->list().rows()[0]->gid, 1003);
  snapshot("usercentre-bookings", *page->view(), {"预约游戏5", "游戏预约"});
  page->didSelectRowAtIndexPath(*page->tableView(), {1, 0});
  // Tapping a booking hands the configured address to the URL opener instead of pushing a screen.
  EXPECT_EQ(platform::URLOpener::shared().openedURLs().back(), "https://box.example.test/app");
  tapId("order_mine");
  advanceSeconds(1);
  EXPECT_TRUE(std::dynamic_pointer_cast<VLSuMyOrderVC>(top()));
  ASSERT_TRUE(sent("Sdkhome/mybookinglist", 1));
  snapshot("usercentre-mybookings", *top()->view(), {"预约游戏5", "我的预约"});
}

// ---- Messages --------------------------------------------------------------

TEST_F(WalletScreensWorld, OpeningAnUnreadMessageLowersTheMineBadge) {
  auto mineVc = mine();
  ASSERT_TRUE(mineVc);
  // The badge is set by hand to a known 3, so the expected 2 does not depend on what the Mine page
  // loaded.
  mineVc->msgNumL()->setText("3");
  mineVc->msgNumL()->setHidden(false);
  // Opened through the Mine page and not with pushed(), because this route connects the block that
  // updates the badge.
  mineVc->goToOtherVC(11);
  advanceSeconds(1);
  auto page = std::dynamic_pointer_cast<VLUserMsgVC>(top());
  ASSERT_TRUE(page);
  ASSERT_TRUE(sent("Mynews/listnews", 1));
  EXPECT_EQ(lastForm("Mynews/listnews", "pagecode"), "1");
  ASSERT_EQ(page->list().count(), 3);
  snapshot("usercentre-messages", *page->view(), {"消息中心", "消息3", "内容1"});
  auto cell =
      std::dynamic_pointer_cast<VLUserMsgCell>(page->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->pointView()->isHidden());
  // Each row shows the message mark, not an empty disc.
  ASSERT_TRUE(cell->iconView()->image());
  EXPECT_NE(cell->iconView()->image()->name().find("vl_msg_icon"), std::string::npos);
  page->didSelectRowAtIndexPath(*page->tableView(), {0, 0});
  advanceSeconds(1);
  auto web = std::dynamic_pointer_cast<VLSuWebVC>(top());
  ASSERT_TRUE(web);
  EXPECT_EQ(web->name, "消息1");
  ASSERT_TRUE(sent("Mynews/news", 1));
  EXPECT_EQ(lastForm("Mynews/news", "id"), "701");
  // Marking message 701 as read was accepted, so the badge goes from 3 to 2.
  EXPECT_EQ(mineVc->msgNumL()->text(), "2");
  navOfTab(0)->popViewControllerAnimated(false);
  advanceSeconds(1);
  // Asked for again after coming back, since the table may have built a new cell for the row.
  auto read =
      std::dynamic_pointer_cast<VLUserMsgCell>(page->tableView()->cellForRowAtIndexPath({0, 0}));
  EXPECT_TRUE(read->pointView()->isHidden());
  snapshot("usercentre-messages-read", *page->view(), {"消息中心", "消息1"});
  // A read message sends nothing.
  page->didSelectRowAtIndexPath(*page->tableView(), {1, 0});
  settleNetwork();
  EXPECT_EQ(requests("Mynews/news").size(), 1u);
  navOfTab(0)->popViewControllerAnimated(false);
  advanceSeconds(1);
  // A refused mark-read is silent.
  page->didSelectRowAtIndexPath(*page->tableView(), {2, 0});
  ASSERT_TRUE(sent("Mynews/news", 2));
  // A refused mark-read must not run the badge block, so the count stays at 2.
  EXPECT_EQ(mineVc->msgNumL()->text(), "2");
  mineVc->msgNumL()->setText("1");
  // From 1 the count would reach zero, and the badge is then hidden instead of showing "0".
  page->refreshBlock();
  EXPECT_TRUE(mineVc->msgNumL()->isHidden());
}

TEST_F(WalletScreensWorld, MessagesRefusedOrSinglePage) {
  ASSERT_TRUE(mine());
  ShareVale::sharedInstance().setUserName(std::string("pay31_refused"));
  auto refused = pushed(std::make_shared<VLUserMsgVC>());
  ASSERT_TRUE(sent("Mynews/listnews", 1));
  EXPECT_TRUE(waitForText("消息获取失败"));
  EXPECT_FALSE(refused->showRefreshFooter());
  navOfTab(0)->popViewControllerAnimated(false);
  clearToasts();
  ShareVale::sharedInstance().setUserName(std::string("pay31_single"));
  auto single = pushed(std::make_shared<VLUserMsgVC>());
  // The total is 2 because the refused page already sent one request to this path.
  ASSERT_TRUE(sent("Mynews/listnews", 2));
  advanceSeconds(1);
  // When the first page is also the last, the end-of-list title shows at once, without a footer
  // pull.
  EXPECT_TRUE(shows(kVLNoMoreDataTitle));
}

// ---- Paging ----------------------------------------------------------------

TEST_F(WalletScreensWorld, NextPagesFollowThePagingRule) {
  struct List {
    const char* path;
    // A factory and not a shared instance, because every user in the inner loop needs a page that
    // starts again from page 1.
    std::function<std::shared_ptr<VLRefreshViewController>()> make;
  };
  const List lists[] = {{"Sdkhomexiao/mycoupon", [] { return std::make_shared<VLSuMyCouponVC>(); }},
                        {"Sdkhome/getdjqlog", [] { return std::make_shared<VLSuBillVC>(); }},
                        {"Sdkhome/bookinglist", [] { return std::make_shared<VLSuOrderVC>(); }},
                        {"Sdkhome/mybookinglist", [] { return std::make_shared<VLSuMyOrderVC>(); }},
                        {"Mynews/listnews", [] { return std::make_shared<VLUserMsgVC>(); }}};
  ASSERT_TRUE(mine());
  for (const auto& list : lists) {
    // The first two users get a second page that is dropped or comes without its number; the third
    // gets a proper one. The page number moves on only in the last case.
    for (const char* user : {"pay31_drop", "pay31_nopage", "demo_player"}) {
      SCOPED_TRACE(std::string(list.path) + " " + user);
      ShareVale::sharedInstance().setUserName(std::string(user));
      auto page = list.make();
      const auto before = requests(list.path).size();
      pushed(page);
      ASSERT_TRUE(sent(list.path, before + 1));
      // Taken before the footer pull, so that both growth and no change can be measured against
      // the first page.
      const auto rows = page->numberOfRowsInSection(*page->tableView(), 0);
      EXPECT_EQ(page->page, 1);
      page->tableViewDidTriggerFooterRefresh();
      ASSERT_TRUE(sent(list.path, before + 2));
      EXPECT_EQ(lastForm(list.path, "pagecode"), "2");
      advanceSeconds(1);
      if (std::string(user) == "demo_player") {
        EXPECT_EQ(page->page, 2);
        EXPECT_GT(page->numberOfRowsInSection(*page->tableView(), 0), rows);
        EXPECT_TRUE(shows(kVLNoMoreDataTitle));
      } else {
        EXPECT_EQ(page->page, 1);
        EXPECT_EQ(page->numberOfRowsInSection(*page->tableView(), 0), rows);
        // The page is still 1 after the failed pull, so pulling again must ask for page 2 once
        // more. Had the number been raised when the request was sent, this would ask for page 3
        // and the rows of page 2 would be lost.
        page->tableViewDidTriggerFooterRefresh();
        ASSERT_TRUE(sent(list.path, before + 3));
        EXPECT_EQ(lastForm(list.path, "pagecode"), "2");
      }
      navOfTab(0)->popViewControllerAnimated(false);
      advanceSeconds(1);
    }
  }
}

}  // namespace
}  // namespace channel::testing
