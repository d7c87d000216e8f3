#include "gamesdk/activities/offers/PackageCells.h"

#include "gamesdk/activities/offers/OffersSupport.h"
#include "gamesdk/common/DataFormatHelpers.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextAttributes.h"

namespace gamesdk {

namespace {

using offers::offerRect;
using offers::offerUnit;

struct PackageRowLayout {
  const char* background;
  platform::Rect backgroundFrame;
  const char* titlePlate;  // null: no plate
  platform::Rect titleFrame;
  platform::Rect countFrame;
  platform::Rect strip;
  platform::Rect button;
  double itemWidth;
  double pitch;
};

constexpr PackageRowLayout kPackageRowLayouts[2][2] = {
    // Level-limited purchase: landscape, portrait.
    {{"ZRDAXSDK.bundle/gifts/limitbuy_cellbg",
      {0, 0, 465, 105},
      nullptr,
      {10, 20, 80, 40},
      {10, 60, 80, 20},
      {90, 25, 270, 65},
      {375, 40, 75, 26},
      56,
      60},
     {"ZRDAXSDK.bundle/portrait/bg_timebuy",
      {0, 0, 330, 98},
      nullptr,
      {0, 6, 305, 20},
      {245, 28, 70, 25},
      {5, 30, 245, 65},
      {250, 50, 70, 25},
      45,
      48}},
    // Large-bill gifts: landscape, portrait.
    {{"ZRDAXSDK.bundle/gifts/limitbuy_cellbg",
      {0, 14, 465, 105},
      "ZRDAXSDK.bundle/gifts/largebill_titlebg",
      {12, 0, 440, 28},
      {},
      {30, 40, 330, 65},
      {375, 54, 75, 30},
      56,
      60},
     {"ZRDAXSDK.bundle/gifts/limitbuy_cellbg",
      {0, 14, 330, 105},
      "ZRDAXSDK.bundle/portrait/largebill_titlebg",
      {12, 0, 306, 28},
      {},
      {5, 40, 255, 65},
      {260, 50, 60, 25},
      45,
      48}},
};

const PackageRowLayout& packageRowLayout(PackageKind kind, bool portrait) {
  return kPackageRowLayouts[kind == PackageKind::LargeBill ? 1 : 0][portrait ? 1 : 0];
}

platform::Rect packageRect(bool portrait, const platform::Rect& design) {
  return offerRect(portrait, design.origin.x, design.origin.y, design.size.width,
                   design.size.height);
}

const platform::Color kPackageDarkGold = platform::Color::rgb255(121, 94, 24);

// The large-bill title: unscaled 16 points, gold pattern, outlined and
// shadowed.
platform::AttributedString largeBillTitle(const std::string& title) {
  platform::TextAttributes style;
  style.font = platform::Font::named("YouSheBiaoTiHei", 16);
  style.foregroundPattern = platform::Image::named("ZRDAXSDK.bundle/gifts/fontchange");
  style.strokeWidth = -2;
  style.strokeColor = platform::Color::rgb255(191, 94, 29);
  platform::TextShadow shadow;
  shadow.color = platform::Color::rgb255(147, 104, 51);
  shadow.offset = platform::Size{0, 2};
  shadow.blurRadius = 2;
  style.shadow = shadow;
  return platform::AttributedString(title, style);
}

}  // namespace

// ---- Row ---------------------------------------------------------------------

PackageRowBody::PackageRowBody(platform::TableViewCellStyle style, std::string reuseIdentifier,
                               PackageKind kind, bool portrait)
    : platform::TableViewCell(style, std::move(reuseIdentifier)), kind_(kind), portrait_(portrait) {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(platform::Color::clear());
  contentView()->setBackgroundColor(platform::Color::clear());
  drawIt();
}

PackageRowBody::~PackageRowBody() {
  anchor_.expire();
}

void PackageRowBody::drawIt() {
  const bool p = portrait_;
  const PackageRowLayout& layout = packageRowLayout(kind_, p);
  const auto& content = contentView();
  contentBg_ = offers::offerPicture(layout.background, packageRect(p, layout.backgroundFrame));
  content->addSubview(contentBg_);

  titleLabel_ = std::make_shared<platform::Label>(packageRect(p, layout.titleFrame));
  titleLabel_->setTextAlignment(platform::TextAlignment::Center);
  if (kind_ == PackageKind::LargeBill) {
    titleBg_ = offers::offerPicture(
        layout.titlePlate, packageRect(p, platform::Rect{12, 0, layout.titleFrame.size.width, 35}));
    content->addSubview(titleBg_);
  } else {
    titleLabel_->setFont(platform::Font::named("YouSheBiaoTiHei", offerUnit(p, 12)));
    titleLabel_->setTextColor(platform::Color::rgb255(85, 53, 61));
    countLabel_ = std::make_shared<platform::Label>(packageRect(p, layout.countFrame));
    countLabel_->setFont(platform::Font::named("FZCuYuan-M03S", offerUnit(p, 12)));
    countLabel_->setTextColor(platform::Color::rgb255(242, 66, 66));
    countLabel_->setTextAlignment(p ? platform::TextAlignment::Right
                                    : platform::TextAlignment::Center);
  }
  content->addSubview(titleLabel_);
  if (countLabel_) content->addSubview(countLabel_);

  scrollView_ = std::make_shared<platform::ScrollView>(packageRect(p, layout.strip));
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  content->addSubview(scrollView_);

  getBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  getBtn_->setFrame(packageRect(p, layout.button));
  getBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(anchor_.weak(),
                         [](PackageRowBody& row, platform::Control&) { row.getBtnClick(); }));
  content->addSubview(getBtn_);
}

void PackageRowBody::binData(const List& package) {
  const bool p = portrait_;
  const PackageRowLayout& layout = packageRowLayout(kind_, p);
  listmodel_ = package;
  const bool bought = package.is_buy == 1;

  if (kind_ == PackageKind::LimitBuy) {
    titleLabel_->setText(package.good_name);
    const std::string key = offers::limitBuyCountdownKey(package.good_id, package.good_name);
    if (package.lost_time >= 1 && package.is_buy == 0) {
      startCountdown();
    } else {
      ZRJHCountdown::shareInstance().cancelTimer(key);
    }
  } else {
    titleLabel_->setAttributedText(largeBillTitle(package.title));
  }

  // Button.
  getBtn_->setUserInteractionEnabled(!bought);
  getBtn_->setBackgroundImage(
      platform::Image::named(bought ? "ZRDAXSDK.bundle/gifts/time_btn_disabled"
                                    : "ZRDAXSDK.bundle/gifts/time_btn_normal"),
      platform::ControlState::Normal);
  if (kind_ == PackageKind::LimitBuy) {
    if (bought && p) {
      getBtn_->setAttributedTitle(std::nullopt, platform::ControlState::Normal);
      getBtn_->setTitle("已购买", platform::ControlState::Normal);
      getBtn_->setTitleColor(kPackageDarkGold, platform::ControlState::Normal);
      getBtn_->titleLabel()->setFont(platform::Font::named("YouSheBiaoTiHei", offerUnit(p, 12)));
    } else if (bought) {
      getBtn_->setAttributedTitle(
          offers::offerButtonTitle("已购买", 16, kPackageDarkGold, -2, kPackageDarkGold),
          platform::ControlState::Normal);
    } else {
      getBtn_->setAttributedTitle(
          offers::offerButtonTitle(package.money + "元购买", 12, platform::Color::white(), -2,
                                   kPackageDarkGold),
          platform::ControlState::Normal);
    }
  } else {
    getBtn_->setAttributedTitle(
        bought
            ? offers::offerButtonTitle("已购买", 16, kPackageDarkGold, -2, kPackageDarkGold)
            : offers::offerButtonTitle("购买", 16, platform::Color::white(), -2, kPackageDarkGold),
        platform::ControlState::Normal);
  }

  // Reward strip.
  offers::clearStrip(*scrollView_);
  for (size_t i = 0; i < package.items.size(); ++i) {
    auto button = std::make_shared<ZRJHPropsButton>(
        offerRect(p, layout.pitch * static_cast<double>(i), 0, layout.itemWidth, 65));
    button->setUserInteractionEnabled(false);
    if (p && kind_ == PackageKind::LimitBuy) {
      button->bindModel(AnyRewardItem(package.items[i]));
    } else {
      button->setModel(AnyRewardItem(package.items[i]));
    }
    scrollView_->addSubview(button);
  }
  const double n = static_cast<double>(package.items.size());
  scrollView_->setContentSize(platform::Size{
      p ? offerUnit(p, layout.pitch * n + 5) : offerUnit(p, layout.pitch * n), offerUnit(p, 65)});
}

void PackageRowBody::startCountdown() {
  const std::string key = offers::limitBuyCountdownKey(listmodel_.good_id, listmodel_.good_name);
  const std::string name = listmodel_.good_name;
  auto weak = anchor_.weak();
  ZRJHCountdown::shareInstance().time(
      static_cast<double>(listmodel_.lost_time),
      [weak, key](double remaining) {
        auto row = weak.lock();
        if (!row || !row->countLabel_) return;
        // Rows are reused: a tick of a package this row no longer shows
        // leaves the label alone.
        if (offers::limitBuyCountdownKey(row->listmodel_.good_id, row->listmodel_.good_name) != key)
          return;
        row->countLabel_->setText(offers::limitBuyCountText(remaining));
      },
      [weak, name](const std::string&) {
        auto row = weak.lock();
        if (row && row->eventHandlerBlock_) row->eventHandlerBlock_(SubviewEventReload, name);
      },
      key);
}

void PackageRowBody::getBtnClick() {
  if (!eventHandlerBlock_) return;
  SubviewBuyOrder order;
  if (kind_ == PackageKind::LimitBuy) {
    order = {{"remarks", listmodel_.good_id},
             {"good_id", listmodel_.good_id},
             {"money", listmodel_.money},
             {"title", listmodel_.good_name}};
  } else {
    order = {{"remarks", listmodel_.ID},
             {"good_id", listmodel_.ID},
             {"money", listmodel_.pay_money},
             {"title", listmodel_.title}};
  }
  eventHandlerBlock_(SubviewEventBuy, order);
}

// ---- Page --------------------------------------------------------------------

namespace {

constexpr bool isLargeBill(PackageKind kind) {
  return kind == PackageKind::LargeBill;
}

template <PackageKind kKind>
const char* packageMenuId() {
  return isLargeBill(kKind) ? "18" : "7";
}

template <PackageKind kKind, bool kPortrait>
const char* packageRowId() {
  if constexpr (isLargeBill(kKind))
    return kPortrait ? "ZRJHPorLargeBillChildCell" : "ZRJHLargeBillChildCell";
  else
    return kPortrait ? "ZRPorLimitBuyChildCell" : "ZRLimitBuyChildCell";
}

template <PackageKind kKind, bool kPortrait>
double packageRowHeight() {
  if constexpr (isLargeBill(kKind))
    return offerUnit(kPortrait, kPortrait ? 128 : 130);
  else
    return offerUnit(kPortrait, kPortrait ? 96 : 105);
}

}  // namespace

template <class Base, bool kPortrait, PackageKind kKind>
PackagePageBody<Base, kPortrait, kKind>::~PackagePageBody() = default;

template <class Base, bool kPortrait, PackageKind kKind>
void PackagePageBody<Base, kPortrait, kKind>::drawIt() {
  Base::drawIt();
  constexpr bool p = kPortrait;
  const auto& content = this->contentView();
  platform::Rect tableFrame;
  if constexpr (kPortrait) {
    tableFrame = offerRect(p, 25, 95, 335, isLargeBill(kKind) ? 370 : 360);
    this->bottomTipLabel()->setFrame(offerRect(p, 22, 482, 320, 22));
    this->ruleLabel()->setFrame(offerRect(p, 30, 57, 320, 40));
  } else {
    tableFrame = platform::Rect{
        platform::Point{this->titleLeftLine()->frame().origin.x, offerUnit(p, 130)},
        platform::Size{offerUnit(p, 465), offerUnit(p, isLargeBill(kKind) ? 237 : 207)}};
  }
  tableView_ = std::make_shared<platform::TableView>(tableFrame);
  tableView_->setBackgroundColor(platform::Color::clear());
  tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
  tableView_->setShowsVerticalScrollIndicator(false);
  tableView_->setBounces(false);
  tableView_->setContentInsetAdjustmentBehavior(platform::ContentInsetAdjustmentBehavior::Never);
  tableView_->setRowHeight(packageRowHeight<kKind, kPortrait>());
  tableView_->setEstimatedRowHeight(packageRowHeight<kKind, kPortrait>());
  if constexpr (isLargeBill(kKind)) {
    if constexpr (kPortrait)
      tableView_->template registerClass<ZRJHPorLargeBillChildCell>(packageRowId<kKind, p>());
    else
      tableView_->template registerClass<ZRJHLargeBillChildCell>(packageRowId<kKind, p>());
  } else {
    if constexpr (kPortrait)
      tableView_->template registerClass<ZRPorLimitBuyChildCell>(packageRowId<kKind, p>());
    else
      tableView_->template registerClass<ZRLimitBuyChildCell>(packageRowId<kKind, p>());
  }
  auto self = std::dynamic_pointer_cast<PackagePageBody>(this->shared_from_this());
  tableView_->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
  content->addSubview(tableView_);

  if constexpr (!isLargeBill(kKind)) {
    bottomTipBg_ = offers::offerPicture(
        kPortrait ? "ZRDAXSDK.bundle/portrait/limitbuy_bottombg"
                  : "ZRDAXSDK.bundle/gifts/limitbuy_bottombg",
        kPortrait ? offerRect(p, 75, 460, 217, 8) : offerRect(p, 150, 341, 217, 8));
    content->addSubview(bottomTipBg_);
  }
  nolistLabel_ = offers::emptyListLabel(
      kPortrait ? offerRect(p, 80, 220, 260, 46) : offerRect(p, 150, 180, 480, 46),
      isLargeBill(kKind) ? "暂无礼包。" : "等级尚未达到，无法激活礼包。", p);
  content->addSubview(nolistLabel_);
}

template <class Base, bool kPortrait, PackageKind kKind>
void PackagePageBody<Base, kPortrait, kKind>::binDataWithEvent(const std::string& menuId,
                                                               const ZRMenuData& data,
                                                               long /*subViewIndex*/) {
  const std::string own = packageMenuId<kKind>();
  if (menuId != own) return;
  data_ = data;
  model_ = offers::offerRecord<ZRJHPropsModel>(data_, own);
  static const ZRJHPropsModel kNoPackages;
  const ZRJHPropsModel& model = model_ ? *model_ : kNoPackages;

  platform::postWeak(platform::mainQueue(), this,
                     [](PackagePageBody& cell) { cell.applyDayGift(); });

  if constexpr (kPortrait) {
    this->bottomTipLabel()->setAttributedText(offers::offerPortraitTip(model.rule_1));
    this->titleLabel()->setText(model.title);
    this->ruleLabel()->setAttributedText(DataFormatHelpers::attContentText(model.rule_2));
  } else {
    this->topTipLabel()->setText(model.rule_1);
    const auto& title = this->titleLabel();
    title->setText(model.title);
    if constexpr (!isLargeBill(kKind)) {
      const platform::Size fits = title->sizeThatFits(platform::Size{1e6, 1e6});
      title->setFrame(
          platform::Rect{platform::Point{offerUnit(false, 30), offerUnit(false, 62)}, fits});
    }
    this->ruleLabel()->setText(model.rule_2);
  }

  nolistLabel_->setHidden(!listArray().empty());
  tableView_->reloadData();
}

template <class Base, bool kPortrait, PackageKind kKind>
const std::vector<List>& PackagePageBody<Base, kPortrait, kKind>::listArray() const {
  static const std::vector<List> kNoList;
  return model_ && model_->menu_info ? model_->menu_info->list : kNoList;
}

template <class Base, bool kPortrait, PackageKind kKind>
void PackagePageBody<Base, kPortrait, kKind>::applyDayGift() {
  offers::applyOfferDayGift(*this->dayGiftImage(), kPortrait, model_ && model_->day_gift_get != 0);
}

template <class Base, bool kPortrait, PackageKind kKind>
void PackagePageBody<Base, kPortrait, kKind>::dayGiftImageClick() {
  offers::claimOfferDayGift(std::dynamic_pointer_cast<ZRContentCell>(this->shared_from_this()),
                            this->dayGiftImage(), kPortrait, model_ ? model_->menu_id : "");
}

template <class Base, bool kPortrait, PackageKind kKind>
long PackagePageBody<Base, kPortrait, kKind>::numberOfRowsInSection(platform::TableView&,
                                                                    long /*section*/) {
  return static_cast<long>(listArray().size());
}

template <class Base, bool kPortrait, PackageKind kKind>
double PackagePageBody<Base, kPortrait, kKind>::heightForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath&) {
  return packageRowHeight<kKind, kPortrait>();
}

template <class Base, bool kPortrait, PackageKind kKind>
double PackagePageBody<Base, kPortrait, kKind>::estimatedHeightForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath&) {
  return packageRowHeight<kKind, kPortrait>();
}

template <class Base, bool kPortrait, PackageKind kKind>
std::shared_ptr<platform::TableViewCell>
PackagePageBody<Base, kPortrait, kKind>::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto row = table.dequeueReusableCell<PackageRowBody>(packageRowId<kKind, kPortrait>(), indexPath);
  const auto& list = listArray();
  if (!row || indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= list.size()) return row;
  row->binData(list[static_cast<size_t>(indexPath.row)]);
  auto weak = platform::weakSelf(this);
  row->setEventHandlerBlock([weak](long type, const SubviewEventData& data) {
    if (auto page = weak.lock()) page->sendEvent(type, data);
  });
  return row;
}

template class PackagePageBody<ZRRightViewCell, false, PackageKind::LimitBuy>;
template class PackagePageBody<ZRPorContentGiftCell, true, PackageKind::LimitBuy>;
template class PackagePageBody<ZRRightViewCell, false, PackageKind::LargeBill>;
template class PackagePageBody<ZRPorContentGiftCell, true, PackageKind::LargeBill>;

}  // namespace gamesdk
