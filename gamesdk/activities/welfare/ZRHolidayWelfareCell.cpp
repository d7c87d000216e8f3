/*
 * Implements the holiday recharge page once, as a template over the base cell, and instantiates it
 * for a landscape and a portrait base. Binding copies the menu record, fills the header texts and
 * keeps the tier list, from which the collection view then asks for its count and cells. An empty
 * tier list hides the header and grid and shows the notice label instead. Each tier card gets a
 * handler that leads back to this cell, which adds the menu and list ids and sends the claim.
 */
#include "gamesdk/activities/welfare/ZRHolidayWelfareCell.h"

#include "gamesdk/activities/common/DayGiftLook.h"
#include "gamesdk/activities/welfare/WelfareCellSupport.h"
#include "gamesdk/activities/welfare/ZRHolidayChildCell.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace gamesdk {

namespace {

// Used both to filter binds and to find the record in the menu data.
constexpr const char* kHolidayMenuId = "10";
// Registration in drawIt and the dequeue in cellForItemAtIndexPath have to use the same id, hence
// one constant.
constexpr const char* kHolidayChildCellId = "ZRHolidayChildCell";

std::shared_ptr<platform::Label> holidayLabelView(const platform::Rect& frame,
                                                  const platform::Font& font, platform::Color color,
                                                  platform::TextAlignment alignment) {
  auto label = std::make_shared<platform::Label>(frame);
  label->setFont(font);
  label->setTextColor(color);
  label->setTextAlignment(alignment);
  return label;
}

// The holiday title: unscaled 20 points, filled with the gold pattern,
// outlined and shadowed.
platform::AttributedString holidayTitleText(const std::string& title) {
  platform::TextAttributes attributes;
  attributes.font = platform::Font::named("YouSheBiaoTiHei", 20);
  attributes.foregroundPattern = platform::Image::named("ZRDAXSDK.bundle/gifts/fontchange");
  attributes.strokeWidth = -2;
  attributes.strokeColor = platform::Color::rgb255(191, 94, 29);
  platform::TextShadow shadow;
  shadow.color = platform::Color::rgb255(147, 104, 51);
  shadow.offset = platform::Size{0, 2};
  shadow.blurRadius = 2;
  attributes.shadow = shadow;
  return platform::AttributedString(title, attributes);
}

// The frames of either canvas, in design units; the banner and its title
// are landscape only.
struct HolidayLayout {
  // The two constants below fill this struct by position. A member added or moved here has to be
  // added or moved in both, or rectangles shift to the wrong view while the code still compiles.
  platform::Rect banner;
  platform::Rect bannerTitle;
  platform::Rect leftBg;
  platform::Rect rightBg;
  platform::Rect theme;
  platform::Rect subtitle;
  platform::Rect time;
  platform::Rect contentBg;
  platform::Rect grid;
  double themeFont;
  double timeFont;
};

// The grid is 474 units wide, so three 155-unit cards fit in a row with 9 units to spare.
constexpr HolidayLayout kHolidayLandscape{{10, 32, 479, 35},
                                          {0, 0, 479, 30},
                                          {12, 70, 102, 88},
                                          {346, 70, 128, 80},
                                          {94, 67, 407, 20},
                                          {124, 92, 444, 20},
                                          {0, 120, 479, 20},
                                          {15, 140, 474, 227},
                                          {0, 0, 474, 227},
                                          20,
                                          12};

// The first two frames stay empty because only the landscape branch of drawIt reads them. The
// 310-unit grid holds exactly two cards of 155 in a row, so making it any narrower would drop a
// column.
constexpr HolidayLayout kHolidayPortrait{{},
                                         {},
                                         {28, 90, 94, 78},
                                         {225, 95, 110, 70},
                                         {40, 65, 290, 20},
                                         {60, 85, 269, 20},
                                         {180, 28, 158, 30},
                                         {25, 160, 320, 305},
                                         {5, 0, 310, 305},
                                         18,
                                         11};

}  // namespace

template <class Base>
HolidayWelfareBody<Base>::~HolidayWelfareBody() = default;

template <class Base>
void HolidayWelfareBody<Base>::drawIt() {
  // The base goes first because the code below hides and moves labels that belong to it.
  Base::drawIt();
  constexpr auto o = kOrientation;
  const HolidayLayout& layout = kPortrait ? kHolidayPortrait : kHolidayLandscape;
  const auto& content = this->contentView();
  const platform::Color brown = platform::Color::rgb255(191, 94, 29);
  // Resolved at compile time: the discarded branch is not instantiated, so the portrait base need
  // not have the members named only in here.
  if constexpr (!kPortrait) {
    this->titleLeftLine()->setHidden(true);
    this->titleBottomLine()->setHidden(true);
    // The tip line ends where the banner begins (it ran 12 units under it).
    const platform::Rect tip = this->topTipLabel()->frame();
    this->topTipLabel()->setFrame({tip.x(),
                                   platform::designRect(o, layout.banner).y() - tip.height(),
                                   tip.width(), tip.height()});
    topBg_ = welfare::pictureView("ZRDAXSDK.bundle/gifts/holiday_topbg",
                                  platform::designRect(o, layout.banner));
    content->addSubview(topBg_);
    holidayLabel_ = holidayLabelView(platform::designRect(o, layout.bannerTitle),
                                     platform::Font::named("YouSheBiaoTiHei", 20), brown,
                                     platform::TextAlignment::Center);
    topBg_->addSubview(holidayLabel_);
  }
  leftBg_ = welfare::pictureView("ZRDAXSDK.bundle/gifts/holiday_leftbg",
                                 platform::designRect(o, layout.leftBg));
  content->addSubview(leftBg_);
  rightBg_ = welfare::pictureView("ZRDAXSDK.bundle/gifts/holiday_rightbg",
                                  platform::designRect(o, layout.rightBg));
  content->addSubview(rightBg_);
  const platform::Font theme =
      platform::Font::named("YouSheBiaoTiHei", platform::designScale(o, layout.themeFont));
  themeLabel_ = holidayLabelView(platform::designRect(o, layout.theme), theme, brown,
                                 platform::TextAlignment::Left);
  content->addSubview(themeLabel_);
  subtitleLabel_ = holidayLabelView(platform::designRect(o, layout.subtitle), theme, brown,
                                    platform::TextAlignment::Left);
  content->addSubview(subtitleLabel_);
  timeLabel_ = holidayLabelView(
      platform::designRect(o, layout.time),
      platform::Font::named("Helvetica", platform::designScale(o, layout.timeFont)),
      platform::Color::rgb255(122, 91, 64), platform::TextAlignment::Center);
  // The portrait frame is narrow, 158 by 30 units, so the dates may wrap there; landscape has 479
  // units for them.
  if constexpr (kPortrait) timeLabel_->setNumberOfLines(0);
  content->addSubview(timeLabel_);
  contentBg_ = welfare::pictureView("ZRDAXSDK.bundle/gifts/holiday_bg",
                                    platform::designRect(o, layout.contentBg));
  content->addSubview(contentBg_);

  auto flow = std::make_shared<platform::CollectionViewFlowLayout>();
  // Equals the background size that ZRHolidayChildCell draws for itself. Keep the two equal, or
  // cards will overlap or leave gaps.
  flow->setItemSize(platform::Size{platform::designScale(o, 155), platform::designScale(o, 230)});
  flow->setMinimumLineSpacing(0);
  flow->setMinimumInteritemSpacing(0);
  collectionView_ =
      std::make_shared<platform::CollectionView>(platform::designRect(o, layout.grid), flow);
  collectionView_->setShowsVerticalScrollIndicator(false);
  collectionView_->setShowsHorizontalScrollIndicator(false);
  collectionView_->setBackgroundColor(platform::Color::clear());
  collectionView_->template registerClass<ZRHolidayChildCell>(kHolidayChildCellId);
  // Held weakly because the cell owns the collection view. shared_from_this needs an owning shared
  // pointer, so drawIt must not be called from a constructor.
  collectionView_->setDataSource(std::weak_ptr<platform::CollectionViewDataSource>(
      std::dynamic_pointer_cast<HolidayWelfareBody>(this->shared_from_this())));
  contentBg_->addSubview(collectionView_);
}

template <class Base>
void HolidayWelfareBody<Base>::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                                long /*subViewIndex*/) {
  // A bind for another menu leaves the page as it is.
  if (menuId != kHolidayMenuId) return;
  hgmodel_.reset();
  if (const auto* record = menuRecord<ZRHolidayGiftModel>(data, kHolidayMenuId)) hgmodel_ = *record;
  // With no record found, a default one stands in, so the code below clears the old texts and ends
  // in the empty state without checks of its own.
  const ZRHolidayGiftModel model = hgmodel_.value_or(ZRHolidayGiftModel{});

  // Runs later on the main queue and reads hgmodel_ at that moment, so it uses the latest bind.
  // The weak reference drops the call if the cell is gone by then.
  platform::postWeak(platform::mainQueue(), this,
                     [](HolidayWelfareBody& cell) { cell.applyDayGiftLook(); });

  if constexpr (kPortrait) {
    this->titleLabel()->setText(model.title);
    this->bottomTipLabel()->setAttributedText(welfare::portraitTipText(model.rule_1));
  } else {
    this->topTipLabel()->setText(model.rule_1);
    holidayLabel_->setAttributedText(holidayTitleText(model.title));
  }

  // Both optional levels are checked; if either is absent, the empty list leads to the notice
  // below.
  const HGList list = model.menu_info && model.menu_info->list ? *model.menu_info->list : HGList{};
  themeLabel_->setText(list.title);
  subtitleLabel_->setText(list.contents);
  timeLabel_->setText("活动时间 " + list.start_time + "-" + list.end_time);
  dataArrM_ = list.prop_list;

  const bool empty = dataArrM_.empty();
  // The same flag hides these views and shows the notice, so the two states cannot be visible
  // together, and a later bind with tiers brings the views back.
  for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
           themeLabel_, subtitleLabel_, timeLabel_, contentBg_, leftBg_}) {
    view->setHidden(empty);
  }
  // The banner is created in landscape only, so this pointer is null in portrait.
  if (topBg_) topBg_->setHidden(empty);
  this->nosetLabel()->setHidden(!empty);
  // Comes after dataArrM_ is replaced, because the reload takes its count and cards from that
  // array.
  collectionView_->reloadData();
}

template <class Base>
void HolidayWelfareBody<Base>::applyDayGiftLook() {
  // A missing record counts as not claimed; any value of day_gift_get other than 0 counts as
  // claimed.
  const bool claimed = hgmodel_ && hgmodel_->day_gift_get != 0;
  activities::applyDayGiftLook(
      *this->dayGiftImage(),
      activities::dayGiftLook(activities::DayGiftCell::Holiday, kOrientation, claimed),
      kOrientation);
}

template <class Base>
void HolidayWelfareBody<Base>::dayGiftImageClick() {
  // Falls back to an empty id when no record is bound.
  const std::string menuId = hgmodel_ ? hgmodel_->menu_id : std::string();
  // The look is built with the claimed flag set to true, whatever the record says, so claimDayGift
  // is given the claimed appearance.
  welfare::claimDayGift(
      std::dynamic_pointer_cast<ZRContentCell>(this->shared_from_this()), this->dayGiftImage(),
      menuId, activities::dayGiftLook(activities::DayGiftCell::Holiday, kOrientation, true),
      kOrientation);
}

template <class Base>
long HolidayWelfareBody<Base>::numberOfItemsInSection(platform::CollectionView&, long /*section*/) {
  return static_cast<long>(dataArrM_.size());
}

template <class Base>
std::shared_ptr<platform::CollectionViewCell> HolidayWelfareBody<Base>::cellForItemAtIndexPath(
    platform::CollectionView& view, const platform::IndexPath& indexPath) {
  auto tierCell = view.dequeueReusableCell<ZRHolidayChildCell>(kHolidayChildCellId, indexPath);
  // A row outside the current tiers returns the card unbound instead of reading past the array.
  // The sign is tested before the cast to an unsigned type.
  if (!tierCell || indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= dataArrM_.size())
    return tierCell;
  // A copy, because the handler below keeps the tier and may run after another bind has replaced
  // dataArrM_.
  const HGProp_List tier = dataArrM_[static_cast<size_t>(indexPath.row)];
  tierCell->binData(tier);
  // Set again at every dequeue, so a reused card claims the tier it shows now. The event's own
  // arguments are ignored, as the captured tier already says what to claim.
  tierCell->setEventHandlerBlock(platform::bindWeak(
      this, [tier](HolidayWelfareBody& cell, long, const std::string&) { cell.claimTier(tier); }));
  return tierCell;
}

template <class Base>
void HolidayWelfareBody<Base>::claimTier(const HGProp_List& tier) {
  if (!hgmodel_) return;
  // The id of the whole list, sent next to the tier's own id; it is empty when the record has no
  // list.
  const std::string goodId =
      hgmodel_->menu_info && hgmodel_->menu_info->list ? hgmodel_->menu_info->list->ID : "";
  welfare::claimTier(std::dynamic_pointer_cast<ZRContentCell>(this->shared_from_this()),
                     hgmodel_->menu_id, goodId, tier.ID, "/getprop/holiday");
}

// The member definitions are in this source file, so the instantiations have to be here too. A
// further base needs its own line, or its users will fail to link.
template class HolidayWelfareBody<ZRRightViewCell>;
template class HolidayWelfareBody<ZRPorContentGiftCell>;

}  // namespace gamesdk
