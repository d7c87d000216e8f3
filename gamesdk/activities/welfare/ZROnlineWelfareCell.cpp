#include "gamesdk/activities/welfare/ZROnlineWelfareCell.h"

#include <cctype>
#include <climits>
#include <type_traits>

#include "gamesdk/activities/common/ActivityTexts.h"
#include "gamesdk/activities/common/DayGiftLook.h"
#include "gamesdk/activities/welfare/WelfareCellSupport.h"
#include "gamesdk/activities/welfare/ZROWChildCell.h"
#include "gamesdk/activities/welfare/ZROWMenuView.h"
#include "gamesdk/common/DataFormatHelpers.h"
#include "gamesdk/windows/content/ContentLook.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

namespace gamesdk {

namespace {

constexpr const char* kOnlineMenuId = "8";
constexpr int kOnlineHeadings = 5;
constexpr double kOnlineRowHeight = 78;

// Design units of the body's canvas.
struct OnlineBodyLayout {
  // The headings' strip: the corner heading, then one column per level.
  platform::Rect strip;
  double corner;
  double column;
  double headingHeight;
  // The recharge and online-minutes banners, and the line inside each.
  platform::Rect moneyBanner;
  platform::Rect countBanner;
  platform::Rect bannerLine;
  // The recharge line's font size.
  double moneyText;
  platform::Rect divider;
  platform::Rect table;
};

constexpr OnlineBodyLayout kLandscapeBody{
    .strip = {20, 136, 460, 32},
    .corner = 48,
    .column = 64,
    .headingHeight = 32,
    .moneyBanner = {321, 76, 159, 20},
    .countBanner = {321, 98, 159, 20},
    .bannerLine = {0, 0, 149, 20},
    .moneyText = 12,
    .divider = {20, 168, 460, 2},
    .table = {20, 170, 460, 199},
};

constexpr OnlineBodyLayout kPortraitBody{
    .strip = {22, 95, 325, 20},
    .corner = 38,
    .column = 50,
    .headingHeight = 20,
    .moneyBanner = {185, 30, 159, 16},
    .countBanner = {185, 48, 159, 16},
    .bannerLine = {0, 0, 157, 16},
    .moneyText = 11,
    .divider = {22, 115, 325, 2},
    .table = {22, 117, 325, 348},
};

constexpr const OnlineBodyLayout& onlineBodyLayout(platform::DesignOrientation orientation) {
  return orientation == platform::DesignOrientation::Portrait ? kPortraitBody : kLandscapeBody;
}

// The row class of each canvas and the name it is registered under.
template <platform::DesignOrientation Orientation>
using OnlineRowClass = std::conditional_t<Orientation == platform::DesignOrientation::Portrait,
                                          ZRPorOWChildCell, ZROWChildCell>;
template <platform::DesignOrientation Orientation>
constexpr const char* kOnlineRowId =
    Orientation == platform::DesignOrientation::Portrait ? "ZRPorOWChildCell" : "ZROWChildCell";

std::shared_ptr<platform::Label> onlineBadgeLabel(const platform::Rect& frame) {
  auto label = std::make_shared<platform::Label>(frame);
  label->setTextColor(platform::Color::rgb255(242, 66, 66));
  label->setTextAlignment(platform::TextAlignment::Right);
  return label;
}

platform::AttributedString onlineBadgeText(const std::string& text, size_t redLength,
                                           double fontSize) {
  return activities::redRangeText(
      text, platform::Font::named("FZCuYuan-M03S", fontSize), platform::Color::rgb255(85, 53, 61),
      platform::TextRange{5, redLength}, platform::Color::rgb255(242, 66, 66));
}

}  // namespace

long onlineWelfareMinutes(const std::string& onlineSeconds) {
  size_t i = 0;
  while (i < onlineSeconds.size() && std::isspace(static_cast<unsigned char>(onlineSeconds[i])))
    ++i;
  bool negative = false;
  if (i < onlineSeconds.size() && (onlineSeconds[i] == '-' || onlineSeconds[i] == '+')) {
    negative = onlineSeconds[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < onlineSeconds.size() && std::isdigit(static_cast<unsigned char>(onlineSeconds[i]));
       ++i) {
    value = value * 10 + (onlineSeconds[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<long>(static_cast<int>(value) / 60);
}

platform::AttributedString onlineWelfareMoneyText(const std::string& totalMoney, double fontSize) {
  return onlineBadgeText("累计充值：" + totalMoney + "元",
                         platform::AttributedString(totalMoney).length() + 1, fontSize);
}

platform::AttributedString onlineWelfareMinutesText(long minutes, double fontSize) {
  const std::string number = std::to_string(minutes);
  return onlineBadgeText("累计在线：" + number + "分钟", number.size() + 2, fontSize);
}

template <class Base>
OnlineWelfareBody<Base>::~OnlineWelfareBody() = default;

template <class Base>
void OnlineWelfareBody<Base>::drawIt() {
  Base::drawIt();
  constexpr const OnlineBodyLayout& layout = onlineBodyLayout(kOrientation);
  const auto& content = this->contentView();
  if constexpr (kPortrait) {
    auto strip =
        std::make_shared<platform::ScrollView>(platform::designRect(kOrientation, layout.strip));
    strip->setContentSize(platform::Size{320, 25});
    strip->setShowsHorizontalScrollIndicator(false);
    strip->setShowsVerticalScrollIndicator(false);
    menuBgView_ = strip;
  } else {
    this->ruleLabel()->setFrame(platform::designRect(kOrientation, {28, 90, 452, 25}));
    menuBgView_ =
        std::make_shared<platform::View>(platform::designRect(kOrientation, layout.strip));
  }
  menuBgView_->setBackgroundColor(platform::Color::rgb255(246, 222, 157));
  content->addSubview(menuBgView_);
  cornerView_ = std::make_shared<ZROWMenuView>(
      platform::designRect(kOrientation, {0, 0, layout.corner, layout.headingHeight}));
  cornerView_->marginBg()->setBackgroundColor(platform::Color::clear());
  cornerView_->menuLabel()->setText("累充(元)");
  menuBgView_->addSubview(cornerView_);
  for (int i = 0; i < kOnlineHeadings; ++i) {
    auto heading = std::make_shared<ZROWMenuView>(platform::designRect(
        kOrientation, {layout.corner + layout.column * i, 0, layout.column, layout.headingHeight}));
    heading->setHidden(true);
    menuBgView_->addSubview(heading);
    menuArray_.push_back(heading);
  }

  moneyBg_ = welfare::pictureView("ZRDAXSDK.bundle/gifts/time_titlebg_right",
                                  platform::designRect(kOrientation, layout.moneyBanner));
  content->addSubview(moneyBg_);
  moneyLabel_ = onlineBadgeLabel(platform::designRect(kOrientation, layout.bannerLine));
  moneyLabel_->setFont(
      platform::Font::named("FZCuYuan-M03S", platform::designScale(kOrientation, 12)));
  moneyBg_->addSubview(moneyLabel_);
  countBg_ = welfare::pictureView("ZRDAXSDK.bundle/gifts/time_titlebg_right",
                                  platform::designRect(kOrientation, layout.countBanner));
  content->addSubview(countBg_);
  countLabel_ = onlineBadgeLabel(platform::designRect(kOrientation, layout.bannerLine));
  countLabel_->setFont(
      platform::Font::named("FZCuYuan-M03S", platform::designScale(kOrientation, 12)));
  countBg_->addSubview(countLabel_);

  divider_ = std::make_shared<platform::View>(platform::designRect(kOrientation, layout.divider));
  divider_->setBackgroundColor(platform::Color::white());
  content->addSubview(divider_);
  tableView_ =
      std::make_shared<platform::TableView>(platform::designRect(kOrientation, layout.table));
  setUpContentList(*tableView_, platform::designScale(kOrientation, kOnlineRowHeight));
  tableView_->template registerClass<OnlineRowClass<kOrientation>>(kOnlineRowId<kOrientation>);
  tableView_->setDataSource(
      std::weak_ptr<platform::TableViewDataSource>(platform::weakSelf(this).lock()));
  tableView_->setDelegate(
      std::weak_ptr<platform::TableViewDelegate>(platform::weakSelf(this).lock()));
  content->addSubview(tableView_);
}

template <class Base>
void OnlineWelfareBody<Base>::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                               long /*subViewIndex*/) {
  if (menuId != kOnlineMenuId) return;
  otmodel_.reset();
  if (const auto* record = menuRecord<ZROnlineTimeModel>(data, kOnlineMenuId)) otmodel_ = *record;
  const ZROnlineTimeModel model = otmodel_.value_or(ZROnlineTimeModel{});
  platform::postWeak(platform::mainQueue(), this,
                     [](OnlineWelfareBody& cell) { cell.applyDayGiftLook(); });

  if constexpr (kPortrait) {
    this->bottomTipLabel()->setAttributedText(welfare::portraitTipText(model.rule_1));
    this->titleLabel()->setText(model.title);
    this->ruleLabel()->setAttributedText(DataFormatHelpers::attContentText(model.rule_2));
  } else {
    this->topTipLabel()->setText(model.rule_1);
    this->titleLabel()->setText(model.title);
    this->titleLabel()->setFrame(
        platform::Rect{platform::Point{platform::designScale(kOrientation, 30),
                                       platform::designScale(kOrientation, 62)},
                       this->titleLabel()->sizeThatFits(platform::Size{0, 0})});
    this->ruleLabel()->setText(model.rule_2);
    this->ruleLabel()->setFrame(platform::designRect(kOrientation, {30, 92, 280, 40}));
  }

  const OTMenu_Info info = model.menu_info.value_or(OTMenu_Info{});
  const bool empty = info.list.empty();
  this->nosetLabel()->setHidden(!empty);
  for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
           menuBgView_, moneyBg_, countBg_, tableView_})
    view->setHidden(empty);
  if (empty) return;

  moneyLabel_->setAttributedText(onlineWelfareMoneyText(
      info.total_money,
      platform::designScale(kOrientation, onlineBodyLayout(kOrientation).moneyText)));
  countLabel_->setAttributedText(onlineWelfareMinutesText(onlineWelfareMinutes(info.online_times),
                                                          platform::designScale(kOrientation, 12)));

  // Without headings the table keeps what it showed.
  if (info.horizontal_title.empty()) return;
  for (size_t i = 0; i < menuArray_.size(); ++i) {
    const bool shown = i < info.horizontal_title.size();
    menuArray_[i]->setHidden(!shown);
    if (shown) menuArray_[i]->menuLabel()->setText(info.horizontal_title[i].title);
  }
  listArray_ = info.list;
  tableView_->reloadData();
}

template <class Base>
void OnlineWelfareBody<Base>::applyDayGiftLook() {
  const bool claimed = otmodel_ && otmodel_->day_gift_get != 0;
  activities::applyDayGiftLook(
      *this->dayGiftImage(),
      activities::dayGiftLook(activities::DayGiftCell::Holiday, kOrientation, claimed),
      kOrientation);
}

template <class Base>
void OnlineWelfareBody<Base>::dayGiftImageClick() {
  auto look = activities::dayGiftLook(activities::DayGiftCell::Holiday, kOrientation, true);
  // A portrait claim lands 2 units right of where a bind puts the claimed gift.
  if constexpr (kPortrait) look.frame.origin.x = 307;
  welfare::claimDayGift(std::dynamic_pointer_cast<ZRContentCell>(this->shared_from_this()),
                        this->dayGiftImage(), otmodel_ ? otmodel_->menu_id : std::string(), look,
                        kOrientation);
}

template <class Base>
long OnlineWelfareBody<Base>::numberOfRowsInSection(platform::TableView&, long /*section*/) {
  return static_cast<long>(listArray_.size());
}

template <class Base>
std::shared_ptr<platform::TableViewCell> OnlineWelfareBody<Base>::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto row = table.dequeueReusableCell<OnlineRowClass<kOrientation>>(kOnlineRowId<kOrientation>,
                                                                     indexPath);
  if (!row || indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= listArray_.size())
    return row;
  const OTMenu_InfoList tier = listArray_[static_cast<size_t>(indexPath.row)];
  row->binData(tier);
  row->setEventHandlerBlock(platform::bindWeak(
      this, [tier](OnlineWelfareBody& cell, long, const SubviewBuyOrder&) { cell.claim(tier); }));
  return row;
}

template <class Base>
double OnlineWelfareBody<Base>::heightForRowAtIndexPath(platform::TableView&,
                                                        const platform::IndexPath&) {
  return platform::designScale(kOrientation, kOnlineRowHeight);
}

template <class Base>
double OnlineWelfareBody<Base>::estimatedHeightForRowAtIndexPath(platform::TableView&,
                                                                 const platform::IndexPath&) {
  return platform::designScale(kOrientation, kOnlineRowHeight);
}

template <class Base>
void OnlineWelfareBody<Base>::claim(const OTMenu_InfoList& tier) {
  if (!otmodel_) return;
  welfare::claimTier(std::dynamic_pointer_cast<ZRContentCell>(this->shared_from_this()),
                     otmodel_->menu_id, tier.tid, tier.tid, "/getprop/online");
}

template class OnlineWelfareBody<ZRRightViewCell>;
template class OnlineWelfareBody<ZRPorContentGiftCell>;

}  // namespace gamesdk
