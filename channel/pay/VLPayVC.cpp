/*
 * Opens a payment screen for one order, loads the pay ways from the server and draws them beside a
 * price summary, then sends the chosen payment and reports its outcome. loadToPayVCWithroleid
 * fills the order, callbacks and price before presenting, because viewDidLoad reads them. The
 * server reply fills dataSource_ and price_, and each change of way, subsidy or coupon goes
 * through price_ and is then redrawn by showPrice. Coin, voucher and star payments report straight
 * from the server reply, while wallet and WeChat payments end in a notice whose buttons report the
 * result. close() is the common way out and takes effect once.
 */
#include "channel/pay/VLPayVC.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "channel/api/VLPayAPI.h"
#include "channel/helpers/QNColor.h"
#include "channel/helpers/URLEncode.h"
#include "channel/models/PayResponses.h"
#include "channel/pay/VLCouponsVC.h"
#include "channel/pay/VLPayCell.h"
#include "channel/pay/VLPayNoticeView.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/FloatingButton.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/KVDWindowManager.h"
#include "channel/ui/VLBaseNav.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLWebPayVC.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/NetWorkManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ContextSlot.h"
#include "platform/foundation/URLOpener.h"
#include "platform/log/Log.h"
#include "platform/log/LogFields.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/Window.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {

// The pay centre on screen (one at a time).
struct OpenPayCentreTag;
using OpenPayCentre = platform::ContextSlot<std::weak_ptr<VLPayVC>, OpenPayCentreTag>;

std::shared_ptr<platform::Label> payCentreLabel(double size, platform::Color color,
                                                bool bold = false) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(bold ? platform::Font::boldSystemFont(size) : platform::Font::systemFont(size));
  label->setTextColor(color);
  return label;
}

// A way that is not an object or has no "z" yields 0, so callers can switch on the result without
// checking the entry first.
long payWayCode(const platform::Json& way) {
  return way.is_object() && way.contains("z") ? static_cast<long>(platform::integerValue(way["z"]))
                                              : 0;
}

// The pointer refers to a value inside the given way, so it is good only while that way stays
// unchanged. Null means the key is missing, which callers treat as "not supported".
const platform::Json* payWayField(const platform::Json& way, const char* key) {
  return way.is_object() && way.contains(key) ? &way[key] : nullptr;
}

}  // namespace

// Each scene is looked up before it is registered, so this can run on every order and again before
// the coupon picker opens without registering anything twice.
void VLPayVC::registerScenes() {
  auto& registry = platform::SceneRegistry::shared();
  if (!registry.scene(kStoryboard, kIdentifier))
    registry.registerScene<VLPayVC>(kStoryboard, kIdentifier);
  if (!registry.scene(VLCouponsVC::kStoryboard, VLCouponsVC::kIdentifier))
    registry.registerScene<VLCouponsVC>(VLCouponsVC::kStoryboard, VLCouponsVC::kIdentifier);
}

// The slot holds a weak pointer, so it does not keep the screen alive, and a destroyed pay centre
// reads as null here even if nobody cleared the slot.
std::shared_ptr<VLPayVC> VLPayVC::current() {
  return OpenPayCentre::get().lock();
}

// The checks run from cheapest to most involved: amount, open centre, root controller. Nothing
// visible changes until they have passed, so an early return has no floating button or slot to
// restore.
void VLPayVC::loadToPayVCWithroleid(const ChannelOrder& order, Success success, Failure faild) {
  const std::string& aliPayMoney = order.money;
  if (!URLEncode::isNumber(aliPayMoney)) {
    KVDMessage::showMessage(std::string("金额格式异常"));
    return;
  }
  if (current()) {
    platform::log::warn("pay centre: an order while one is open refused");
    if (faild) faild("支付失败", "1", aliPayMoney);
    return;
  }
  registerScenes();
  auto window = KVDWindowManager::topWindow();
  auto root = window ? window->rootViewController() : nullptr;
  if (!root) {
    platform::log::warn("pay centre: no root controller to present from");
    if (faild) faild("支付失败", "1", aliPayMoney);
    return;
  }
  auto pay = platform::Storyboard::named(kStoryboard, URLEncode::getSdkBundle())
                 .instantiateViewController<VLPayVC>(kIdentifier);
  if (!pay) return;
  // These fields must be set before the controller is presented: viewDidLoad calls initUI, which
  // shows the product name and the amounts held by price_.
  pay->order_ = order;
  pay->success_ = std::move(success);
  pay->failure_ = std::move(faild);
  pay->price_ = PayPrice(aliPayMoney);
  hideFloatingButton();
  auto nav = std::make_shared<VLBaseNav>(pay);
  nav->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
  // The slot is filled before presenting, so a second order arriving during the presentation
  // already finds this centre and is refused.
  OpenPayCentre::set(pay);
  root->presentViewController(nav, true);
  if (!nav->presentingViewController()) {
    // The root could not present (it is showing or closing another screen).
    platform::log::warn("pay centre: could not be presented");
    // Undo what was done before presenting: empty the slot and bring the floating button back
    // unless the session hides it. The failure callback runs last, so an order placed from inside
    // it is not turned away by the one-at-a-time check.
    OpenPayCentre::set({});
    if (!ShareVale::sharedInstance().isHideSuspend) showFloatingButton();
    if (pay->failure_) pay->failure_("支付失败", "1", aliPayMoney);
  }
}

VLPayVC::VLPayVC() = default;
VLPayVC::~VLPayVC() = default;

// Builds the whole view tree in code, shows the order's own amounts at once and then asks the
// server for the pay ways. Frames are left to viewDidLayoutSubviews, apart from the fixed row
// titles.
void VLPayVC::viewDidLoad() {
  PLATFORM_ASSERT_MAIN_THREAD();
  using namespace platform;
  VLBaseVC::viewDidLoad();
  dataSource_ = Json::array();
  SetBarTitleViewWithTitle("充值中心", VLImage::sdkImageNamed("vor_pay_titleIcon"));
  view()->setBackgroundColor(Color::rgb255(250, 250, 250));
  view()->setAccessibilityIdentifier("VLPayVC");

  scroll_ = std::make_shared<ScrollView>();
  view()->addSubview(scroll_);

  productNameL_ = payCentreLabel(16, Color::hex(0x333333), true);
  productNameL_->setAccessibilityIdentifier("VLPayVC.productName");
  moneyL_ = payCentreLabel(13, Color::hex(0x999999));
  moneyL_->setAccessibilityIdentifier("VLPayVC.money");
  realMoneyL_ = payCentreLabel(22, Color::hex(0xF2453D), true);
  realMoneyL_->setAccessibilityIdentifier("VLPayVC.realMoney");
  discountL_ = payCentreLabel(13, Color::hex(0x6137E7));
  discountL_->setAccessibilityIdentifier("VLPayVC.discount");

  billionView_ = std::make_shared<View>();
  billionView_->setBackgroundColor(Color::white());
  billionView_->setClipsToBounds(true);
  auto billionTitle = payCentreLabel(14, Color::hex(0x333333));
  billionTitle->setText("百亿补贴");
  billionTitle->setFrame(Rect(15, 0, 80, kBillionRowHeight));
  billionView_->addSubview(billionTitle);
  billionShowL_ = payCentreLabel(13, Color::hex(0xF2453D));
  billionShowL_->setAccessibilityIdentifier("VLPayVC.billionShow");
  billionView_->addSubview(billionShowL_);
  billionBtn_ = std::make_shared<Button>();
  billionBtn_->setAccessibilityIdentifier("VLPayVC.billion");
  billionBtn_->setTitle("未使用", ControlState::Normal);
  billionBtn_->setTitle("已使用", ControlState::Selected);
  billionBtn_->setTitleColor(Color::hex(0x999999), ControlState::Normal);
  billionBtn_->setTitleColor(Color::hex(0x6137E7), ControlState::Selected);
  billionBtn_->titleLabel()->setFont(Font::systemFont(13));
  // The handlers are bound weakly because the controller owns the buttons; a strong capture would
  // form a cycle and keep the closed screen alive.
  billionBtn_->addTarget(ControlEvents::TouchUpInside,
                         bindWeak(this, [](VLPayVC& self, Control&) { self.doBillionBtnClick(); }));
  billionView_->addSubview(billionBtn_);

  auto couponRow = std::make_shared<View>();
  couponRow->setBackgroundColor(Color::white());
  // The coupon row has no member of its own. viewDidLayoutSubviews finds it again through tag 21,
  // so the two numbers must stay equal.
  couponRow->setTag(21);
  auto couponTitle = payCentreLabel(14, Color::hex(0x333333));
  couponTitle->setText("抵扣券");
  couponTitle->setFrame(Rect(15, 0, 80, 44));
  couponRow->addSubview(couponTitle);
  couponBtn_ = std::make_shared<Button>();
  couponBtn_->setAccessibilityIdentifier("VLPayVC.coupon");
  couponBtn_->titleLabel()->setFont(Font::systemFont(13));
  couponBtn_->setContentHorizontalAlignment(ContentHorizontalAlignment::Right);
  couponBtn_->addTarget(ControlEvents::TouchUpInside,
                        bindWeak(this, [](VLPayVC& self, Control&) { self.goToCoupons(); }));
  couponRow->addSubview(couponBtn_);

  tableView_ = std::make_shared<TableView>();
  tableView_->setAccessibilityIdentifier("VLPayVC.ways");
  // The table does not scroll by itself: it is laid out at the full height of its rows, and the
  // surrounding scroll_ moves everything together.
  tableView_->setScrollEnabled(false);
  tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
  tableView_->setRowHeight(kRowHeight);
  // The factory has to be in place before the first reload, since cellForRowAtIndexPath dequeues
  // by this identifier.
  tableView_->registerCellFactory(VLPayCell::kReuseIdentifier, [](const std::string& id) {
    return std::make_shared<VLPayCell>(id);
  });
  tableView_->setDataSource(std::weak_ptr<TableViewDataSource>(weakSelf(this)));
  tableView_->setDelegate(std::weak_ptr<TableViewDelegate>(weakSelf(this)));

  payBtn_ = std::make_shared<Button>();
  payBtn_->setAccessibilityIdentifier("VLPayVC.pay");
  payBtn_->setTitle("立即支付", ControlState::Normal);
  payBtn_->setTitleColor(Color::white(), ControlState::Normal);
  payBtn_->setTitleColor(Color::white().withAlpha(0.6), ControlState::Disabled);
  payBtn_->setBackgroundColor(Color::hex(0x6137E7));
  payBtn_->setCornerRadius(22);
  payBtn_->addTarget(ControlEvents::TouchUpInside,
                     bindWeak(this, [](VLPayVC& self, Control&) { self.doPay(); }));

  for (const std::shared_ptr<View>& v :
       std::initializer_list<std::shared_ptr<View>>{productNameL_, moneyL_, realMoneyL_, discountL_,
                                                    billionView_, couponRow, tableView_, payBtn_})
    scroll_->addSubview(v);

  // initUI runs first so the order and its price are readable while the request is under way, or
  // if it fails.
  initUI();
  loadPayWays();
}

// Stacks everything from a running y. In portrait at width 375 the column is 345 wide and the ways
// and pay button follow the coupon row. In landscape at width 800 the column is 370, the ways move
// to a second column at x 415, and the pay button stays in the first.
void VLPayVC::viewDidLayoutSubviews() {
  using platform::Rect;
  const auto bounds = view()->bounds();
  scroll_->setFrame(bounds);
  const double top = 0;
  const bool landscape = bounds.width() > bounds.height();
  const double columnWidth = landscape ? bounds.width() / 2 - 30 : bounds.width() - 30;
  double y = top + 10;
  productNameL_->setFrame(Rect(15, y, columnWidth, 24));
  y += 28;
  realMoneyL_->setFrame(Rect(15, y, columnWidth, 32));
  y += 34;
  // The discount reads right after the struck price it applies to.
  const double lineWidth = std::min(moneyL_->intrinsicContentSize().width, columnWidth / 2);
  moneyL_->setFrame(Rect(15, y, lineWidth, 20));
  discountL_->setFrame(Rect(15 + lineWidth + 8, y, columnWidth - lineWidth - 8, 20));
  y += 30;
  billionView_->setHidden(billionViewH_ <= 0);
  billionView_->setFrame(Rect(15, y, columnWidth, billionViewH_));
  billionShowL_->setFrame(Rect(95, 0, columnWidth - 190, kBillionRowHeight));
  billionBtn_->setFrame(Rect(columnWidth - 80, 6, 70, 30));
  // Without the subsidy the coupon row starts at y 102. With it, the row's 42 plus a gap of 8 move
  // it to 152, so no empty gap is left when the subsidy is absent.
  y += billionViewH_ + (billionViewH_ > 0 ? 8 : 0);
  if (auto couponRow = scroll_->viewWithTag(21)) {
    couponRow->setFrame(Rect(15, y, columnWidth, 44));
    couponBtn_->setFrame(Rect(95, 0, columnWidth - 105, 44));
  }
  y += 52;
  double tableX = 15, tableY = y;
  if (landscape) {
    tableX = bounds.width() / 2 + 15;
    tableY = top + 10;
    payBtn_->setFrame(Rect(15, y + 6, columnWidth, 44));
    y += 56;
  }
  tableView_->setFrame(Rect(tableX, tableY, columnWidth, tableViewH_));
  if (!landscape) {
    // With three ways and no subsidy the table starts at 154 and is 150 high, so the button lands
    // at 154 + 150 + 16 = 320 and the content ends at 380.
    y += tableViewH_ + 16;
    payBtn_->setFrame(Rect(15, y, columnWidth, 44));
    y += 60;
  }
  // In landscape either column can be the longer one. Without the subsidy the left column ends at
  // 210, while five ways on the right end at 10 + 250 + 16 = 276, so 276 becomes the content
  // height.
  const double bottom = std::max(y, tableY + tableViewH_ + 16);
  scroll_->setContentSize({bounds.width(), bottom});
}

// Runs once when the view loads and again after the server reply, when the discount and subsidy
// have been put into price_.
void VLPayVC::initUI() {
  productNameL_->setText(order_.productName);
  price_.initUI();
  showPrice();
}

// The widgets hold no pricing state of their own; all texts, colours and the subsidy button's
// selected state are read from price_. Anything that changes price_ must call this afterwards, or
// the screen shows old amounts.
void VLPayVC::showPrice() {
  setLinePrice(price_.linePrice());
  realMoneyL_->setText(price_.realPrice());
  discountL_->setText(price_.discountLabel());
  couponBtn_->setTitle(price_.couponTitle(), platform::ControlState::Normal);
  couponBtn_->setTitleColor(QNColor::colorWithHexString(price_.couponTitleColor()),
                            platform::ControlState::Normal);
  billionBtn_->setSelected(price_.billionSelected());
  billionShowL_->setText(price_.billionShowText());
  view()->setNeedsLayout();  // the discount follows the struck price's width
}

// The strikethrough belongs to the attributed text and not to the label, so it is built anew for
// each amount.
void VLPayVC::setLinePrice(const std::string& text) {
  platform::TextAttributes struck;
  struck.strikethroughStyle = platform::UnderlineStyle::Single;
  platform::AttributedString line(text, struck);
  moneyL_->setAttributedText(line);
}

// An empty optional means there is nothing to tell the user. This lets callers pass on the
// optional message that price_ returns without testing it.
void VLPayVC::toast(const std::optional<std::string>& text) {
  if (text) KVDMessage::showMessage(text, view());
}

void VLPayVC::loadPayWays() {
  // The progress display is taken down by whichever callback runs. close() dismisses it too, which
  // covers a screen closed before the reply arrives.
  platform::ProgressHUD::show();
  auto& session = ShareVale::sharedInstance();
  platform::Json parameters = platform::Json::object();
  // A missing session value is sent as the text "(null)", so the request carries the same four
  // keys in every case.
  parameters["zz"] = session.userName().value_or("(null)");
  parameters["z"] = session.appID().value_or("(null)");
  parameters["b"] = session.gameID().value_or("(null)");
  parameters["bb"] = session.chanelid().value_or("(null)");
  NetWorkManager::sharedInstance().PostCouponURL(
      "PayBillion/getPayWayios", parameters,
      platform::bindWeak(
          this, [](VLPayVC& self, const platform::Json& reply) { self.didLoadPayWays(reply); }),
      platform::bindWeak(this, [](VLPayVC& self, const platform::HttpError&) {
        platform::ProgressHUD::dismiss();
        self.toast(std::string("服务器错误"));
      }));
}

// Accepts the reply only if "code" is 1 and "data" is an array. Otherwise the list, balances and
// price stay as they were and the user just sees a message. A missing key reads as null through
// the field helper.
void VLPayVC::didLoadPayWays(const platform::Json& reply) {
  platform::log::info("结果 = {}", platform::log::fields(platform::textOf(reply)));
  platform::ProgressHUD::dismiss();
  const auto field = [&reply](const char* key) -> platform::Json {
    return reply.is_object() && reply.contains(key) ? reply[key] : platform::Json();
  };
  if (platform::integerValue(field("code")) != 1) {
    const platform::Json message = field("msg");
    // A refusal without "msg" produces an empty optional, so the screen stays silent instead of
    // showing the text of a null value.
    toast(message.is_null() ? std::optional<std::string>() : platform::textOf(message));
    return;
  }
  if (!field("data").is_array()) {
    toast(std::string("数据格式错误"));
    return;
  }
  dataSource_ = field("data");
  // The balances are written into the cells by cellForRowAtIndexPath, so they must be stored
  // before reloadData. Note that ptb_ comes from the key "ttb".
  djq_ = static_cast<double>(platform::floatValue(field("djq")));
  ptb_ = static_cast<double>(platform::floatValue(field("ttb")));
  xin_ = static_cast<double>(platform::floatValue(field("starcoin")));
  price_.setDiscount(platform::floatValue(field("discount")));
  const bool billion = platform::boolValue(field("billion"));
  billionViewH_ = billion ? kBillionRowHeight : 0;
  price_.setBillion(billion, platform::floatValue(field("b_discount")),
                    platform::boolValue(field("coupon")));
  tableView_->reloadData();
  // Keeps the table exactly as tall as its content: four ways give 4 * 50 = 200. It must follow
  // each change of dataSource_, because the table cannot scroll to rows that do not fit.
  tableViewH_ = static_cast<double>(dataSource_->size()) * kRowHeight;
  initUI();
  view()->setNeedsLayout();
  // The first way is chosen in a later turn of the main queue, after this method has finished its
  // reload and price setup. The steps mirror didSelectRowAtIndexPath: remember the index, then
  // pass the way's code and subsidy flag to the price.
  platform::mainQueue()->async(platform::bindWeak(this, [](VLPayVC& self) {
    // With an empty list selectedIndex_ stays -1, chosenWay() returns null and no pay style is set
    // from here.
    if (self.dataSource_->empty()) return;
    self.selectedIndex_ = 0;
    self.tableView_->selectRowAtIndexPath(platform::IndexPath(0, 0), true,
                                          platform::TableViewScrollPosition::None);
    const auto& first = (*self.dataSource_)[0];
    const auto* support = payWayField(first, "c");
    self.setPayViewWithPayStyle(static_cast<unsigned>(payWayCode(first)),
                                support && platform::boolValue(*support));
    // An offered subsidy is applied at once by going through the same path as a tap. That path
    // needs selectedIndex_ to be set already, and it shows a message if the first way does not
    // support the subsidy.
    if (self.price_.billionOffered()) self.doBillionBtnClick();
  }));
}

// Null covers both "nothing chosen yet" (-1) and an index past the end of the list. The pointer
// leads into dataSource_, so it must not be kept across a reload.
const platform::Json* VLPayVC::chosenWay() const {
  if (selectedIndex_ < 0 || static_cast<std::size_t>(selectedIndex_) >= dataSource_->size())
    return nullptr;
  return &(*dataSource_)[static_cast<std::size_t>(selectedIndex_)];
}

bool VLPayVC::chosenWaySupportsBillion() const {
  const auto* way = chosenWay();
  const auto* support = way ? payWayField(*way, "c") : nullptr;
  return support && platform::integerValue(*support) == 1;
}

// price_ decides what switching the way does to the amounts and may return a message for the user.
// The redraw follows whether or not there was one.
void VLPayVC::setPayViewWithPayStyle(unsigned code, bool isSupprotBillion) {
  toast(price_.setPayStyle(code, isSupprotBillion));
  showPrice();
}

// A tap with no chosen way, or with one that does not support the subsidy, leaves price_ untouched
// and only shows a message. The button's selected look is not toggled here; showPrice takes it
// from price_ after the tap is processed.
void VLPayVC::doBillionBtnClick() {
  const auto* way = chosenWay();
  if (!way || !chosenWaySupportsBillion()) {
    toast(std::string("当前支付不支持百亿补贴"));
    return;
  }
  const auto* support = payWayField(*way, "c");
  toast(price_.tapBillion(static_cast<unsigned>(payWayCode(*way)),
                          support && platform::boolValue(*support)));
  showPrice();
}

void VLPayVC::goToCoupons() {
  // openCoupons returns a text when coupons are barred in the present state and nothing when the
  // picker may open.
  if (auto barred = price_.openCoupons(chosenWaySupportsBillion())) {
    toast(barred);
    return;
  }
  registerScenes();
  auto picker = platform::Storyboard::named(kStoryboard, URLEncode::getSdkBundle())
                    .instantiateViewController<VLCouponsVC>(VLCouponsVC::kIdentifier);
  if (!picker) return;
  // The picker gets the order's full amount, not the price reduced by discount or subsidy.
  picker->money = order_.money;
  picker->couponsBlock =
      platform::bindWeak(this, [](VLPayVC& self, const std::shared_ptr<VLCouponsModel>& model) {
        self.didPickCoupon(model);
      });
  picker->setModalPresentationStyle(platform::ModalPresentationStyle::Custom);
  picker->setModalTransitionStyle(platform::ModalTransitionStyle::CrossDissolve);
  presentViewController(picker, true);
}

// A null model leaves the present coupon choice as it is. Otherwise the coupon's id and both of
// its amounts go to price_, which the next payment() reads.
void VLPayVC::didPickCoupon(const std::shared_ptr<VLCouponsModel>& model) {
  if (!model) return;
  price_.pickCoupon(model->cid, model->pay_money, model->coupon_money);
  showPrice();
}

// Paying.

void VLPayVC::doPay() {
  // The style is the one held by price_, not a fresh look at the selected row, so a row selection
  // counts only once setPayViewWithPayStyle has passed it on. A code without a case here does
  // nothing, and the button stays enabled.
  switch (price_.payStyle()) {
    case kPayWayPtb: goToPtbPay(); break;
    case kPayWayDjq:
    case kPayWayXin: goToBalancePay(price_.payStyle()); break;
    case kPayWayAlipay: goToAlipayAppPayWithUrl("AlipayappBillion/apppay"); break;
    case kPayWayAlipayOther: goToAlipayAppPayWithUrl("AlipayappotherBillion/apppay"); break;
    case kPayWayWx: goToGFWxPayWithUrl("Wxh5Billion/h5pay"); break;
    case kPayWayWxOther: goToGFWxPayWithUrl("Wxh5otherBillion/h5pay"); break;
    default: break;
  }
}

// Built anew on each attempt, so it reflects the coupon, subsidy and amounts at the moment of the
// tap. Ways that need no order number leave that field empty.
VLPayAPI::Payment VLPayVC::payment() const {
  const auto amounts = price_.requestAmounts();
  return {.money = amounts.money,
          .realMoney = amounts.realMoney,
          .cid = price_.chosenCouponId(),
          .sb = price_.subsidyFlag(),
          .discount = price_.discountText2(),
          .orderNumber = amounts.makesOrderNumber
                             ? std::optional<std::string>(URLEncode::getOrderNumber())
                             : std::nullopt};
}

void VLPayVC::goToPtbPay() {
  // Disabled until the reply, so a second tap cannot send the same payment twice. Success closes
  // the screen and needs no re-enabling, while failure enables the button again for another try.
  payBtn_->setEnabled(false);
  VLPayAPI::doPtbPayWithMoney(
      order_, payment(),
      platform::bindWeak(this,
                         [](VLPayVC& self, std::shared_ptr<PtbPay> reply) {
                           self.reportSuccess(reply ? platform::textOf(*reply->mesage) : "");
                           self.close();
                         }),
      platform::bindWeak(
          this, [](VLPayVC& self, const platform::Json& message, const platform::Json& code) {
            // The game is told of the failure although the screen stays open, so a later attempt
            // on the same order can report again.
            self.toast(platform::textOf(message));
            self.payBtn_->setEnabled(true);
            self.reportFailure(platform::textOf(message), platform::textOf(code));
          }));
}

// Both balance ways share the same callbacks and differ only in the request. Every code other than
// kPayWayDjq is paid with stars, and doPay passes only kPayWayDjq or kPayWayXin.
void VLPayVC::goToBalancePay(unsigned code) {
  payBtn_->setEnabled(false);
  auto success = platform::bindWeak(this, [](VLPayVC& self, std::shared_ptr<DiscountPayWay> reply) {
    self.reportSuccess(reply ? platform::textOf(*reply->mesage) : "");
    self.close();
  });
  auto failure = platform::bindWeak(
      this, [](VLPayVC& self, const platform::Json& message, const platform::Json& status) {
        self.toast(platform::textOf(message));
        self.payBtn_->setEnabled(true);
        self.reportFailure(platform::textOf(message), platform::textOf(status));
      });
  if (code == kPayWayDjq) {
    VLPayAPI::doDjqPayWithMoney(order_, payment(), success, failure);
  } else {
    VLPayAPI::doStarsPayWithMoney(order_, payment(), success, failure);
  }
}

// Works in two steps: the server first prepares the payment for the given address, then the shared
// plug carries it out. The button stays disabled after a good reply, because both buttons of the
// following notice close the screen.
void VLPayVC::goToAlipayAppPayWithUrl(const std::string& url) {
  payBtn_->setEnabled(false);
  VLPayAPI::doAlipayAppPayWithMoney(
      order_, payment(), url,
      platform::bindWeak(this,
                         [](VLPayVC& self, std::shared_ptr<AlipayInfo> info) {
                           auto& plug = VLPayPlug::sharedInstance();
                           // The plug is a shared object, so this payment's data and pay way must
                           // be set before doPay, or it would run with whatever an earlier payment
                           // left there.
                           plug.setAlipayInfo(std::move(info));
                           plug.setPayWay(0);
                           plug.doPay(platform::bindWeak(
                               &self, [](VLPayVC& pay, unsigned, const std::string& status,
                                         const std::optional<PayError>& error) {
                                 // The same status text is both shown and later reported. Whether
                                 // it counts as success depends only on error being empty.
                                 pay.showNotice(error, status, status);
                               }));
                         }),
      platform::bindWeak(this, [](VLPayVC& self, const platform::Json& message) {
        self.appOrderRefused(message);
      }));
}

// The server returns the address of a payment page, which is pushed onto the navigation stack. The
// page's callback does not say whether the money went through, so the result has to be found by
// polling.
void VLPayVC::goToGFWxPayWithUrl(const std::string& url) {
  payBtn_->setEnabled(false);
  VLPayAPI::doWxPayWithMoney(
      order_, payment(), url,
      platform::bindWeak(
          this,
          [](VLPayVC& self, std::shared_ptr<NotifyServer> reply) {
            auto page = std::make_shared<VLWebPayVC>();
            page->url = reply && reply->url->is_string() ? reply->url->get<std::string>() : "";
            page->isGFWXH5 = true;
            page->setTitle("微信支付");
            page->webViewCallBack = platform::bindWeak(&self, [](VLPayVC& pay, VLWebPayVC&) {
              pay.payBtn_->setEnabled(true);
              if (auto nav = platform::navigationController(pay))
                nav->popViewControllerAnimated(true);
              // The notice starts out as a failure with the label "支付中...". If the user presses a
              // button before the poll confirms the payment, "支付失败" with code "1" is reported; a
              // confirmation clears this error first.
              PayError pending;
              pending.domain = "支付失败";
              pending.code = 1;
              pay.showNotice(pending, "支付失败", "支付中...");
              pay.loadTimer();
            });
            if (auto nav = platform::navigationController(self))
              nav->pushViewController(page, true);
          }),
      platform::bindWeak(this, [](VLPayVC& self, const platform::Json& message) {
        self.appOrderRefused(message);
      }));
}

// An app order the server refused: "11" means nothing is left to pay.
void VLPayVC::appOrderRefused(const platform::Json& message) {
  payBtn_->setEnabled(true);
  // This case reports nothing yet: the success goes out when the user presses a button on the
  // notice. In the other case the user sees the server's text, while the game gets a fixed message
  // with code "3".
  if (platform::textOf(message) == "11") {
    payWithFree();
    return;
  }
  toast(platform::textOf(message));
  reportFailure("无法通知服务器", "3");
}

void VLPayVC::payWithFree() {
  // The empty error is what makes noticeButton report success instead of failure.
  showNotice(std::nullopt, "支付成功", "支付成功");
}

// The notice.

std::shared_ptr<platform::View> VLPayVC::coverView() {
  // Created on first use and then reused; showNotice refreshes its frame each time, since the view
  // may have changed size since.
  if (!coverView_) {
    coverView_ = std::make_shared<platform::View>(view()->frame());
    coverView_->setBackgroundColor(platform::Color::black().withAlpha(0.2));
    coverView_->setAccessibilityIdentifier("VLPayVC.cover");
  }
  return coverView_;
}

// One notice serves the whole life of the screen, which lets the poll change the very notice the
// user is looking at. Its two buttons differ only in the last argument, which decides whether the
// rebate page opens afterwards.
std::shared_ptr<VLPayNoticeView> VLPayVC::noticeView() {
  if (!noticeView_) {
    noticeView_ = VLPayNoticeView::ViewFromXib();
    noticeView_->setCenter(view()->bounds().center());
    noticeView_->goToGameBlock = platform::bindWeak(
        this, [](VLPayVC& self, const std::optional<PayError>& error, const std::string& status) {
          self.noticeButton(error, status, false);
        });
    noticeView_->goToApplyBlock = platform::bindWeak(
        this, [](VLPayVC& self, const std::optional<PayError>& error, const std::string& status) {
          self.noticeButton(error, status, true);
        });
  }
  return noticeView_;
}

// label is what the user reads and status is what the game will be told. They differ during a
// WeChat payment, where "支付中..." is shown while "支付失败" is stored.
void VLPayVC::showNotice(const std::optional<PayError>& error, const std::string& status,
                         const std::string& label) {
  auto notice = noticeView();
  notice->statusL()->setText(label);
  notice->payError = error;
  notice->payStatus = status;
  auto cover = coverView();
  cover->setFrame(view()->frame());
  notice->setCenter(cover->bounds().center());
  cover->addSubview(notice);
  // The cover is added to the top window and not to this controller's view, so closing the screen
  // does not remove it; noticeButton has to take it down itself.
  if (auto window = KVDWindowManager::topWindow()) window->addSubview(cover);
}

void VLPayVC::noticeButton(const std::optional<PayError>& error, const std::string& status,
                           bool apply) {
  // close() can drop the last outside owner of this controller, and the lines after it still use
  // the callbacks and the order. The local strong pointer keeps the object alive until the method
  // returns.
  auto keep = weakSelf(this).lock();
  if (coverView_) coverView_->removeFromSuperview();
  // Closing comes before reporting, so the slot is already empty when the game's callback runs and
  // a new order may open from inside it.
  close();
  if (error) {
    reportFailure(status, "1");
  } else {
    reportSuccess(status);
  }
  if (!apply) return;
  auto& opener = platform::URLOpener::shared();
  const std::string box =
      std::string(addresses::kBoxAppScheme) + std::string(addresses::kBoxRebatePage);
  // If the box app can be opened it goes straight to its rebate page; otherwise the web page is
  // opened with the channel id as the "ag" parameter.
  if (opener.canOpenURL(box)) {
    opener.openURL(box);
  } else {
    opener.openURL(addresses::boxPageAddress() +
                   "?ag=" + ShareVale::sharedInstance().chanelid().value_or("(null)"));
  }
}

// The poll.

void VLPayVC::loadTimer() {
  // Cancelling first means a restart never leaves two timers polling side by side.
  pause();
  pollCounter_ = kPollCount;
  timer_ = platform::RepeatingTimer::start(
      platform::mainQueue(),
      std::chrono::duration_cast<platform::Duration>(
          std::chrono::duration<double>(kPollIntervalSeconds)),
      platform::Duration::zero(), platform::Duration::zero(),
      platform::bindWeak(this, [](VLPayVC& self) {
        // The counter starts at 30 and is tested for being below zero, so requests go out for 30
        // down to 0, which is 31 in all, about two seconds apart. The tick after that only stops
        // the timer.
        if (self.pollCounter_ < 0) {
          self.pause();
          return;
        }
        platform::Json parameters = platform::Json::object();
        parameters["z"] = ShareVale::sharedInstance().userName().value_or("(null)");
        NetWorkManager::sharedInstance().PostCouponURL(
            "Pay/getUserSuccess", parameters,
            platform::bindWeak(&self,
                               [](VLPayVC& pay, const platform::Json& reply) {
                                 // Any reply other than "z" equal to 1 means not confirmed yet,
                                 // and the polling simply goes on.
                                 if (!reply.is_object() || !reply.contains("z") ||
                                     platform::integerValue(reply["z"]) != 1)
                                   return;
                                 auto notice = pay.noticeView();
                                 // Success is not reported here. Clearing the error and changing
                                 // the status turns the waiting notice into a success, which is
                                 // reported when the user presses one of its buttons.
                                 notice->payError.reset();
                                 notice->payStatus = "支付成功";
                                 notice->statusL()->setText("支付成功");
                                 pay.pause();
                               }),
            [](const platform::HttpError& error) {
              // A failed request is only logged, because the next tick asks again.
              platform::log::info("error = {}", error.description);
            });
        // Counts requests sent and not replies received, so a server that does not answer still
        // uses up the limit.
        --self.pollCounter_;
      }));
}

void VLPayVC::pause() {
  timer_.cancel();
}

// Results and closing.

void VLPayVC::reportSuccess(const std::string& message) {
  // Set before the callback runs, so popAction knows the game has had an answer and does not add a
  // failure of its own.
  reported_ = true;
  if (success_) success_(message, order_.money);
}

void VLPayVC::reportFailure(const std::string& message, const std::string& code) {
  reported_ = true;
  if (failure_) failure_(message, code, order_.money);
}

// The strong pointer keeps the controller alive through the callback and the dismissal. A back tap
// after a failed attempt closes without a second report, since reported_ is already set.
void VLPayVC::popAction() {
  auto keep = weakSelf(this).lock();
  if (!reported_) reportFailure("支付失败", "1");
  close();
}

// Payment replies, the back item and the notice buttons all end here, and closed_ makes any
// further call do nothing. Without it a late reply after a back tap would dismiss and restore
// things a second time.
void VLPayVC::close() {
  if (closed_) return;
  closed_ = true;
  pause();
  platform::ProgressHUD::dismiss();
  if (!ShareVale::sharedInstance().isHideSuspend) showFloatingButton();
  price_.clear();
  // The slot is emptied only if it still names this controller, so a closing screen cannot erase
  // the entry of another one.
  if (OpenPayCentre::get().lock().get() == this) OpenPayCentre::set({});
  // A reply can arrive while the coupon picker is still up or fading out;
  // a dismissal asked of the navigation controller would then only touch
  // the picker, so the controller that presented the pay centre takes it
  // away, picker included.
  auto nav = platform::navigationController(*this);
  // Both facts are read before VLBaseVC::popAction(), which may change what is presented.
  // presenter stays null unless the pay centre is alone in its navigation controller and something
  // is shown on top of it.
  const bool alone = nav && nav->viewControllers().size() == 1;
  auto presenter =
      alone && nav->presentedViewController() ? nav->presentingViewController() : nullptr;
  VLBaseVC::popAction();
  // The extra dismissal is asked for only if the navigation controller is still up and not already
  // on its way out, so the ordinary close is not doubled.
  if (presenter && presenter->presentedViewController() == nav && !nav->isBeingDismissed())
    presenter->dismissViewControllerAnimated(true);
}

// The list.

long VLPayVC::numberOfRowsInSection(platform::TableView&, long) {
  return static_cast<long>(dataSource_->size());
}

std::shared_ptr<platform::TableViewCell> VLPayVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCell<VLPayCell>(VLPayCell::kReuseIdentifier, indexPath);
  if (!cell) return nullptr;
  // The row is used without a range check, relying on numberOfRowsInSection reporting the size of
  // this same array.
  const auto& way = (*dataSource_)[static_cast<std::size_t>(indexPath.row)];
  cell->setDic(way);
  switch (payWayCode(way)) {
    // The balance is written after setDic, so it is what the label finally shows. "%.f" prints no
    // decimals: a balance of 12.6 appears as 13.
    case kPayWayPtb: cell->moneyL()->setText(PayPrice::format("（余额:%.f平台币）", ptb_)); break;
    case kPayWayDjq: cell->moneyL()->setText(PayPrice::format("（余额:%.f元）", djq_)); break;
    case kPayWayXin: cell->moneyL()->setText(PayPrice::format("（余额:%.f元）", xin_)); break;
    default: break;
  }
  // Hides the separator under the last way: with three ways, row 2 gives 2 + 1 == 3.
  cell->line()->setHidden(indexPath.row + 1 == static_cast<long>(dataSource_->size()));
  return cell;
}

// Must agree with the height used for tableViewH_ in didLoadPayWays, or rows would be cut off in a
// table that cannot scroll.
double VLPayVC::heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) {
  return kRowHeight;
}

void VLPayVC::didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) {
  if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= dataSource_->size()) return;
  // The index is remembered as well as the style, because the subsidy button and the coupon picker
  // later ask chosenWay() what the selected way supports.
  selectedIndex_ = indexPath.row;
  const auto& way = (*dataSource_)[static_cast<std::size_t>(indexPath.row)];
  const auto* support = payWayField(way, "c");
  setPayViewWithPayStyle(static_cast<unsigned>(payWayCode(way)),
                         support && platform::boolValue(*support));
}

}  // namespace channel
