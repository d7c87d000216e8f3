/*
 * Lets the player buy platform coins: choose a preset or type an amount, choose Alipay or WeChat,
 * then pay. priceBtn decides where the amount comes from: while it points to a preset that preset
 * counts, and once it is empty the text field does. nowBtn holds the payment way in the same
 * manner. doPay turns both into an order, and paySuccess asks for the balance again through
 * doCheckPtb, which updates the label and tells doRefreshBlock. loadView must have built the views
 * before _initUI sets the starting choices.
 */
#include "channel/usercentre/wallet/VLSuPtbVC.h"

#include <nlohmann/json.hpp>

#include "channel/api/VLPayAPI.h"
#include "channel/api/VLPayPlug.h"
#include "channel/helpers/URLEncode.h"
#include "channel/models/PayResponses.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/UIViewExtension.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLImageViewExtension.h"
#include "channel/ui/VLWebPayVC.h"
#include "channel/usercentre/shared/UserCentreStoryboard.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/NetWorkManager.h"
#include "channel/wire/ReplyReader.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewProgressIndicator.h"
#include "platform/values/RecordMapper.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {

using platform::Color;

const Color kPtbChosen = Color::hex(0x6137E7);
const Color kPtbUnchosen(220.0 / 255, 220.0 / 255, 220.0 / 255, 1);

std::shared_ptr<platform::Label> ptbLabel(double size, const Color& color, const std::string& id) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(platform::Font::systemFont(size));
  label->setTextColor(color);
  label->setAccessibilityIdentifier(id);
  return label;
}

bool ptbIsWebAddress(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

// Turns typed text into an amount with exactly one decimal, or nullopt if it is not a positive
// number of that form. "12" and "12." become "12.0", ".5" becomes "0.5" and "007.5" becomes "7.5";
// "1.25", "1.2.3", "-5", "0.0" and a lone "." are refused. The number of whole digits is not
// limited.
std::optional<std::string> VLSuPtbVC::typedAmount(const std::string& text) {
  std::string whole, fraction;
  bool point = false;
  for (char c : text) {
    if (c == '.') {
      if (point) return std::nullopt;
      point = true;
    } else if (c >= '0' && c <= '9') {
      (point ? fraction : whole) += c;
    } else {
      return std::nullopt;
    }
  }
  // Catches empty text as well as a single point.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (fraction.size() > 1) return std::nullopt;
  const auto nonZero = [](const std::string& s) {
    return s.find_first_not_of('0') != std::string::npos;
  };
  // Zero is refused however it is written, such as "0", "00" or "0.0".
  if (!nonZero(whole) && !nonZero(fraction)) return std::nullopt;
  // Strips leading zeros; a whole part that is empty or all zeros becomes a single "0".
  const auto first = whole.find_first_not_of('0');
  whole = first == std::string::npos ? "0" : whole.substr(first);
  return whole + "." + (fraction.empty() ? "0" : fraction);
}

std::shared_ptr<VLSuPtbVC> VLSuPtbVC::fromStoryboard() {
  return platform::Storyboard::named(kUserCentreStoryboard, URLEncode::getSdkBundle())
      .instantiateViewController<VLSuPtbVC>(kScene);
}

// Builds the view tree without frames for most views; the layout closure at the end sets those, as
// they depend on the size and orientation of the page.
void VLSuPtbVC::loadView() {
  using namespace platform;
  auto root = std::make_shared<SceneView>(Screen::main().bounds());
  root->setBackgroundColor(Color::hex(0xF5F6F8));
  root->setAccessibilityIdentifier("VLSuPtbVC");
  auto head = std::make_shared<View>();
  head->setBackgroundColor(Color::white());
  iconView_ = std::make_shared<ImageView>(platform::Rect(16, 14, 48, 48));
  iconView_->setCornerRadius(24);
  iconView_->setClipsToBounds(true);
  nameL_ = ptbLabel(15, Color::hex(0x333333), "ptb_name");
  ptbL_ = ptbLabel(14, kPtbChosen, "ptb_balance");
  head->addSubview(iconView_);
  head->addSubview(nameL_);
  head->addSubview(ptbL_);
  moneyView_ = std::make_shared<View>();
  moneyView_->setBackgroundColor(Color::white());
  auto pick = ptbLabel(14, Color::hex(0x333333), "ptb_pick");
  pick->setText("选择充值金额");
  moneyView_->addSubview(pick);
  priceView_ = std::make_shared<View>();
  const char* presets[] = {"10", "30", "50", "100", "500", "1000"};
  for (int i = 0; i < 6; ++i) {
    auto b = std::make_shared<Button>();
    // The tags 10 to 15 index pricesArr later on, so the titles here and that array must keep the
    // same order, or a button would charge another amount than it shows.
    b->setTag(10 + i);
    b->setTitle(std::string(presets[i]) + "元", platform::ControlState::Normal);
    b->setTitleColor(Color::hex(0x333333), platform::ControlState::Normal);
    b->titleLabel()->setFont(Font::systemFont(14));
    b->setBorderWidth(1);
    b->setCornerRadius(5);
    b->setAccessibilityIdentifier("ptb_price_" + std::string(presets[i]));
    b->addTarget(platform::ControlEvents::TouchUpInside,
                 bindWeak(this, [](VLSuPtbVC& p, Control& s) {
                   p.doSelectedPriceBtn(static_cast<Button&>(s));
                 }));
    priceView_->addSubview(b);
  }
  moneyView_->addSubview(priceView_);
  priceF_ = std::make_shared<TextField>();
  priceF_->setPlaceholder(std::string("输入其他金额"));
  priceF_->setBorderStyle(TextBorderStyle::RoundedRect);
  priceF_->setKeyboardType(KeyboardType::DecimalPad);
  priceF_->setAccessibilityIdentifier("ptb_amount");
  moneyView_->addSubview(priceF_);
  // Builds one payment card and returns its button; the card and its check mark come back through
  // the reference parameters. It captures this, but is called only inside loadView.
  auto makeWay = [this](const std::string& title, const char* icon, const std::string& id,
                        std::shared_ptr<View>& card, std::shared_ptr<ImageView>& check) {
    card = std::make_shared<View>();
    card->setBackgroundColor(Color::white());
    auto logo = std::make_shared<ImageView>(platform::Rect(16, 12, 25, 25));
    logo->setImage(VLImage::sdkImageNamed(icon));
    auto l = ptbLabel(14, Color::hex(0x333333), id + "_title");
    l->setText(title);
    l->setFrame(platform::Rect(52, 12, 120, 25));
    check = std::make_shared<ImageView>();
    check->setAccessibilityIdentifier(id + "_check");
    auto b = std::make_shared<Button>();
    b->setAccessibilityIdentifier(id);
    b->addTarget(platform::ControlEvents::TouchUpInside,
                 bindWeak(this, [](VLSuPtbVC& p, Control& s) {
                   p.payTypeBtnClick(static_cast<Button&>(s));
                 }));
    card->addSubview(logo);
    card->addSubview(l);
    card->addSubview(check);
    // Added last so that it lies over the logo, title and check mark; layout stretches it over the
    // card, which makes the whole card tappable.
    card->addSubview(b);
    return b;
  };
  alipayBtn_ = makeWay("支付宝支付", "vor_pay_alipayIcon.png", "ptb_alipay", aliView_, alipayIcon_);
  wxBtn_ = makeWay("微信支付", "vor_pay_wxIcon.png", "ptb_wx", wxView_, wxIcon_);
  payBtn_ = std::make_shared<Button>();
  payBtn_->setTitle(std::string("立即充值"), platform::ControlState::Normal);
  payBtn_->setTitleColor(Color::white(), platform::ControlState::Normal);
  payBtn_->setBackgroundColor(kPtbChosen);
  payBtn_->setCornerRadius(22);
  payBtn_->setAccessibilityIdentifier("ptb_pay");
  payBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                     bindWeak(this, [](VLSuPtbVC& p, Control&) { p.doPay(); }));
  for (const auto& v :
       std::initializer_list<std::shared_ptr<View>>{head, moneyView_, aliView_, wxView_, payBtn_})
    root->addSubview(v);
  // head and pick are captured because no member holds them; the other views are reached through
  // p.
  root->setLayout(platform::bindWeak(this, [head, pick](VLSuPtbVC& p, SceneView& v) {
    const double w = v.bounds().width();
    const double top = 0;  // the view starts under the navigation bar
    // A wide page puts the amount card and the payment cards side by side, a tall one stacks them.
    // With w = 800, cardW is 382 and the right column starts at 406, ending 12 short of the edge.
    // With w = 375, cardW is 351 and the payment cards start at y = 86 + 190 + 10 = 286.
    const bool wide = w > v.bounds().height();
    head->setFrame(platform::Rect(0, top, w, 76));
    p.nameL()->setFrame(platform::Rect(76, 14, w - 92, 22));
    p.ptbL()->setFrame(platform::Rect(76, 40, w - 92, 20));
    const double cardW = wide ? (w - 36) / 2 : w - 24;
    const double moneyH = wide ? 150 : 190;
    p.moneyView()->setFrame(platform::Rect(12, top + 86, cardW, moneyH));
    pick->setFrame(platform::Rect(12, 8, cardW - 24, 20));
    const int cols = wide ? 6 : 3;
    const double gap = 8;
    // With cardW = 351 and three columns this is (351 - 24 - 16) / 3, about 103.7. Two rows 44
    // apart and 38 high need 82 of the 84 given to priceView; in wide mode the six buttons fit in
    // one row.
    const double bw = (cardW - 24 - gap * (cols - 1)) / cols;
    p.priceView()->setFrame(platform::Rect(12, 34, cardW - 24, wide ? 40 : 84));
    for (int i = 0; i < 6; ++i)
      if (auto b = p.priceView()->viewWithTag(10 + i))
        b->setFrame(platform::Rect((i % cols) * (bw + gap), (i / cols) * 44, bw, 38));
    p.priceF()->setFrame(platform::Rect(12, wide ? 84 : 126, cardW - 24, 36));
    const double wayX = wide ? 24 + cardW : 12;
    const double wayY = wide ? top + 86 : top + 86 + moneyH + 10;
    p.aliView()->setFrame(platform::Rect(wayX, wayY, cardW, 50));
    p.wxView()->setFrame(platform::Rect(wayX, wayY + 58, cardW, 50));
    for (const auto& card : {p.aliView(), p.wxView()}) {
      for (const auto& sub : card->subviews()) {
        // The button is the one subview of this type in a card, so it is found by cast without
        // needing a member or a tag.
        if (std::dynamic_pointer_cast<Button>(sub)) sub->setFrame(card->bounds());
      }
    }
    p.alipayIcon()->setFrame(platform::Rect(cardW - 36, 15, 20, 20));
    p.wxIcon()->setFrame(platform::Rect(cardW - 36, 15, 20, 20));
    p.payBtn()->setFrame(platform::Rect(wayX + 12, wayY + 124, cardW - 24, 44));
    // Called here because the cards have just received their widths, which that method waits for.
    p.viewWillLayoutSubviews();
  }));
  setView(root);
}

// dataDic has to be filled in before this runs, since _initUI reads the icon address and the
// opening balance from it.
void VLSuPtbVC::viewDidLoad() {
  VLBaseVC::viewDidLoad();
  // shared_from_this needs the page to be owned by a shared_ptr already, as it is when it comes
  // from fromStoryboard().
  priceF_->setDelegate(std::dynamic_pointer_cast<platform::TextFieldDelegate>(shared_from_this()));
  _initUI();
}

void VLSuPtbVC::_initUI() {
  setTitle("平台币充值");
  if (auto heading =
          std::dynamic_pointer_cast<platform::Label>(platform::navigationItem(*this).titleView()))
    heading->sizeToFit();
  // Marks the first preset as chosen, in step with money and priceBtn set further down.
  for (int tag = 10; tag <= 15; ++tag)
    if (auto b = priceView_->viewWithTag(tag))
      b->setBorderColor(tag == 10 ? kPtbChosen : kPtbUnchosen);
  VLImageViewExtension::setGameIconWithUrlStr(*iconView_, dataDic.avatar, "vl_noPic.png");
  nameL_->setText(ShareVale::sharedInstance().userName().value_or(""));
  // Shown until the balance reply arrives; without an opening balance the label reads "(null)"
  // until then.
  ptbL_->setText(dataDic.money.value_or("(null)"));
  nowBtn = alipayBtn_;
  alipayIcon_->setImage(VLImage::sdkImageNamed("vor_pay_btnSelectedBg.png"));
  wxIcon_->setImage(VLImage::sdkImageNamed("vor_pay_btnNormalBg.png"));
  alipayBtn_->setSelected(true);
  pricesArr = {"10", "30", "50", "100", "500", "1000"};
  money = "10";
  priceBtn = std::dynamic_pointer_cast<platform::Button>(priceView_->viewWithTag(10));
  // No payment has happened yet; this is used for its effect of fetching the current balance when
  // the page opens.
  paySuccess();
}

// Adds the card shadows once. Passes that come before the cards have a width return without
// setting isLayout, so a later pass still does the work.
void VLSuPtbVC::viewWillLayoutSubviews() {
  if (isLayout || !moneyView_ || moneyView_->bounds().width() <= 0) return;
  for (const auto& v : {moneyView_, aliView_, wxView_})
    UIViewExtension::setShadowWithCornerRadius(*v, 5, 5, platform::Size(0, 0));
  isLayout = true;
}

void VLSuPtbVC::toast(const std::string& text) {
  KVDMessage::showMessage(text, view());
}

// Makes a preset the source of the amount and drops typed text, so that the two are never both in
// effect.
void VLSuPtbVC::doSelectedPriceBtn(platform::Button& sender) {
  if (priceF_->isFirstResponder()) priceF_->resignFirstResponder();
  if (!priceF_->text().empty()) priceF_->setText("");
  auto old = priceBtn.lock();
  // The field is cleared before this check, so even a tap on the preset already chosen empties it.
  if (old.get() == &sender) return;
  sender.setBorderColor(kPtbChosen);
  // There is no old button after the text field was edited, because textFieldDidBeginEditing
  // resets priceBtn.
  if (old) old->setBorderColor(kPtbUnchosen);
  priceBtn = std::dynamic_pointer_cast<platform::Button>(priceView_->viewWithTag(sender.tag()));
  // Tag 12 gives index 2 and so "50". A tag below 10 would wrap to a huge unsigned value and fail
  // the bounds check.
  const auto i = static_cast<std::size_t>(sender.tag() - 10);
  if (i < pricesArr.size()) money = pricesArr[i];
}

// Switches between the two ways. The check marks are separate image views, so they are changed
// here along with the buttons' selected state.
void VLSuPtbVC::payTypeBtnClick(platform::Button& sender) {
  auto old = nowBtn.lock();
  if (old.get() == &sender) return;
  sender.setSelected(true);
  if (old) old->setSelected(false);
  const bool ali = &sender == alipayBtn_.get();
  alipayIcon_->setImage(
      VLImage::sdkImageNamed(ali ? "vor_pay_btnSelectedBg.png" : "vor_pay_btnNormalBg.png"));
  wxIcon_->setImage(
      VLImage::sdkImageNamed(ali ? "vor_pay_btnNormalBg.png" : "vor_pay_btnSelectedBg.png"));
  nowBtn = ali ? alipayBtn_ : wxBtn_;
}

// Focusing the field is enough to give up the preset: from here on doPay reads the text, and
// leaving it empty brings up the invalid amount message. money keeps its old value until then.
void VLSuPtbVC::textFieldDidBeginEditing(platform::TextField&) {
  if (auto b = priceBtn.lock()) b->setBorderColor(kPtbUnchosen);
  priceBtn.reset();
}

bool VLSuPtbVC::textFieldShouldReturn(platform::TextField& field) {
  field.resignFirstResponder();
  return true;
}

// Settles the amount, then starts an order with the chosen way. Presets go out as written, such as
// "10", while typed amounts carry one decimal, such as "12.0".
void VLSuPtbVC::doPay() {
  view()->endEditing(true);
  // The amount is worked out afresh from the current choice, so a value left in money by an
  // earlier attempt is not reused.
  if (auto b = priceBtn.lock()) {
    const auto i = static_cast<std::size_t>(b->tag() - 10);
    if (i < pricesArr.size()) money = pricesArr[i];
  } else {
    const auto amount = typedAmount(priceF_->text());
    if (!amount) {
      toast("请输入有效金额");
      return;
    }
    money = *amount;
  }
  // Shown after the amount has been accepted, so the early return above leaves no indicator
  // behind. Each of the four callbacks below has to hide it.
  platform::ViewProgressIndicator::show(view());
  // Whatever is not the Alipay button takes the WeChat path below.
  if (nowBtn.lock() == alipayBtn_) {
    VLPayAPI::doBuyPtbByAlipayWithMoney(
        money,
        platform::bindWeak(this,
                           [](VLSuPtbVC& p, std::shared_ptr<AlipayInfo> order) {
                             platform::ViewProgressIndicator::hide(*p.view());
                             auto& plug = VLPayPlug::sharedInstance();
                             // The way and the order are stored on the shared plug, so both must
                             // be set before its doPay is called.
                             plug.setPayWay(0);
                             plug.setAlipayInfo(order);
                             plug.doPay(platform::bindWeak(
                                 &p, [](VLSuPtbVC& self, unsigned, const std::string& status,
                                        const std::optional<PayError>&) {
                                   self.toast(status);
                                   // The status text is shown whatever it says, but the balance is
                                   // fetched again only for this exact string; changing the
                                   // wording elsewhere would stop the refresh.
                                   if (status == "充值成功") self.paySuccess();
                                 }));
                           }),
        platform::bindWeak(this, [](VLSuPtbVC& p, const platform::Json& message) {
          platform::ViewProgressIndicator::hide(*p.view());
          p.toast(platform::textOf(message));
        }));
    return;
  }
  VLPayAPI::doBuyPtbByWxWithMoney(
      money,
      platform::bindWeak(
          this,
          [](VLSuPtbVC& p, std::shared_ptr<NotifyServer> reply) {
            platform::ViewProgressIndicator::hide(*p.view());
            // A missing reply or a null url gives an empty address, which fails the check below
            // and ends in a message instead of a page.
            const auto url =
                reply && !reply->url->is_null() ? platform::textOf(*reply->url) : std::string();
            if (!ptbIsWebAddress(url)) {
              // Prefers the server's own message and falls back to the general server error when
              // there is none.
              p.toast(reply && !reply->messge->is_null() ? platform::textOf(*reply->messge)
                                                         : std::string(kUserCentreServerError));
              return;
            }
            auto page = std::make_shared<VLWebPayVC>();
            page->url = url;
            page->isGFWXH5 = true;
            page->setTitle("微信支付");
            // The callback receives the web page as an argument instead of capturing it; a
            // captured shared pointer would make the page hold itself alive through its own
            // member.
            page->webViewCallBack = [paid = platform::bindWeak(&p, [](VLSuPtbVC& self) {
                                       self.paySuccess();
                                     })](VLWebPayVC& payPage) mutable {
              if (auto nav = platform::navigationController(payPage))
                nav->popViewControllerAnimated(true);
              // This callback gets no payment result, so the balance is asked for again rather
              // than adjusted by the amount.
              paid();
            };
            if (auto nav = platform::navigationController(p)) nav->pushViewController(page, true);
          }),
      platform::bindWeak(this, [](VLSuPtbVC& p, const platform::Json& message) {
        platform::ViewProgressIndicator::hide(*p.view());
        p.toast(platform::textOf(message));
      }));
}

// Posts the balance request to the main queue instead of calling it directly, so the caller, such
// as _initUI or a payment callback, finishes first.
void VLSuPtbVC::paySuccess() {
  platform::postWeak(platform::mainQueue(), this, [](VLSuPtbVC& p) { p.doCheckPtb(); });
}

// Asks for the player's balance by app id and user name. A request error is ignored without a
// message, and the label keeps what it showed.
void VLSuPtbVC::doCheckPtb() {
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  putParameter(body, "z", session.appID());
  putParameter(body, "b", session.userName());
  NetWorkManager::sharedInstance().PostCouponURLReading(
      std::string(paths::kTtbpayGetTTB), body,
      readThen(platform::recordFrom<VLSuPtbBalanceReply>,
               platform::bindWeak(this,
                                  [](VLSuPtbVC& p, const VLSuPtbBalanceReply& read) {
                                    // A reply with any other z holds no balance, so neither the
                                    // label nor the block is touched.
                                    if (read.z != "1") return;
                                    const auto balance = read.b;
                                    p.ptbL()->setText(balance);
                                    if (p.doRefreshBlock) {
                                      // Called through a copy, so the block may replace or clear
                                      // doRefreshBlock while it runs without destroying the
                                      // function being executed.
                                      const auto block = p.doRefreshBlock;
                                      block(balance);
                                    }
                                  })),
      [](const platform::HttpError&) {});
}

}  // namespace channel
