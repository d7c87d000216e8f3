#include "channel/usercentre/VLSuCouponVC.h"

#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/TextSize.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/usercentre/UserCentreNibs.h"
#include "channel/usercentre/VLSuTabBarVC.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/KVDTevNetTool.h"
#include "channel/wire/NetWorkManager.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/values/RecordMapper.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {

using platform::Color;
using platform::ControlEvents;
using platform::ControlState;
using platform::Rect;

const Color kCouponAccent = Color::hex(0x4958A7);

std::shared_ptr<platform::Label> couponLabel(double size, const Color& color,
                                             const std::string& id) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(platform::Font::systemFont(size));
  label->setTextColor(color);
  label->setAccessibilityIdentifier(id);
  return label;
}

template <class Cell>
void registerCouponRow(platform::TableView& table, const char* name) {
  registerCellNib<Cell>(name);
  table.registerCellFactory(name, [name](const std::string&) {
    return platform::viewFromNib<Cell>(name, URLEncode::getSdkBundle());
  });
}

std::shared_ptr<VLSuCouponModel> couponRecord(const platform::Json& object) {
  return std::make_shared<VLSuCouponModel>(VLSuCouponModel::fromJson(object));
}

// The toast of a claim's reply (the refusal's text) or of a transport failure.
using CouponClaimDone = std::function<void(const platform::Json* reply)>;
void postCouponClaim(const std::string& path, const platform::Json& body, CouponClaimDone done) {
  NetWorkManager::sharedInstance().PostCouponURL(
      path, body, [done](const platform::Json& reply) { done(&reply); },
      [done](const platform::HttpError&) { done(nullptr); });
}

}  // namespace

// ---- Record ----------------------------------------------------------------

VLSuCouponModel VLSuCouponModel::fromJson(const platform::Json& object) {
  return platform::recordFrom<VLSuCouponModel>(object);
}

bool VLSuCouponModel::isGot() const {
  return userCentreTruth(platform::Json(is_get));
}

std::string VLSuCouponModel::cidText() const {
  return cid.is_null() ? std::string() : platform::textOf(cid);
}

// ---- Cells -----------------------------------------------------------------

void VLSuCouponCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(Color::clear());
  bgPic = std::make_shared<platform::ImageView>();
  auto bg = VLImage::sdkImageNamed("vl_su_couponCellBg.png");
  if (bg) bg = bg->resizable(platform::EdgeInsets(0, 36, 0, 179));
  bgPic->setImage(bg);
  moneyL = couponLabel(26, Color::white(), "coupon_money");
  moneyL->setTextAlignment(platform::TextAlignment::Center);
  manL = couponLabel(11, Color::white(), "coupon_min");
  manL->setTextAlignment(platform::TextAlignment::Center);
  showL = couponLabel(14, Color::hex(0x333333), "coupon_game");
  timeL = couponLabel(11, Color::hex(0x999999), "coupon_time");
  for (const auto& v :
       std::initializer_list<std::shared_ptr<platform::View>>{bgPic, moneyL, manL, showL, timeL})
    contentView()->addSubview(v);
}

void VLSuCouponCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double w = bounds().width();
  bgPic->setFrame(Rect(12, 8, w - 24, 94));
  moneyL->setFrame(Rect(12, 26, 100, 32));
  manL->setFrame(Rect(12, 60, 100, 16));
  showL->setFrame(Rect(124, 30, w - 150, 20));
  timeL->setFrame(Rect(124, 58, w - 150, 16));
}

void VLSuCouponCell::setModel(std::shared_ptr<VLSuCouponModel> m) {
  model = std::move(m);
  if (!model) return;
  moneyL->setText(model->coupon_money);
  manL->setText("满" + model->pay_money + "元可用");
  showL->setText("适用于《" + model->gamename + "》");
  timeL->setText(model->time);
}

void VLSuMyCouponCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(Color::clear());
  const platform::EdgeInsets caps(0, 226, 0, 18);
  usableBg_ = VLImage::sdkImageNamed("vl_tab_myCouponBg1.png");
  otherBg_ = VLImage::sdkImageNamed("vl_tab_myCouponBg0.png");
  if (usableBg_) usableBg_ = usableBg_->resizable(caps);
  if (otherBg_) otherBg_ = otherBg_->resizable(caps);
  bgPic = std::make_shared<platform::ImageView>();
  bgPic->setAccessibilityIdentifier("mycoupon_bg");
  moneyL = couponLabel(28, Color::hex(0xFF5A3C), "mycoupon_money");
  manL = couponLabel(11, Color::hex(0x999999), "mycoupon_min");
  showL = couponLabel(15, Color::hex(0x333333), "mycoupon_rule");
  nameL = couponLabel(12, Color::hex(0x666666), "mycoupon_game");
  timeL = couponLabel(11, Color::hex(0x999999), "mycoupon_time");
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{bgPic, moneyL, manL,
                                                                              showL, nameL, timeL})
    contentView()->addSubview(v);
}

void VLSuMyCouponCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double w = bounds().width();
  bgPic->setFrame(Rect(12, 6, w - 24, 88));
  showL->setFrame(Rect(28, 16, w - 160, 20));
  nameL->setFrame(Rect(28, 42, w - 160, 16));
  timeL->setFrame(Rect(28, 64, w - 160, 16));
  moneyL->setFrame(Rect(w - 120, 20, 96, 34));
  manL->setFrame(Rect(w - 120, 58, 96, 16));
}

void VLSuMyCouponCell::setModel(std::shared_ptr<VLSuCouponModel> m) {
  model = std::move(m);
  if (!model) return;
  moneyL->setAttributedText(
      URLEncodeText::getPriceAttribute("¥" + model->coupon_money, platform::Font::systemFont(20)));
  manL->setText("满" + model->pay_money + "可用");
  showL->setText("满" + model->pay_money + "减" + model->coupon_money);
  nameL->setText(model->gamename + "可用");
  timeL->setText(model->end_time + "到期");
}

void VLSuMyCouponCell::setStatus(const std::string& s) {
  status = s;
  bgPic->setImage(platform::integerValue(std::string_view(s)) == 1 ? usableBg_ : otherBg_);
}

// ---- Claim list ------------------------------------------------------------

// The claim list has one page: its form names no page.
VLSuCouponVC::VLSuCouponVC()
    : PagedListVC({.keys = {.rowsIn = "c", .rows = "data", .nowPage = "", .totalPage = ""},
                   .checksStatus = true,
                   .path = [] { return std::string(paths::kSdkdetailxiaoCouponlists); },
                   .body =
                       [](std::int64_t) {
                         auto& session = ShareVale::sharedInstance();
                         platform::Json body = platform::Json::object();
                         putParameter(body, "username", session.userName());
                         body["type"] = "ios";
                         putParameter(body, "cpsId", session.chanelid());
                         putParameter(body, "gid", session.gameID());
                         putParameter(body, "xiaohao_id", session.xiaohao_id);
                         return body;
                       }},
                  couponRecord) {}

void VLSuCouponVC::loadView() {
  using namespace platform;
  auto root = std::make_shared<SceneView>(Screen::main().bounds());
  root->setAccessibilityIdentifier("VLSuCouponVC");
  auto banner = std::make_shared<View>();
  banner->setBackgroundColor(Color::hex(0x6137E7));
  auto bannerL = couponLabel(15, Color::white(), "coupon_banner");
  bannerL->setText("领取抵扣券，充值立减");
  banner->addSubview(bannerL);
  auto box = std::make_shared<Button>();
  box->setTitle(std::string("去盒子查看"), ControlState::Normal);
  box->setTitleColor(Color::white(), ControlState::Normal);
  box->titleLabel()->setFont(Font::systemFont(12));
  box->setBorderColor(Color::white());
  box->setBorderWidth(1);
  box->setCornerRadius(12);
  box->setAccessibilityIdentifier("coupon_box");
  banner->addSubview(box);
  auto all = std::make_shared<Button>();
  all->setTitle(std::string("一键领取"), ControlState::Normal);
  all->setTitleColor(Color::white(), ControlState::Normal);
  all->setBackgroundColor(Color::hex(0x6137E7));
  all->setCornerRadius(22);
  all->setAccessibilityIdentifier("coupon_all");
  root->addSubview(banner);
  root->addSubview(all);
  box->addTarget(ControlEvents::TouchUpInside,
                 bindWeak(this, [](VLSuCouponVC& p, Control&) { p.goToBox(); }));
  all->addTarget(ControlEvents::TouchUpInside,
                 bindWeak(this, [](VLSuCouponVC& p, Control&) { p.getAllCoupons(); }));
  root->setLayout(
      platform::bindWeak(this, [banner, bannerL, box, all](VLSuCouponVC& p, SceneView& v) {
        const double w = v.bounds().width();
        const double h = v.bounds().height();
        const auto m = UserCentreMetrics::current();
        banner->setFrame(Rect(0, 0, w, 61));
        bannerL->setFrame(Rect(16, 14, w - 140, 32));
        box->setFrame(Rect(w - 110, 18, 94, 24));
        const double bottom = m.navigationBottom > 64 ? 106 : 72;
        all->setFrame(Rect(24, h - bottom + 14, w - 48, 44));
        p.viewWillLayoutSubviews();
      }));
  setView(root);
}

void VLSuCouponVC::viewDidLoad() {
  VLRefreshViewController::viewDidLoad();
  _initUI();
}

const std::shared_ptr<platform::Button>& VLSuCouponVC::navBtn() {
  if (!navBtn_) {
    navBtn_ = std::make_shared<platform::Button>(Rect(0, 0, 80, 25));
    navBtn_->setTitle(std::string("我的抵扣券"), ControlState::Normal);
    navBtn_->setTitleColor(Color::darkGray(), ControlState::Normal);
    navBtn_->titleLabel()->setFont(platform::Font::systemFont(14));
    navBtn_->setAccessibilityIdentifier("coupon_mine");
    navBtn_->addTarget(
        ControlEvents::TouchUpInside,
        platform::bindWeak(this, [](VLSuCouponVC& p, platform::Control&) { p.goToMyCouponVC(); }));
  }
  return navBtn_;
}

void VLSuCouponVC::_initUI() {
  navTitleL()->setText("抵扣券领取");
  navTitleL()->sizeToFit();
  auto holder = std::make_shared<platform::View>(navBtn()->frame());
  holder->addSubview(navBtn());
  platform::navigationItem(*this).setRightBarButtonItem(
      platform::BarButtonItem::withCustomView(holder));
  tableView()->setBackgroundColor(Color(245.0 / 255, 245.0 / 255, 245.0 / 255, 1));
  tableView()->setAccessibilityIdentifier("coupon_list");
  registerCouponRow<VLSuCouponCell>(*tableView(), VLSuCouponCell::kReuseIdentifier);
  tableViewDidTriggerHeaderRefresh();
}

void VLSuCouponVC::viewWillLayoutSubviews() {
  const bool inset = UserCentreMetrics::current().navigationBottom > 64;
  // The view starts under the navigation bar: the table's place on the
  // screen (131, or 155 with a bottom inset) less the bar.
  const double y = (inset ? 155 : 131) - UserCentreMetrics::current().navigationBottom;
  const double bottom = inset ? 106 : 72;
  tableView()->setFrame(
      Rect(0, y, view()->bounds().width(), view()->bounds().height() - y - bottom));
}

std::shared_ptr<platform::TableViewCell> VLSuCouponVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = dequeueNamedCell<VLSuCouponCell>(table, indexPath, "coupon_row_");
  if (!cell) return std::make_shared<platform::TableViewCell>();
  const auto* record = list().row(indexPath.row);
  if (!record || !*record) return cell;
  const auto& model = *record;
  cell->setHidden(model->isGot());
  if (!model->isGot()) cell->setModel(model);
  return cell;
}

double VLSuCouponVC::heightForRowAtIndexPath(platform::TableView&,
                                             const platform::IndexPath& indexPath) {
  const auto* record = list().row(indexPath.row);
  return record && *record && (*record)->isGot() ? 0 : 110;
}

void VLSuCouponVC::didSelectRowAtIndexPath(platform::TableView&,
                                           const platform::IndexPath& indexPath) {
  const auto* record = list().row(indexPath.row);
  if (!record || !*record) return;
  auto model = *record;
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  body["cid"] = model->cidText();
  putParameter(body, "username", session.userName());
  putParameter(body, "xiaohao_id", session.xiaohao_id);
  auto self = std::static_pointer_cast<VLSuCouponVC>(shared_from_this());
  postCouponClaim(std::string(paths::kSdkdetailxiaoGetcoupon), body,
                  [self, model, indexPath](const platform::Json* reply) {
                    if (!reply) {
                      KVDMessage::showMessage(std::string(kUserCentreServerError), self->view());
                      return;
                    }
                    if (userCentreStatus(*reply) != 1) {
                      KVDMessage::showMessage(userCentreMessage(*reply), self->view());
                      return;
                    }
                    KVDMessage::showMessage(std::string("领取成功"), self->view());
                    model->is_get = "1";
                    platform::View::performWithoutAnimation([&self, indexPath] {
                      self->tableView()->reloadRowsAtIndexPaths(
                          {indexPath}, platform::TableViewRowAnimation::None);
                    });
                  });
}

void VLSuCouponVC::getAllCoupons() {
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  putParameter(body, "gid", session.gameID());
  putParameter(body, "username", session.userName());
  putParameter(body, "xiaohao_id", session.xiaohao_id);
  auto self = std::static_pointer_cast<VLSuCouponVC>(shared_from_this());
  postCouponClaim(std::string(paths::kSdkdetailxiaoGetcouponall), body,
                  [self](const platform::Json* reply) {
                    if (!reply) {
                      KVDMessage::showMessage(std::string(kUserCentreServerError), self->view());
                      return;
                    }
                    if (userCentreStatus(*reply) != 1) {
                      KVDMessage::showMessage(userCentreMessage(*reply), self->view());
                      return;
                    }
                    KVDMessage::showMessage(std::string("领取成功"), self->view());
                    self->mutableList().clear();
                    self->tableView()->reloadData();
                  });
}

void VLSuCouponVC::goToBox() {
  openUserCentreBoxPage();
}

void VLSuCouponVC::goToMyCouponVC() {
  if (auto nav = platform::navigationController(*this))
    nav->pushViewController(std::make_shared<VLSuMyCouponVC>(), true);
}

// ---- My coupons ------------------------------------------------------------

VLSuMyCouponVC::VLSuMyCouponVC()
    : PagedListVC({.path = [] { return std::string(paths::kSdkhomexiaoMycoupon); },
                   .body =
                       [this](std::int64_t pagecode) {
                         auto& session = ShareVale::sharedInstance();
                         platform::Json body = platform::Json::object();
                         putParameter(body, "username", session.userName());
                         putParameter(body, "gid", session.gameID());
                         putParameter(body, "cpsId", session.chanelid());
                         putParameter(body, "appid", session.appID());
                         body["status"] = status;
                         putParameter(body, "xiaohao_id", session.xiaohao_id);
                         body["pagecode"] = pagecode;
                         return body;
                       }},
                  couponRecord) {}

void VLSuMyCouponVC::viewDidLoad() {
  VLRefreshViewController::viewDidLoad();
  view()->setAccessibilityIdentifier("VLSuMyCouponVC");
  navTitleL()->setText("我的抵扣券");
  navTitleL()->sizeToFit();
  status = "1";
  view()->addSubview(topView());
  tableView()->setBackgroundColor(Color(245.0 / 255, 245.0 / 255, 245.0 / 255, 1));
  tableView()->setAccessibilityIdentifier("mycoupon_list");
  registerCouponRow<VLSuMyCouponCell>(*tableView(), VLSuMyCouponCell::kReuseIdentifier);
  tableView()->setRowHeight(100);
  tableViewDidTriggerHeaderRefresh();
}

const std::shared_ptr<platform::View>& VLSuMyCouponVC::topView() {
  if (topView_) return topView_;
  using namespace platform;
  const double top = 0;  // the view starts under the navigation bar
  const double w = view()->bounds().width();
  topView_ = std::make_shared<View>(Rect(0, top, w, 45));
  topView_->setBackgroundColor(Color::white());
  auto bar = std::make_shared<View>(Rect(0, 42, 40, 3));
  bar->setBackgroundColor(kCouponAccent);
  const char* titles[] = {"可用", "已使用", "不可用"};
  for (int i = 0; i < 3; ++i) {
    auto b = std::make_shared<Button>(Rect(w / 3 * i, 0, w / 3, 45));
    b->setTitle(std::string(titles[i]), ControlState::Normal);
    b->setTag(10 + i);
    b->setTitleColor(Color::hex(0x959697), ControlState::Normal);
    b->setTitleColor(kCouponAccent, ControlState::Disabled);
    b->titleLabel()->setFont(Font::systemFont(15));
    b->setAccessibilityIdentifier("mycoupon_tab_" + std::to_string(i));
    b->addTarget(ControlEvents::TouchUpInside,
                 bindWeak(this, [](VLSuMyCouponVC& p, Control& sender) {
                   p.btnClick(static_cast<Button&>(sender));
                 }));
    topView_->addSubview(b);
    if (i == 0) {
      b->setEnabled(false);
      b->titleLabel()->setFont(Font::systemFont(16));
      bar->setCenter(Point(b->frame().midX(), 43.5));
      nowBtn = b;
    }
  }
  topView_->addSubview(bar);
  indicator = bar;
  return topView_;
}

void VLSuMyCouponVC::viewWillLayoutSubviews() {
  if (!topView_) return;
  const double w = view()->bounds().width();
  topView_->setFrame(Rect(0, 0, w, 45));
  for (int i = 0; i < 3; ++i)
    if (auto b = topView_->viewWithTag(10 + i)) b->setFrame(Rect(w / 3 * i, 0, w / 3, 45));
  if (auto bar = indicator.lock(); bar && !nowBtn.expired())
    bar->setCenter(platform::Point(nowBtn.lock()->frame().midX(), 43.5));
  const double y = topView_->frame().maxY();
  tableView()->setFrame(Rect(0, y, w, view()->bounds().height() - y));
}

void VLSuMyCouponVC::btnClick(platform::Button& sender) {
  auto old = nowBtn.lock();
  if (old.get() == &sender) return;
  sender.setEnabled(false);
  if (old) old->setEnabled(true);
  auto next = std::dynamic_pointer_cast<platform::Button>(topView_->viewWithTag(sender.tag()));
  const auto bar = indicator.lock();
  platform::View::animate(0.25, [next, old, bar] {
    if (next) next->titleLabel()->setFont(platform::Font::systemFont(16));
    if (old) old->titleLabel()->setFont(platform::Font::systemFont(15));
    if (bar && next) bar->setCenter(platform::Point(next->frame().midX(), 43.5));
  });
  nowBtn = next;
  const auto i = static_cast<std::size_t>(sender.tag() - 10);
  if (i < statusArr.size()) status = statusArr[i];
  tableViewDidTriggerHeaderRefresh();
}

std::shared_ptr<platform::TableViewCell> VLSuMyCouponVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = dequeueNamedCell<VLSuMyCouponCell>(table, indexPath, "mycoupon_row_");
  if (!cell) return std::make_shared<platform::TableViewCell>();
  if (const auto* model = list().row(indexPath.row)) cell->setModel(*model);
  cell->setStatus(status);
  return cell;
}

// ---- Picker ----------------------------------------------------------------

void VLSuCouponSubViewCol::awakeFromNib() {
  subL = couponLabel(13, Color::darkGray(), "picker_name");
  statusL = couponLabel(11, Color::lightGray(), "picker_status");
  subL->setTextAlignment(platform::TextAlignment::Center);
  statusL->setTextAlignment(platform::TextAlignment::Center);
  subL->setBorderWidth(1);
  subL->setCornerRadius(4);
  statusL->setBorderWidth(1);
  subL->setBorderColor(Color::lightGray());
  statusL->setBorderColor(Color(200.0 / 255, 200.0 / 255, 200.0 / 255, 1));
  contentView()->addSubview(subL);
  contentView()->addSubview(statusL);
}

void VLSuCouponSubViewCol::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  const double w = bounds().width();
  subL->setFrame(Rect(0, 8, w, 34));
  statusL->setFrame(Rect(w - 34, 0, 34, 16));
}

void VLSuCouponSubViewCol::setAccount(const VLSuCouponSubAccount& account) {
  account_ = account;
  subL->setText(account_.nickname);
  statusL->setText(account_.status);
  if (account_.status == "未领") {
    statusL->setBackgroundColor(Color::clear());
    statusL->setTextColor(Color::lightGray());
  } else {
    statusL->setBackgroundColor(Color::hex(0xB5BCD5));
    statusL->setTextColor(kCouponAccent);
  }
}

void VLSuCouponSubViewCol::setSelected(bool selected) {
  CollectionViewCell::setSelected(selected);
  subL->setBorderColor(selected ? kCouponAccent : Color::lightGray());
  subL->setTextColor(selected ? kCouponAccent : Color::darkGray());
}

std::shared_ptr<VLSuCouponSubView> VLSuCouponSubView::viewFromNib() {
  registerUserCentreCouponScenes();
  return platform::viewFromNib<VLSuCouponSubView>(kNib, URLEncode::getSdkBundle());
}

void VLSuCouponSubView::awakeFromNib() {
  using namespace platform;
  setFrame(Rect(0, 0, 320, 300));
  setBackgroundColor(Color::white());
  setCornerRadius(10);
  setAccessibilityIdentifier("VLSuCouponSubView");
  auto title = couponLabel(16, Color::hex(0x333333), "picker_title");
  title->setText("选择要领取的小号");
  title->setTextAlignment(TextAlignment::Center);
  title->setTag(20);
  addSubview(title);
  auto layout = std::make_shared<CollectionViewFlowLayout>();
  layout->setItemSize(Size(125, 50));
  layout->setMinimumInteritemSpacing(20);
  layout->setMinimumLineSpacing(10);
  collectionView = std::make_shared<CollectionView>(Rect(), layout);
  collectionView->setShowsVerticalScrollIndicator(false);
  collectionView->setBackgroundColor(Color::white());
  collectionView->setAccessibilityIdentifier("picker_grid");
  collectionView->registerCellFactory(VLSuCouponSubViewCol::kReuseIdentifier, [](const Rect&) {
    return platform::viewFromNib<VLSuCouponSubViewCol>(VLSuCouponSubViewCol::kReuseIdentifier,
                                                       URLEncode::getSdkBundle());
  });
  addSubview(collectionView);
  getBtn = std::make_shared<Button>();
  getBtn->setTitle(std::string("领取"), ControlState::Normal);
  getBtn->setTitleColor(Color::white(), ControlState::Normal);
  getBtn->setBackgroundColor(kCouponAccent);
  getBtn->setCornerRadius(18);
  getBtn->setAccessibilityIdentifier("picker_get");
  getBtn->addTarget(ControlEvents::TouchUpInside,
                    bindWeak(this, [](VLSuCouponSubView& v, Control&) { v.doGet(); }));
  closeBtn = std::make_shared<Button>();
  closeBtn->setTitle(std::string("×"), ControlState::Normal);
  closeBtn->setTitleColor(Color::darkGray(), ControlState::Normal);
  closeBtn->setAccessibilityIdentifier("picker_close");
  closeBtn->addTarget(ControlEvents::TouchUpInside,
                      bindWeak(this, [](VLSuCouponSubView& v, Control&) { v.doClose(); }));
  addSubview(getBtn);
  addSubview(closeBtn);
}

void VLSuCouponSubView::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().width();
  const double h = bounds().height();
  if (auto t = viewWithTag(20)) t->setFrame(Rect(0, 12, w, 24));
  closeBtn->setFrame(Rect(w - 40, 8, 32, 32));
  collectionView->setFrame(Rect(15, 48, w - 30, h - 110));
  getBtn->setFrame(Rect(40, h - 52, w - 80, 36));
  if (!collectionView->dataSource()) {
    const auto self = std::static_pointer_cast<VLSuCouponSubView>(shared_from_this());
    collectionView->setDataSource(std::weak_ptr<CollectionViewDataSource>(self));
    collectionView->setDelegate(std::weak_ptr<CollectionViewDelegate>(self));
  }
}

bool VLSuCouponSubView::isOneCoupon() const {
  return platform::integerValue(std::string_view(cid)) != 0;
}

void VLSuCouponSubView::loadData() {
  if (!collectionView->dataSource()) layoutSubviews();
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  putParameter(body, "username", session.userName());
  body["cid"] = cid;
  putParameter(body, "gid", session.gameID());
  auto self = std::static_pointer_cast<VLSuCouponSubView>(shared_from_this());
  KVDTevNetTool::sharedTool().PostWithURLString(
      std::string(isOneCoupon() ? paths::kSdkdetailxiaoRecord : paths::kSdkdetailxiaoAllRecord),
      body,
      [self](const platform::Json& reply) {
        if (userCentreStatus(reply) != 1) {
          KVDMessage::showMessage(userCentreMessage(reply), self);
          return;
        }
        self->accounts_ = platform::recordFrom<VLSuCouponSubAccounts>(reply).c;
        self->collectionView->reloadData();
      },
      [self](const platform::HttpError&) {
        KVDMessage::showMessage(std::string(kUserCentreServerError), self);
      });
}

void VLSuCouponSubView::doGet() {
  auto self = std::static_pointer_cast<VLSuCouponSubView>(shared_from_this());
  if (!selected_) {
    KVDMessage::showMessage(std::string("请选择要领取的小号"), self);
    return;
  }
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  body["cid"] = cid;
  putParameter(body, "username", session.userName());
  putParameter(body, "xiaohao_id", selected_->id);
  if (!isOneCoupon()) putParameter(body, "gid", session.gameID());
  postCouponClaim(std::string(isOneCoupon() ? paths::kSdkdetailxiaoGetcoupon
                                            : paths::kSdkdetailxiaoGetcouponall),
                  body, [self](const platform::Json* reply) {
                    if (!reply) {
                      KVDMessage::showMessage(std::string(kUserCentreServerError), self);
                      return;
                    }
                    KVDMessage::showMessage(userCentreMessage(*reply));
                    if (userCentreStatus(*reply) == 1) self->doClose();
                  });
}

void VLSuCouponSubView::doClose() {
  if (auto cover = superview()) cover->removeFromSuperview();
  removeFromSuperview();
  selected_.reset();
  accounts_.clear();
  collectionView->reloadData();
}

long VLSuCouponSubView::numberOfItemsInSection(platform::CollectionView&, long) {
  return static_cast<long>(accounts_.size());
}

std::shared_ptr<platform::CollectionViewCell> VLSuCouponSubView::cellForItemAtIndexPath(
    platform::CollectionView& view, const platform::IndexPath& indexPath) {
  auto cell = view.dequeueReusableCell<VLSuCouponSubViewCol>(VLSuCouponSubViewCol::kReuseIdentifier,
                                                             indexPath);
  if (!cell) return std::make_shared<platform::CollectionViewCell>();
  cell->setAccessibilityIdentifier("picker_item_" + std::to_string(indexPath.item()));
  const auto i = static_cast<std::size_t>(indexPath.item());
  if (i < accounts_.size()) cell->setAccount(accounts_[i]);
  return cell;
}

void VLSuCouponSubView::didSelectItemAtIndexPath(platform::CollectionView&,
                                                 const platform::IndexPath& indexPath) {
  const auto i = static_cast<std::size_t>(indexPath.item());
  if (i < accounts_.size()) selected_ = accounts_[i];
}

void registerUserCentreCouponScenes() {
  auto& registry = platform::SceneRegistry::shared();
  if (!registry.scene(VLSuTabBarVC::kStoryboard, VLSuCouponVC::kScene))
    registry.registerScene<VLSuCouponVC>(VLSuTabBarVC::kStoryboard, VLSuCouponVC::kScene);
  registerCellNib<VLSuCouponCell>(VLSuCouponCell::kReuseIdentifier);
  registerCellNib<VLSuMyCouponCell>(VLSuMyCouponCell::kReuseIdentifier);
  if (!registry.nib(VLSuCouponSubViewCol::kReuseIdentifier))
    registry.registerNib(VLSuCouponSubViewCol::kReuseIdentifier, [](platform::Scene& scene) {
      auto cell = std::make_shared<VLSuCouponSubViewCol>();
      cell->awakeFromNib();
      scene.addTopLevelObject(cell);
    });
  if (!registry.nib(VLSuCouponSubView::kNib))
    registry.registerNib(VLSuCouponSubView::kNib, [](platform::Scene& scene) {
      auto view = std::make_shared<VLSuCouponSubView>();
      view->awakeFromNib();
      scene.addTopLevelObject(view);
    });
}

}  // namespace channel
