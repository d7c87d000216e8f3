/*
 * Runs the Mine page: profile, balances, coupons, shortcuts, account rows and settings on one
 * scrolling view. loadView builds the views and a layout closure, loadData fetches one record into
 * info_, and setUpUI copies that record into the labels. Taps either push another scene or show a
 * form centred on a shared cover, and the forms report success through blocks that update the page
 * without a new request. Logging out is handed to logoutBlock, set by the page's owner.
 */
#include "channel/usercentre/VLSuUserVC.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/FloatingButton.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/TextSize.h"
#include "channel/ui/UIViewExtension.h"
#include "channel/ui/VLButtonExtension.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLImageViewExtension.h"
#include "channel/ui/VLLoginRzView.h"
#include "channel/ui/VLLoginWebView.h"
#include "channel/ui/VLSuForgetView.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/usercentre/account/VLSuBangView.h"
#include "channel/usercentre/account/VLSuJieView.h"
#include "channel/usercentre/account/VLSuSubNameVC.h"
#include "channel/usercentre/shared/CheckedReply.h"
#include "channel/usercentre/shared/UserCentreStoryboard.h"
#include "channel/usercentre/shared/VLSuBadgeRefreshing.h"
#include "channel/usercentre/shared/VLSuBillKind.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/NetWorkManager.h"
#include "channel/wire/ReplyReader.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/log/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/values/RecordMapper.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {

using platform::Color;
using platform::ControlEvents;
using platform::ControlState;
using platform::Rect;

// Left and right margin of the cards; the layout takes it off twice before it caps the width.
constexpr double kMineMargin = 12;
const Color kMineDarkGrey = Color::hex(0x333333);
const Color kMineLightGrey = Color::hex(0x999999);

// An empty `id` leaves the label without an accessibility identifier, as for fixed captions.
std::shared_ptr<platform::Label> mineLabel(double size, const Color& color, const std::string& id,
                                           bool bold = false) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(bold ? platform::Font::boldSystemFont(size) : platform::Font::systemFont(size));
  label->setTextColor(color);
  if (!id.empty()) label->setAccessibilityIdentifier(id);
  return label;
}

std::shared_ptr<platform::View> mineCard(const std::string& id) {
  auto card = std::make_shared<platform::View>();
  card->setBackgroundColor(Color::white());
  card->setAccessibilityIdentifier(id);
  return card;
}

// A plain row of a card: its title on the left; a tap on the row runs
// `action`.
std::shared_ptr<platform::Button> mineRowButton(const std::string& title, const std::string& id) {
  auto row = std::make_shared<platform::Button>();
  row->setAccessibilityIdentifier(id);
  auto label = mineLabel(14, kMineDarkGrey, "");
  label->setText(title);
  label->setFrame(Rect(14, 0, 120, 44));
  // The caption lies over the row, so it must let touches through to the button.
  label->setUserInteractionEnabled(false);
  row->addSubview(label);
  return row;
}

// A text button used as a switch: its selected state is the setting, and title and colour follow
// from it. Code that changes the setting just calls setSelected.
std::shared_ptr<platform::Button> mineSwitch(const std::string& id) {
  auto button = std::make_shared<platform::Button>();
  button->setTitle(std::string("已关闭"), ControlState::Normal);
  button->setTitle(std::string("已开启"), ControlState::Selected);
  button->setTitleColor(kMineLightGrey, ControlState::Normal);
  button->setTitleColor(Color::hex(0x6137E7), ControlState::Selected);
  button->titleLabel()->setFont(platform::Font::systemFont(13));
  button->setAccessibilityIdentifier(id);
  return button;
}

// Wraps a handler with a weak hold on the page. The page owns the buttons through its view, so a
// strong hold in their actions would keep the page alive for good.
template <class F>
platform::Control::Action mineAction(VLSuUserVC* page, F f) {
  return platform::bindWeak(page, [f](VLSuUserVC& p, platform::Control& c) { f(p, c); });
}

}  // namespace

// Read from the settings at each call, so a changed address is used at the next tap; empty text
// when none is stored.
std::string smartServiceAddress() {
  return platform::Settings::shared()
      .string(platform::settings_keys::ChannelSmartServiceURL)
      .value_or("");
}

// The scene must already be registered under this storyboard, as installUserCenterScenes does.
std::shared_ptr<VLSuUserVC> VLSuUserVC::fromStoryboard() {
  return platform::Storyboard::named(kUserCentreStoryboard, URLEncode::getSdkBundle())
      .instantiateViewController<VLSuUserVC>(kScene);
}

// Creates the views and wires their actions, but leaves nearly all frames to the closure given to
// setLayout at the end. Views that other methods need are kept in members; the rest live on in
// their parents and in that closure's captures. The shortcut buttons get their action later, in
// viewDidLayoutSubviews, and the title badge's tap is added in viewDidLoad.
void VLSuUserVC::loadView() {
  using namespace platform;
  auto root = std::make_shared<SceneView>(Screen::main().bounds());
  root->setAccessibilityIdentifier("VLSuUserVC");
  scrollView_ = std::make_shared<ScrollView>();
  scrollView_->setAccessibilityIdentifier("mine_scroll");
  root->addSubview(scrollView_);
  onePic_ = std::make_shared<ImageView>();
  scrollView_->addSubview(onePic_);

  // Profile card.
  userView_ = mineCard("mine_user");
  iconView_ = std::make_shared<ImageView>(Rect(14, 16, 56, 56));
  iconView_->setCornerRadius(28);
  iconView_->setClipsToBounds(true);
  iconView_->setAccessibilityIdentifier("mine_icon");
  nickL_ = mineLabel(17, kMineDarkGrey, "mine_nick", true);
  vipPic_ = std::make_shared<ImageView>();
  vipPic_->setAccessibilityIdentifier("mine_vip");
  payPic_ = std::make_shared<ImageView>();
  payPic_->setAccessibilityIdentifier("mine_pay");
  // Image views ignore touches by default, and viewDidLoad puts a tap recognizer on this one.
  payPic_->setUserInteractionEnabled(true);
  nameL_ = mineLabel(13, Color::hex(0x666666), "mine_name");
  xiaohao_nickL_ = mineLabel(13, Color::hex(0x666666), "mine_sub");
  auto copy = std::make_shared<Button>();
  copy->setTitle(std::string("复制"), ControlState::Normal);
  copy->setTitleColor(Color::hex(0x6137E7), ControlState::Normal);
  copy->titleLabel()->setFont(Font::systemFont(12));
  copy->setBorderWidth(1);
  copy->setBorderColor(Color::hex(0x6137E7));
  copy->setCornerRadius(10);
  copy->setAccessibilityIdentifier("mine_copy");
  for (const auto& v : std::initializer_list<std::shared_ptr<View>>{
           iconView_, nickL_, vipPic_, payPic_, nameL_, xiaohao_nickL_, copy})
    userView_->addSubview(v);
  // Balances, under the profile.
  struct Balance {
    const char* title;
    // Points at the page's own member, so the loop below can create the label and store it there
    // in one step.
    std::shared_ptr<Label>* value;
    const char* id;
    // The page method a tap on this balance runs.
    void (VLSuUserVC::*action)();
  };
  const Balance balances[] = {{"平台币", &ptbL_, "mine_ptb", &VLSuUserVC::goToPtbVc},
                              {"代金券", &djqL_, "mine_djq", &VLSuUserVC::goToBillVc},
                              {"星币", &xinL_, "mine_xin", &VLSuUserVC::goToStarsVc}};
  struct BalanceViews {
    std::shared_ptr<Button> button;
    std::shared_ptr<Label> value;
    std::shared_ptr<Label> title;
  };
  std::vector<BalanceViews> balanceButtons;
  for (const auto& b : balances) {
    auto button = std::make_shared<Button>();
    button->setAccessibilityIdentifier(std::string(b.id) + "_btn");
    *b.value = mineLabel(17, kMineDarkGrey, b.id, true);
    (*b.value)->setTextAlignment(TextAlignment::Center);
    (*b.value)->setUserInteractionEnabled(false);
    auto title = mineLabel(12, kMineLightGrey, "");
    title->setText(b.title);
    title->setTextAlignment(TextAlignment::Center);
    title->setUserInteractionEnabled(false);
    title->setTag(1);
    button->addSubview(*b.value);
    button->addSubview(title);
    // Copied out of the table, which is a local of loadView and is gone by the time a tap runs the
    // action.
    const auto action = b.action;
    button->addTarget(ControlEvents::TouchUpInside,
                      mineAction(this, [action](VLSuUserVC& p, Control&) { (p.*action)(); }));
    userView_->addSubview(button);
    balanceButtons.push_back({button, *b.value, title});
  }
  scrollView_->addSubview(userView_);

  // Coupon summary.
  couponView_ = mineCard("mine_coupon");
  auto couponTitle = mineLabel(15, kMineDarkGrey, "", true);
  couponTitle->setText("我的优惠券");
  couponMoneyL_ = mineLabel(20, Color::hex(0xFF5A3C), "mine_coupon_money", true);
  couponNumL_ = mineLabel(13, kMineLightGrey, "mine_coupon_count");
  auto couponOpen = std::make_shared<Button>();
  couponOpen->setAccessibilityIdentifier("mine_coupon_open");
  couponOpen->addTarget(ControlEvents::TouchUpInside,
                        mineAction(this, [](VLSuUserVC& p, Control&) { p.goToCouponVc(); }));
  // The full-size button goes in first and so lies under the texts. With touches switched off on
  // those labels, a tap anywhere on the card reaches the button.
  for (const auto& v : std::initializer_list<std::shared_ptr<View>>{couponOpen, couponTitle,
                                                                    couponMoneyL_, couponNumL_})
    couponView_->addSubview(v);
  for (const auto& l : {couponTitle, couponMoneyL_, couponNumL_})
    l->setUserInteractionEnabled(false);
  scrollView_->addSubview(couponView_);

  // Four shortcuts (tags 10 to 13) and the unread badge.
  btnsView_ = mineCard("mine_btns");
  const struct {
    const char* title;
    const char* icon;
  } shortcuts[] = {{"盒子", "vl_mine_box.png"},
                   {"消息", "vl_mine_msg.png"},
                   {"智能客服", "vl_mine_kefu.png"},
                   {"预约", "vl_mine_booking.png"}};
  for (int i = 0; i < 4; ++i) {
    auto button = std::make_shared<Button>();
    // The tag ties three places together: the layout finds the button by it, viewDidLayoutSubviews
    // attaches the action to tags 10 to 13, and goToOtherVC picks the page from it. A new or moved
    // shortcut needs all three changed.
    button->setTag(10 + i);
    button->setTitle(std::string(shortcuts[i].title), ControlState::Normal);
    button->setImage(VLImage::sdkImageNamed(shortcuts[i].icon), ControlState::Normal);
    button->setTitleColor(kMineDarkGrey, ControlState::Normal);
    button->titleLabel()->setFont(Font::systemFont(12));
    button->setAccessibilityIdentifier("mine_shortcut_" + std::to_string(10 + i));
    btnsView_->addSubview(button);
  }
  msgNumL_ = mineLabel(10, Color::white(), "mine_msg_badge");
  msgNumL_->setBackgroundColor(Color::hex(0xFF3B30));
  msgNumL_->setTextAlignment(TextAlignment::Center);
  // Half of the 16-point side the layout gives the badge, which makes it a circle.
  msgNumL_->setCornerRadius(8);
  msgNumL_->setClipsToBounds(true);
  msgNumL_->setHidden(true);
  // Added after the shortcut buttons so that it is drawn on top of them.
  btnsView_->addSubview(msgNumL_);
  scrollView_->addSubview(btnsView_);

  // Account rows.
  infoView_ = mineCard("mine_info");
  auto mobileRow = std::make_shared<Button>();
  mobileRow->setAccessibilityIdentifier("mine_mobile_row");
  mobileTitleL_ = mineLabel(14, kMineDarkGrey, "mine_mobile_title");
  mobileL_ = mineLabel(13, kMineLightGrey, "mine_mobile");
  mobileL_->setTextAlignment(TextAlignment::Right);
  mobileRow->addSubview(mobileTitleL_);
  mobileRow->addSubview(mobileL_);
  auto rzRow = mineRowButton("实名认证", "mine_rz_row");
  rzL_ = mineLabel(13, kMineLightGrey, "mine_rz");
  rzL_->setTextAlignment(TextAlignment::Right);
  rzRow->addSubview(rzL_);
  auto pwdRow = mineRowButton("修改密码", "mine_pwd_row");
  auto subRow = mineRowButton("小号管理", "mine_sub_row");
  for (const auto& l : {mobileTitleL_, mobileL_, rzL_}) l->setUserInteractionEnabled(false);
  mobileRow->addTarget(ControlEvents::TouchUpInside,
                       mineAction(this, [](VLSuUserVC& p, Control&) { p.showBangView(); }));
  rzRow->addTarget(ControlEvents::TouchUpInside,
                   mineAction(this, [](VLSuUserVC& p, Control&) { p.goToRz(); }));
  pwdRow->addTarget(ControlEvents::TouchUpInside,
                    mineAction(this, [](VLSuUserVC& p, Control&) { p.showForgetView(); }));
  subRow->addTarget(ControlEvents::TouchUpInside,
                    mineAction(this, [](VLSuUserVC& p, Control&) { p.goToSubNameVC(); }));
  std::vector<std::shared_ptr<Button>> infoRows{mobileRow, rzRow, pwdRow, subRow};
  for (const auto& r : infoRows) infoView_->addSubview(r);
  scrollView_->addSubview(infoView_);

  // Settings.
  setCardView_ = mineCard("mine_set");
  auto autoRow = mineRowButton("自动登录", "mine_auto_row");
  autoLoginBtn_ = mineSwitch("mine_auto_login");
  // The action sits on the switch, not on the row, so a tap beside the switch changes nothing. The
  // floating-window row works the same way.
  autoRow->addSubview(autoLoginBtn_);
  auto suspendRow = mineRowButton("显示悬浮窗", "mine_suspend_row");
  suspendStatusBtn_ = mineSwitch("mine_suspend");
  suspendRow->addSubview(suspendStatusBtn_);
  auto versionRow = mineRowButton("版本号", "mine_version_row");
  versionL_ = mineLabel(13, kMineLightGrey, "mine_version");
  versionL_->setTextAlignment(TextAlignment::Right);
  versionRow->addSubview(versionL_);
  autoLoginBtn_->addTarget(ControlEvents::TouchUpInside,
                           mineAction(this, [](VLSuUserVC& p, Control& c) {
                             // The cast holds because this action is attached to a Button and
                             // receives that control as its sender.
                             p.doAutoLoginBtnClick(static_cast<Button&>(c));
                           }));
  suspendStatusBtn_->addTarget(ControlEvents::TouchUpInside,
                               mineAction(this, [](VLSuUserVC& p, Control& c) {
                                 p.doShowOrHideSuspenBtn(static_cast<Button&>(c));
                               }));
  std::vector<std::shared_ptr<Button>> setRows{autoRow, suspendRow, versionRow};
  for (const auto& r : setRows) setCardView_->addSubview(r);
  scrollView_->addSubview(setCardView_);

  // Close and logout.
  auto close = std::make_shared<Button>();
  close->setTitle(std::string("返回游戏"), ControlState::Normal);
  close->setTitleColor(Color::white(), ControlState::Normal);
  close->titleLabel()->setFont(Font::systemFont(13));
  close->setBorderWidth(1);
  close->setBorderColor(Color::white());
  close->setCornerRadius(11);
  close->setAccessibilityIdentifier("mine_close");
  close->addTarget(ControlEvents::TouchUpInside,
                   mineAction(this, [](VLSuUserVC& p, Control&) { p.goBack(); }));
  auto out = std::make_shared<Button>();
  out->setTitle(std::string("退出登录"), ControlState::Normal);
  out->setTitleColor(Color::white(), ControlState::Normal);
  out->setBackgroundColor(Color::hex(0x6137E7));
  out->setCornerRadius(22);
  out->setAccessibilityIdentifier("logoutBtn");
  out->addTarget(ControlEvents::TouchUpInside,
                 mineAction(this, [](VLSuUserVC& p, Control&) { p.doLogout(); }));
  scrollView_->addSubview(close);
  scrollView_->addSubview(out);
  copy->addTarget(ControlEvents::TouchUpInside,
                  mineAction(this, [](VLSuUserVC& p, Control&) { p.doCopy(); }));

  // Runs on layout passes and computes the frames from the current bounds and payPicLeft, so a
  // size change needs no other code. Views without a member are captured by shared pointer, the
  // page weakly. `y` walks down the page: each card is placed at `y`, then its height and a gap
  // are added.
  root->setLayout(
      platform::bindWeak(this, [balanceButtons, infoRows, setRows, couponTitle, couponOpen, close,
                                out, copy](VLSuUserVC& p, SceneView& v) {
        const double w = v.bounds().width();
        const double h = v.bounds().height();
        // The cards fill the width up to 560 and are then centred. A view 375 wide gives cards of
        // 351 at x 12; one 800 wide gives 560 at x 120.
        const double cw = std::min(w - 2 * kMineMargin, 560.0);
        const double x = (w - cw) / 2;
        p.scrollView()->setFrame(Rect(0, 0, w, h));
        p.onePic()->setFrame(Rect(0, 0, w, 120));
        double y = 30;
        p.userView()->setFrame(Rect(x, y, cw, 166));
        p.nickL()->setFrame(Rect(82, 14, cw - 150, 24));
        p.vipPic()->setFrame(Rect(82, 42, 50, 18));
        // payPicLeft is 60 with a VIP badge, so this one starts at 137, 5 points after the VIP
        // badge ends at 132. Without one it is 5, and this badge moves into the free place at 82.
        p.payPic()->setFrame(Rect(82 + p.payPicLeft - 5, 42, 50, 18));
        p.nameL()->setFrame(Rect(82, 64, cw - 96, 18));
        p.xiaohao_nickL()->setFrame(Rect(82, 84, cw - 96, 18));
        copy->setFrame(Rect(cw - 60, 16, 48, 20));
        for (std::size_t i = 0; i < balanceButtons.size(); ++i) {
          const double bw = cw / 3;
          const auto& b = balanceButtons[i];
          // Thirds of the card: with a card 351 wide the buttons are 117 wide, at 0, 117 and 234.
          // They end at 160, inside the card's 166.
          b.button->setFrame(Rect(bw * static_cast<double>(i), 110, bw, 50));
          b.value->setFrame(Rect(0, 2, bw, 24));
          b.title->setFrame(Rect(0, 26, bw, 18));
        }
        y += 166 + 10;
        p.couponView()->setFrame(Rect(x, y, cw, 60));
        couponOpen->setFrame(Rect(0, 0, cw, 60));
        couponTitle->setFrame(Rect(14, 8, 120, 20));
        p.couponMoneyL()->setFrame(Rect(14, 30, 120, 24));
        p.couponNumL()->setFrame(Rect(cw - 100, 20, 86, 20));
        p.couponNumL()->setTextAlignment(TextAlignment::Right);
        y += 60 + 10;
        p.btnsView()->setFrame(Rect(x, y, cw, 64));
        for (int i = 0; i < 4; ++i) {
          if (auto b = p.btnsView()->viewWithTag(10 + i))
            b->setFrame(Rect(cw / 4 * i, 0, cw / 4, 64));
        }
        // One and a half button widths is the middle of the second shortcut, the messages one; 8
        // more puts the badge to the right of its icon's centre.
        p.msgNumL()->setFrame(Rect(cw / 4 * 1.5 + 8, 8, 16, 16));
        y += 64 + 10;
        // The height follows the number of rows, so a row added to infoRows moves what lies below
        // without further changes. Four rows give 176.
        p.infoView()->setFrame(Rect(x, y, cw, 44.0 * static_cast<double>(infoRows.size())));
        for (std::size_t i = 0; i < infoRows.size(); ++i)
          infoRows[i]->setFrame(Rect(0, 44.0 * static_cast<double>(i), cw, 44));
        p.mobileTitleL()->setFrame(Rect(14, 0, 120, 44));
        p.mobileL()->setFrame(Rect(cw - 160, 0, 146, 44));
        p.rzL()->setFrame(Rect(cw - 160, 0, 146, 44));
        y += 44.0 * static_cast<double>(infoRows.size()) + 10;
        p.setCardView()->setFrame(Rect(x, y, cw, 44.0 * static_cast<double>(setRows.size())));
        for (std::size_t i = 0; i < setRows.size(); ++i)
          setRows[i]->setFrame(Rect(0, 44.0 * static_cast<double>(i), cw, 44));
        p.autoLoginBtn()->setFrame(Rect(cw - 80, 7, 66, 30));
        p.suspendStatusBtn()->setFrame(Rect(cw - 80, 7, 66, 30));
        p.versionL()->setFrame(Rect(cw - 160, 0, 146, 44));
        y += 44.0 * static_cast<double>(setRows.size()) + 16;
        // Clear of the header's top edge and of the profile card below.
        close->setFrame(Rect(x + cw - 76, 5, 76, 22));
        out->setFrame(Rect(x, y, cw, 44));
        y += 44 + 24;
        // Must come last, when `y` holds the full height. With four account rows and three
        // settings rows `y` goes 30, 206, 276, 350, 536, 684 and ends at 752, so a shorter view
        // scrolls.
        p.scrollView()->setContentSize(platform::Size(w, y));
      }));
  setView(root);
}

// Fills in what is known without the server: version, header colour, both switches and the unbound
// and unverified texts. These stand until the reply to loadData arrives, and remain if it fails.
void VLSuUserVC::viewDidLoad() {
  VLSuTabRootVC::viewDidLoad();
  view()->setBackgroundColor(Color::hex(0xF5F6F8));
  // Keeps the system from pushing the content down for the status bar, so the coloured header
  // starts at the very top.
  scrollView_->setContentInsetAdjustmentBehavior(platform::ContentInsetAdjustmentBehavior::Never);
  versionL_->setText(kVersionText);
  onePic_->setImage(VLImage::imageWithColor(Color::hex(0x6036E7)));
  // The session stores both settings in the negative, so the switches show the opposite:
  // isNotAutoLogin false means the switch is on.
  autoLoginBtn_->setSelected(!ShareVale::sharedInstance().isNotAutoLogin());
  suspendStatusBtn_->setSelected(!ShareVale::sharedInstance().isHideSuspend);
  payPic_->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(platform::bindWeak(
      this, [](VLSuUserVC& p, platform::GestureRecognizer&) { p.goToWebVc(); })));
  setIsBang(false);
  setIsRz(false);
  loadData();
}

void VLSuUserVC::viewWillAppear(bool animated) {
  VLSuTabRootVC::viewWillAppear(animated);
  // The page has its own header and close button, so the navigation bar is hidden while it shows.
  if (auto nav = platform::navigationController(*this)) nav->setNavigationBarHidden(true, animated);
  // While isFirst is false an appearance just sets it, because viewDidLoad has already sent the
  // request. Later appearances, such as coming back from a pushed page, load again, so balances
  // and counts changed there are picked up.
  if (isFirst)
    loadData();
  else
    isFirst = true;
}

void VLSuUserVC::viewWillDisappear(bool animated) {
  VLSuTabRootVC::viewWillDisappear(animated);
  // The bar belongs to the whole navigation stack, so it has to be shown again for the page that
  // comes next.
  if (auto nav = platform::navigationController(*this))
    nav->setNavigationBarHidden(false, animated);
}

void VLSuUserVC::viewDidLayoutSubviews() {
  VLSuTabRootVC::viewDidLayoutSubviews();
  // Layout passes repeat, but the work below must be done once: a second addTarget could make one
  // tap open a page twice. It waits for a layout pass so that the cards and buttons already have
  // their frames.
  if (isLayout) return;
  isLayout = true;
  UIViewExtension::setShadowWithCornerRadius(*userView_, 10, 3, platform::Size(0, 2));
  for (const auto& card : {couponView_, btnsView_, infoView_, setCardView_})
    UIViewExtension::setShadowWithRadius(*card, 10);
  for (int tag = 10; tag <= 13; ++tag) {
    auto button = std::dynamic_pointer_cast<platform::Button>(btnsView_->viewWithTag(tag));
    if (!button) continue;
    button->addTarget(
        ControlEvents::TouchUpInside,
        mineAction(this, [](VLSuUserVC& p, platform::Control& c) { p.goToOtherVC(c.tag()); }));
    VLButtonExtension::layoutButtonWithEdgeInsetsStyle(*button, VLButtonEdgeInsetsStyle::Top, 4);
  }
}

void VLSuUserVC::toast(const std::optional<std::string>& text) {
  KVDMessage::showMessage(text, view());
}

// Asks for the page's record with the session's identifiers. The reply's "c" object is read into a
// VLSuMineInfo; a refused reply shows its message and a failed request a fixed text. In both of
// those cases info_ and the labels keep what they had, so a failed reload doesn't empty the page.
void VLSuUserVC::loadData() {
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  putParameter(body, "username", session.userName());
  putParameter(body, "appid", session.appID());
  putParameter(body, "gid", session.gameID());
  putParameter(body, "xiaohao_id", *session.xiaohao_id);
  putParameter(body, "cpsId", session.chanelid());
  NetWorkManager::sharedInstance().PostCouponURLReading(
      std::string(paths::kSdkhomexiaoIndex), body,
      readThen(
          [](const platform::Json& reply) {
            return readCheckedRecordUnder<VLSuMineInfo>(reply, "c");
          },
          platform::bindWeak(this,
                             [](VLSuUserVC& p, CheckedReply<VLSuMineInfo> read) {
                               if (!read.taken) {
                                 p.toast(read.message);
                                 return;
                               }
                               // Stored first, because setUpUI and the methods it calls read info_
                               // and not the reply.
                               p.info_ = std::move(read.record);
                               p.setUpUI();
                             })),
      platform::bindWeak(this, [](VLSuUserVC& p, const platform::HttpError&) {
        p.toast(std::string(kUserCentreServerError));
      }));
}

// Copies info_ into the views. It can run again after a reload, so both outcomes of a condition
// are set, such as showing and hiding the VIP badge.
void VLSuUserVC::setUpUI() {
  const auto& uinfo = info_.uinfo;
  const auto& coupon = info_.coupon;
  VLImageViewExtension::setGameIconWithUrlStr(*iconView_, uinfo.avatar, "vl_noPic.png");
  const auto vip = uinfo.vippic;
  if (!vip.empty()) {
    vipPic_->setHidden(false);
    // Makes room for the VIP badge; the layout closure turns this into the pay badge's position.
    payPicLeft = 60;
    VLImageViewExtension::setGameIconWithUrlStr(*vipPic_, vip, "");
  } else {
    vipPic_->setHidden(true);
    payPicLeft = 5;
  }
  VLImageViewExtension::setGameIconWithUrlStr(*payPic_, uinfo.paypic, "");
  xiaohao_nickL_->setText("小号名：" + ShareVale::sharedInstance().xiaohao_nickName.value_or(""));
  const auto nick = uinfo.nicename;
  // An account without a nickname shows the word for "nickname" in its place.
  nickL_->setText(nick.empty() ? std::string("昵称") : nick);
  nameL_->setText("账号：" + uinfo.user_login);
  ptbL_->setText(uinfo.money);
  djqL_->setText(uinfo.djq);
  xinL_->setText(uinfo.starcoin);
  // info_ has to be current here, as setIsBang takes the phone number from it.
  setIsBang(userCentreTruth(*uinfo.ismobile));
  setIsRz(userCentreTruth(*uinfo.id_card));
  couponMoneyL_->setAttributedText(URLEncodeText::getPriceAttribute(
      "￥" + coupon.money, platform::Font::systemFont(14, platform::FontWeight::Medium)));
  couponNumL_->setText("共" + coupon.count + "张");
  // A null count is taken as 0. Below 1 the badge is hidden and its old text left alone; a count
  // of 3 shows "3".
  const auto unread = uinfo.weidu->is_null() ? 0 : platform::integerValue(*uinfo.weidu);
  msgNumL_->setHidden(unread < 1);
  if (unread >= 1) msgNumL_->setText(platform::textOf(*uinfo.weidu));
  // payPicLeft may have changed, and nothing moves until the layout closure runs again.
  view()->setNeedsLayout();
}

// Switches the phone row between its two states and sets isBang_, which decides the form
// showBangView opens. For a bound phone the number comes from info_, so a caller with a newer
// number must set the label afterwards.
void VLSuUserVC::setIsBang(bool value) {
  isBang_ = value;
  if (value) {
    mobileTitleL_->setText("更换手机号");
    mobileL_->setText(info_.uinfo.mobile);
    mobileL_->setTextColor(kMineDarkGrey);
  } else {
    mobileTitleL_->setText("手机绑定");
    // showForgetView compares the label with this exact text to detect an unbound phone; change
    // both together.
    mobileL_->setText("去绑定");
    mobileL_->setTextColor(kMineLightGrey);
  }
}

// Also sets isRz_, which makes goToRz do nothing once the account is verified.
void VLSuUserVC::setIsRz(bool value) {
  isRz_ = value;
  rzL_->setText(value ? "已认证" : "未认证");
  rzL_->setTextColor(value ? kMineDarkGrey : kMineLightGrey);
}

// Creates the dimming cover on first use and keeps it for all the forms. The frame is set again at
// each call because the page's size may have changed since.
std::shared_ptr<platform::View> VLSuUserVC::coverView() {
  if (!cover_) {
    cover_ = std::make_shared<platform::View>(view()->bounds());
    cover_->setBackgroundColor(Color::black().withAlpha(0.2));
    cover_->setAccessibilityIdentifier("mine_cover");
  }
  cover_->setFrame(view()->bounds());
  return cover_;
}

// Puts one form on the cover, first taking off another that is still there. The form keeps its own
// size and is centred: the 300 by 230 phone form on a 375 by 667 cover lands at 37.5 and 218.5.
// The cover is added last, which also brings it back after a form has removed it on closing.
void VLSuUserVC::showOnCover(const std::shared_ptr<platform::View>& form) {
  auto cover = coverView();
  for (const auto& child : cover->subviews())
    if (child != form) child->removeFromSuperview();
  cover->addSubview(form);
  const auto b = cover->bounds();
  const auto f = form->frame();
  form->setFrame(
      Rect((b.width() - f.width()) / 2, (b.height() - f.height()) / 2, f.width(), f.height()));
  view()->addSubview(cover);
}

void VLSuUserVC::goBack() {
  closeUserCentreFrom(*this);
}

// Used by this page's logout button and by the sub-account page. Without a block nothing happens.
void VLSuUserVC::doLogout() {
  if (!logoutBlock) return;
  // The block closes the user centre and may release this page and its logoutBlock, so a copy is
  // run.
  const auto block = logoutBlock;
  block();
}

// Copies two lines, the labelled account name and the sub-account's nickname; without a nickname
// the text ends after the line break. The confirmation follows 100 ms later and is dropped if the
// page is gone by then.
void VLSuUserVC::doCopy() {
  platform::Pasteboard::generalPasteboard().setString(
      "账号：" + info_.uinfo.user_login + "\n" +
      ShareVale::sharedInstance().xiaohao_nickName.value_or(""));
  platform::mainQueue()->after(
      std::chrono::milliseconds(100),
      platform::bindWeak(this, [](VLSuUserVC& p) { p.toast(std::string("账号复制成功")); }));
}

void VLSuUserVC::doAutoLoginBtnClick(platform::Button& sender) {
  // Flipped first, so the line below stores the new state, inverted: a tap on a switch that is on
  // leaves it unselected and sets isNotAutoLogin to true.
  sender.setSelected(!sender.isSelected());
  ShareVale::sharedInstance().setIsNotAutoLogin(!sender.isSelected());
}

void VLSuUserVC::doShowOrHideSuspenBtn(platform::Button& sender) {
  if (!sender.isSelected()) {
    sender.setSelected(true);
    return;
  }
  // Switching off needs a confirmation. The switch stays on while the alert is open; the confirm
  // action changes the switch and the session together, and cancelling leaves both as they were.
  auto alert = platform::AlertController::alertControllerWithTitle(
      std::string("温馨提示"), std::string("确定关闭悬浮窗？关闭后需要重新启动游戏才能显示悬浮窗"));
  alert->addAction(platform::AlertAction::actionWithTitle(
      "确定", platform::AlertActionStyle::Default,
      platform::bindWeak(this, [](VLSuUserVC& p, platform::AlertAction&) {
        p.suspendStatusBtn()->setSelected(false);
        ShareVale::sharedInstance().isHideSuspend = true;
      })));
  alert->addAction(
      platform::AlertAction::actionWithTitle("取消", platform::AlertActionStyle::Cancel));
  presentViewController(alert, true);
}

// Pushes a storyboard scene by name. Without a navigation controller nothing happens, and a scene
// that isn't registered is logged and skipped, so a tap on its entry has no effect.
void VLSuUserVC::pushScene(const std::string& identifier,
                           const std::function<void(platform::ViewController&)>& configure) {
  auto nav = platform::navigationController(*this);
  if (!nav) return;
  if (!platform::SceneRegistry::shared().scene(kUserCentreStoryboard, identifier)) {
    platform::log::info("user centre: no screen {} in this build", identifier);
    return;
  }
  auto screen = platform::Storyboard::named(kUserCentreStoryboard, URLEncode::getSdkBundle())
                    .instantiateViewController(identifier);
  if (!screen) return;
  // Runs before the push, so the flags and blocks it sets are in place when the screen is shown.
  if (configure) configure(*screen);
  nav->pushViewController(screen, true);
}

void VLSuUserVC::goToCouponVc() {
  pushScene("VLSuCouponVC");
}

// Three balances share the scene "VLSuBillVC" and differ in the flag set before the push: isPtb
// here, isStars in goToStarsVc, and neither in goToBillVc for the vouchers.
void VLSuUserVC::goToPtbVc() {
  pushScene("VLSuBillVC", [](platform::ViewController& vc) {
    // The flags are reached through the VLSuBillKind interface, so this page needn't know the
    // screen's class; a screen without that interface is pushed unchanged.
    if (auto* kind = dynamic_cast<VLSuBillKind*>(&vc)) kind->isPtb = true;
  });
}

void VLSuUserVC::goToBillVc() {
  pushScene("VLSuBillVC");
}

void VLSuUserVC::goToStarsVc() {
  pushScene("VLSuBillVC", [](platform::ViewController& vc) {
    if (auto* kind = dynamic_cast<VLSuBillKind*>(&vc)) kind->isStars = true;
  });
}

void VLSuUserVC::goToSubNameVC() {
  auto nav = platform::navigationController(*this);
  auto page = VLSuSubNameVC::fromStoryboard();
  if (!nav || !page) return;
  // The avatar comes from the last successful load and is empty before the first one.
  page->iconUrl = info_.uinfo.avatar;
  // Logging out there takes the same way as here, through doLogout to the owner's block.
  page->logoutBlock = platform::bindWeak(this, [](VLSuUserVC& p) { p.doLogout(); });
  nav->pushViewController(page, true);
}

// Opens the unbinding form for a bound phone and the binding form otherwise. Each is created at
// its first use and then reused, so its block is set once. After a success the block calls
// setIsBang, and the next tap opens the other form.
void VLSuUserVC::showBangView() {
  if (isBang_) {
    if (!jieView_) {
      jieView_ = VLSuJieView::ViewFromXib();
      jieView_->backBlock = platform::bindWeak(this, [](VLSuUserVC& p) {
        p.toast(std::string("解绑成功"));
        p.setIsBang(false);
      });
    }
    showOnCover(jieView_);
    return;
  }
  if (!bangView_) {
    bangView_ = VLSuBangView::ViewFromXib();
    bangView_->backBlock = platform::bindWeak(this, [](VLSuUserVC& p, const std::string& masked) {
      p.toast(std::string("绑定成功"));
      p.setIsBang(true);
      // Has to follow setIsBang, which writes the number from info_; that record still dates from
      // before the binding.
      p.mobileL()->setText(masked);
    });
  }
  showOnCover(bangView_);
}

// Opens the real-name form unless the account is already verified. The form is built once, with
// its two blocks; success updates the row at once, without a reload.
void VLSuUserVC::goToRz() {
  if (isRz_) return;
  if (!rzView_) {
    rzView_ = VLLoginRzView::ViewFromXib();
    rzView_->isShowCover = true;
    rzView_->rzBlock = platform::bindWeak(this, [](VLSuUserVC& p) {
      p.toast(std::string("认证成功"));
      p.setIsRz(true);
    });
    rzView_->goToDetail = platform::bindWeak(this, [](VLSuUserVC& p) {
      // The details page is created on demand and laid over the form, filling its bounds. As a
      // subview of the form it goes away together with it.
      if (!p.webView_) p.webView_ = VLLoginWebView::ViewFromXib();
      p.webView()->setName("防沉迷系统详情");
      p.webView()->setUrl(addresses::baseAddress() + "Agreement/Information2");
      p.webView()->setIsShowMore(false);
      p.webView()->setFrame(p.rzView()->bounds());
      p.rzView()->addSubview(p.webView());
    });
  }
  showOnCover(rzView_);
}

void VLSuUserVC::showForgetView() {
  // Tests the phone row's text, not isBang_, so it depends on the literal that setIsBang writes
  // for an unbound phone. The password form opens just for an account with a bound phone.
  if (mobileL_->text() == "去绑定") {
    toast(std::string("请先绑定手机号"));
    return;
  }
  if (!forgetView_) {
    forgetView_ = VLSuForgetView::ViewFromXib();
    forgetView_->isShowCover = true;
  }
  showOnCover(forgetView_);
}

void VLSuUserVC::goToWebVc() {
  VLSuWebVC::pushFrom(*this, "用户头衔等级说明", addresses::baseAddress() + "Agreement/tx");
}

// Chooses the page for a shortcut's tag. 10 is the box page, 11 the messages and 12 the
// customer-service web page; 13 has no case of its own and reaches the bookings through the
// default.
void VLSuUserVC::goToOtherVC(int tag) {
  switch (tag) {
    case 10: openUserCentreBoxPage(); return;
    case 11:
      pushScene("VLUserMsgVC", [weak = platform::weakSelf(this)](platform::ViewController& vc) {
        // The message screen reports back through refreshBlock. The block holds this page weakly,
        // so a message screen that outlives it does no harm.
        if (auto* messages = dynamic_cast<VLSuBadgeRefreshing*>(&vc))
          messages->refreshBlock = [weak] {
            if (auto p = weak.lock()) p->lowerMessageBadge();
          };
      });
      return;
    case 12: VLSuWebVC::pushFrom(*this, "智能客服", smartServiceAddress()); return;
    default: pushScene("VLSuOrderVC"); return;
  }
}

// Counts the badge down by one from its own text, without asking the server: "3" becomes "2", and
// "1" becomes "0" and hides the badge. The next successful loadData replaces the result with the
// server's count.
void VLSuUserVC::lowerMessageBadge() {
  const auto before = platform::integerValue(std::string_view(msgNumL_->text()));
  msgNumL_->setText(std::to_string(before - 1));
  if (before == 1) msgNumL_->setHidden(true);
}

}  // namespace channel
