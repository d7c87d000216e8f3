/*
 * Implements the pages of two package menus and the rows in their tables. Kind and orientation
 * select constant layout tables, so one row class body and one page template serve all four
 * combinations. A page stores the menu's record, fills its labels and reloads its table; the table
 * then asks for rows, and each row is bound to one package. Events travel the other way: a tap on
 * the buy button or a finished countdown calls the row's handler, which the page forwards through
 * sendEvent. Countdowns live in the shared ZRJHCountdown, not in the rows.
 */
#include "gamesdk/activities/offers/PackageCells.h"

#include "gamesdk/activities/common/ClearRow.h"
#include "gamesdk/activities/offers/OffersSupport.h"
#include "gamesdk/common/DataFormatHelpers.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextAttributes.h"

namespace gamesdk {

namespace {

// Everything in which the four row variants differ, in design units. The initialisers below are
// positional, so a new field has to be added at the same place in each of them.
struct PackageRowLayout {
  const char* background;
  platform::Rect backgroundFrame;
  const char* titlePlate;  // null: no plate
  platform::Rect titleFrame;
  // Left empty for large-bill rows, which have no countdown label.
  platform::Rect countFrame;
  platform::Rect strip;
  platform::Rect button;
  // The drawn width of an item; `pitch` is the distance between the left edges of neighbours, so
  // the gap is the difference: 60 - 56 = 4 or 48 - 45 = 3.
  double itemWidth;
  double pitch;
  // Past the last item in the strip's content.
  double stripTrailing;
  platform::TextAlignment countAlignment;
  // Items bound with bindModel (else setModel).
  bool bindsItems;
  // "已购买" as a plain title (else attributed).
  bool plainBoughtTitle;
};

// The first index is the kind and the second the orientation, in the order packageRowLayout
// computes them: a large-bill row in portrait reads [1][1].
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
      60,
      0,
      platform::TextAlignment::Center,
      false,
      false},
     {"ZRDAXSDK.bundle/portrait/bg_timebuy",
      {0, 0, 330, 98},
      nullptr,
      {0, 6, 305, 20},
      {245, 28, 70, 25},
      {5, 30, 245, 65},
      {250, 50, 70, 25},
      45,
      48,
      5,
      platform::TextAlignment::Right,
      true,
      true}},
    // Large-bill gifts: landscape, portrait.
    {{"ZRDAXSDK.bundle/gifts/limitbuy_cellbg",
      {0, 14, 465, 105},
      "ZRDAXSDK.bundle/gifts/largebill_titlebg",
      {12, 0, 440, 28},
      {},
      {30, 40, 330, 65},
      {375, 54, 75, 30},
      56,
      60,
      0,
      platform::TextAlignment::Center,
      false,
      false},
     {"ZRDAXSDK.bundle/gifts/limitbuy_cellbg",
      {0, 14, 330, 105},
      "ZRDAXSDK.bundle/portrait/largebill_titlebg",
      {12, 0, 306, 28},
      {},
      {5, 40, 255, 65},
      {260, 50, 60, 25},
      45,
      48,
      5,
      platform::TextAlignment::Center,
      false,
      false}},
};

// Any kind other than LargeBill falls to the first group, and any orientation other than Portrait
// to the landscape entry, so the index always lies inside the table.
const PackageRowLayout& packageRowLayout(PackageKind kind,
                                         platform::DesignOrientation orientation) {
  return kPackageRowLayouts[kind == PackageKind::LargeBill ? 1 : 0]
                           [orientation == platform::DesignOrientation::Portrait ? 1 : 0];
}

const platform::Color kPackageDarkGold = platform::Color::rgb255(121, 94, 24);

// The large-bill title: unscaled 16 points, gold pattern, outlined and
// shadowed.
platform::AttributedString largeBillTitle(const std::string& title) {
  platform::TextAttributes style;
  style.font = platform::Font::named("YouSheBiaoTiHei", 16);
  // The letters are filled from a picture, so no foreground colour is set.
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
                               PackageKind kind, platform::DesignOrientation orientation)
    : platform::TableViewCell(style, std::move(reuseIdentifier)),
      kind_(kind),
      orientation_(orientation) {
  // Rows are drawn within the constructor, where no shared_ptr owns the object yet and
  // shared_from_this() cannot work. The handlers therefore take their weak references from
  // anchor_.
  activities::makeRowClear(*this);
  drawIt();
}

PackageRowBody::~PackageRowBody() {
  // Runs before the members are destroyed, so callbacks bound through anchor_, including those
  // held by the shared countdown, no longer reach a row that is being torn down.
  anchor_.expire();
}

// Builds the views once per row object; whatever depends on the package is left to binData().
// Views are added from back to front, so the title lies over its plate.
void PackageRowBody::drawIt() {
  const auto o = orientation_;
  const PackageRowLayout& layout = packageRowLayout(kind_, o);
  const auto& content = contentView();
  contentBg_ =
      offers::offerPicture(layout.background, platform::designRect(o, layout.backgroundFrame));
  content->addSubview(contentBg_);

  titleLabel_ = std::make_shared<platform::Label>(platform::designRect(o, layout.titleFrame));
  titleLabel_->setTextAlignment(platform::TextAlignment::Center);
  // The kind decides which views exist: only large-bill rows get titleBg_, and only level-limited
  // rows get countLabel_. The other pointer stays null, which is why later uses of countLabel_
  // test it.
  if (kind_ == PackageKind::LargeBill) {
    titleBg_ = offers::offerPicture(
        layout.titlePlate,
        platform::designRect(o, platform::Rect{12, 0, layout.titleFrame.size.width, 35}));
    content->addSubview(titleBg_);
  } else {
    titleLabel_->setFont(platform::Font::named("YouSheBiaoTiHei", platform::designScale(o, 12)));
    titleLabel_->setTextColor(platform::Color::rgb255(85, 53, 61));
    countLabel_ = std::make_shared<platform::Label>(platform::designRect(o, layout.countFrame));
    countLabel_->setFont(platform::Font::named("FZCuYuan-M03S", platform::designScale(o, 12)));
    countLabel_->setTextColor(platform::Color::rgb255(242, 66, 66));
    countLabel_->setTextAlignment(layout.countAlignment);
  }
  content->addSubview(titleLabel_);
  if (countLabel_) content->addSubview(countLabel_);

  scrollView_ = std::make_shared<platform::ScrollView>(platform::designRect(o, layout.strip));
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  content->addSubview(scrollView_);

  getBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  getBtn_->setFrame(platform::designRect(o, layout.button));
  // The row owns the button, so a handler with a strong reference to the row would keep both
  // alive.
  getBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(anchor_.weak(),
                         [](PackageRowBody& row, platform::Control&) { row.getBtnClick(); }));
  content->addSubview(getBtn_);
}

// Called again whenever the row is reused for another package, so title, button and strip are set
// on each call and do not rely on what the previous package left behind.
void PackageRowBody::binData(const List& package) {
  const auto o = orientation_;
  const PackageRowLayout& layout = packageRowLayout(kind_, o);
  // Stored first, because startCountdown() and getBtnClick() read the package from here and not
  // from a parameter.
  listmodel_ = package;
  // Only the value 1 counts as bought, while the countdown below requires exactly 0.
  const bool bought = package.is_buy == 1;

  if (kind_ == PackageKind::LimitBuy) {
    titleLabel_->setText(package.good_name);
    const std::string key = offers::limitBuyCountdownKey(package.good_id, package.good_name);
    // A package that is not 0 in is_buy, or has less than one second left, gets no countdown.
    // Cancelling by key also stops one that an earlier bind of the same package started.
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
    if (bought && layout.plainBoughtTitle) {
      // A reused button may still carry the attributed title of a package bound earlier, so that
      // is removed before the plain title is set.
      getBtn_->setAttributedTitle(std::nullopt, platform::ControlState::Normal);
      getBtn_->setTitle("已购买", platform::ControlState::Normal);
      getBtn_->setTitleColor(kPackageDarkGold, platform::ControlState::Normal);
      getBtn_->titleLabel()->setFont(
          platform::Font::named("YouSheBiaoTiHei", platform::designScale(o, 12)));
    } else if (bought) {
      getBtn_->setAttributedTitle(
          offers::offerButtonTitle("已购买", 16, kPackageDarkGold, -2, kPackageDarkGold),
          platform::ControlState::Normal);
    } else {
      // The price text is put in front of the words: money "6" reads 6元购买.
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
  // Items run from left to right, unlike in the pop-up: with a pitch of 60, item 2 starts at 120.
  for (size_t i = 0; i < package.items.size(); ++i) {
    auto button = std::make_shared<ZRJHPropsButton>(
        platform::designRect(o, {layout.pitch * static_cast<double>(i), 0, layout.itemWidth, 65}));
    button->setUserInteractionEnabled(false);
    // Of the four layouts, only the portrait level-limited one takes the bindModel branch.
    if (layout.bindsItems) {
      button->bindModel(AnyRewardItem(package.items[i]));
    } else {
      button->setModel(AnyRewardItem(package.items[i]));
    }
    scrollView_->addSubview(button);
  }
  // Six items in portrait need 48 * 6 + 5 = 293 units and scroll inside a strip of 245 or 255;
  // four in landscape need 240 and fit into 270 or 330.
  const double n = static_cast<double>(package.items.size());
  scrollView_->setContentSize(
      platform::Size{platform::designScale(o, layout.pitch * n + layout.stripTrailing),
                     platform::designScale(o, 65)});
}

// Expects listmodel_ to hold the package already. The key and name are copied into the callbacks,
// because the row may show another package by the time they run. The finish therefore reports the
// name of the package whose time ran out, whatever the row displays then.
void PackageRowBody::startCountdown() {
  const std::string key = offers::limitBuyCountdownKey(listmodel_.good_id, listmodel_.good_name);
  const std::string name = listmodel_.good_name;
  ZRJHCountdown::shareInstance().time(
      static_cast<double>(listmodel_.lost_time),
      platform::bindWeak(anchor_,
                         [key](PackageRowBody& row, double remaining) {
                           if (!row.countLabel_) return;
                           // Rows are reused: a tick of a package this row no
                           // longer shows leaves the label alone.
                           if (offers::limitBuyCountdownKey(row.listmodel_.good_id,
                                                            row.listmodel_.good_name) != key)
                             return;
                           row.countLabel_->setText(offers::limitBuyCountText(remaining));
                         }),
      platform::bindWeak(anchor_,
                         [name](PackageRowBody& row, const std::string&) {
                           // The page sets the handler only after binData() has started the
                           // countdown, so it may still be empty here.
                           if (row.eventHandlerBlock_)
                             row.eventHandlerBlock_(SubviewEventReload, name);
                         }),
      key);
}

// Turns the stored package into an order and sends it to the page; without a handler the tap has
// no effect.
void PackageRowBody::getBtnClick() {
  if (!eventHandlerBlock_) return;
  SubviewBuyOrder order;
  // Both kinds fill the same four keys from different fields: level-limited packages use good_id,
  // money and good_name, large-bill ones ID, pay_money and title. "remarks" repeats the id in
  // either case.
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

// One page's frames on one canvas, in design units.
struct PackagePageLayout {
  // The page ignores data that arrives for any other menu.
  const char* menuId;
  // Used both to register the row class and to dequeue rows; the two must agree or the table has
  // no class for the identifier.
  const char* rowId;
  // Large-bill rows are taller than their picture, which ends at 14 + 105 = 119: the 130 of
  // landscape leaves 11 units between cards and the 128 of portrait leaves 9.
  double rowHeight;
  platform::Rect table;
  // Portrait only: the tip under the table and the rules under the title.
  platform::Rect bottomTip;
  platform::Rect rule;
  // Level-limited only: the bar under the table.
  const char* bottomBarPicture;
  // Read only when bottomBarPicture is set, as titleOrigin is read only with titleFitsText;
  // layouts without them leave these empty.
  platform::Rect bottomBar;
  platform::Rect emptyLabel;
  const char* emptyText;
  // Landscape level-limited: the title takes the size of its text here.
  bool titleFitsText;
  platform::Point titleOrigin;
};

constexpr const char* kNoLevelText = "等级尚未达到，无法激活礼包。";
constexpr const char* kNoPackagesText = "暂无礼包。";

// The landscape table is 210 high, not 207: two rows of 105 then lie whole
// (207 cut the second card's foot); it still ends above the bar at 341.
constexpr PackagePageLayout kLimitBuyLandscape{
    .menuId = "7",
    .rowId = "ZRLimitBuyChildCell",
    .rowHeight = 105,
    .table = {20, 130, 465, 210},
    .bottomTip = {},
    .rule = {},
    .bottomBarPicture = "ZRDAXSDK.bundle/gifts/limitbuy_bottombg",
    .bottomBar = {150, 341, 217, 8},
    .emptyLabel = {150, 180, 480, 46},
    .emptyText = kNoLevelText,
    .titleFitsText = true,
    .titleOrigin = {30, 62}};
// The parts are stacked without overlap: the table ends at 95 + 360 = 455, the bar runs from 460
// to 468 and the tip starts at 482.
constexpr PackagePageLayout kLimitBuyPortrait{
    .menuId = "7",
    .rowId = "ZRPorLimitBuyChildCell",
    .rowHeight = 96,
    .table = {25, 95, 335, 360},
    .bottomTip = {22, 482, 320, 22},
    .rule = {30, 57, 320, 40},
    .bottomBarPicture = "ZRDAXSDK.bundle/portrait/limitbuy_bottombg",
    .bottomBar = {75, 460, 217, 8},
    .emptyLabel = {80, 220, 260, 46},
    .emptyText = kNoLevelText,
    .titleFitsText = false,
    .titleOrigin = {}};
// Without a bar the table can reach down to 130 + 237 = 367, which shows one full row of 130 and
// part of the next.
constexpr PackagePageLayout kLargeBillLandscape{.menuId = "18",
                                                .rowId = "ZRJHLargeBillChildCell",
                                                .rowHeight = 130,
                                                .table = {20, 130, 465, 237},
                                                .bottomTip = {},
                                                .rule = {},
                                                .bottomBarPicture = nullptr,
                                                .bottomBar = {},
                                                .emptyLabel = {150, 180, 480, 46},
                                                .emptyText = kNoPackagesText,
                                                .titleFitsText = false,
                                                .titleOrigin = {}};
// The table is 10 units higher than on the level-limited page, as no bar follows: it ends at 465,
// still above the tip at 482.
constexpr PackagePageLayout kLargeBillPortrait{.menuId = "18",
                                               .rowId = "ZRJHPorLargeBillChildCell",
                                               .rowHeight = 128,
                                               .table = {25, 95, 335, 370},
                                               .bottomTip = {22, 482, 320, 22},
                                               .rule = {30, 57, 320, 40},
                                               .bottomBarPicture = nullptr,
                                               .bottomBar = {},
                                               .emptyLabel = {80, 220, 260, 46},
                                               .emptyText = kNoPackagesText,
                                               .titleFitsText = false,
                                               .titleOrigin = {}};

// Returns a reference to one of the four constants, so callers need not copy it. Drawing, binding
// and the table callbacks all read their numbers through here, which keeps them in agreement.
const PackagePageLayout& packagePageLayout(PackageKind kind,
                                           platform::DesignOrientation orientation) {
  if (orientation == platform::DesignOrientation::Portrait)
    return kind == PackageKind::LargeBill ? kLargeBillPortrait : kLimitBuyPortrait;
  return kind == PackageKind::LargeBill ? kLargeBillLandscape : kLimitBuyLandscape;
}

// The identifier comes from the same layout that cellForRowAtIndexPath reads, so a new combination
// needs both a layout and a registration here.
void registerPackageRow(platform::TableView& table, PackageKind kind,
                        platform::DesignOrientation orientation) {
  const char* id = packagePageLayout(kind, orientation).rowId;
  const bool tall = orientation == platform::DesignOrientation::Portrait;
  if (kind == PackageKind::LargeBill) {
    if (tall)
      table.registerClass<ZRJHPorLargeBillChildCell>(id);
    else
      table.registerClass<ZRJHLargeBillChildCell>(id);
  } else if (tall) {
    table.registerClass<ZRPorLimitBuyChildCell>(id);
  } else {
    table.registerClass<ZRLimitBuyChildCell>(id);
  }
}

}  // namespace

// Only stores the kind. The views wait for drawIt(), which needs shared_from_this() and so cannot
// run during construction.
template <class Base>
PackagePageBody<Base>::PackagePageBody(PackageKind kind, platform::TableViewCellStyle style,
                                       std::string reuseIdentifier)
    : Base(style, std::move(reuseIdentifier)), kind_(kind) {}

template <class Base>
PackagePageBody<Base>::~PackagePageBody() = default;

template <class Base>
void PackagePageBody<Base>::drawIt() {
  // The base draws first, because its labels get their frames changed below and the table has to
  // be added on top of its views.
  Base::drawIt();
  const auto& layout = packagePageLayout(kind_, kOrientation);
  auto sr = [](const platform::Rect& r) { return platform::designRect(kOrientation, r); };
  const auto& content = this->contentView();
  // The branch is dropped at compile time for the landscape base, which therefore need not have a
  // bottomTipLabel().
  if constexpr (kOrientation == platform::DesignOrientation::Portrait) {
    this->bottomTipLabel()->setFrame(sr(layout.bottomTip));
    this->ruleLabel()->setFrame(sr(layout.rule));
  }
  tableView_ = std::make_shared<platform::TableView>(sr(layout.table));
  tableView_->setBackgroundColor(platform::Color::clear());
  tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
  tableView_->setShowsVerticalScrollIndicator(false);
  tableView_->setBounces(false);
  tableView_->setContentInsetAdjustmentBehavior(platform::ContentInsetAdjustmentBehavior::Never);
  // The same product is returned by the two height callbacks further down; change them together.
  const double rowHeight = platform::designScale(kOrientation, layout.rowHeight);
  tableView_->setRowHeight(rowHeight);
  tableView_->setEstimatedRowHeight(rowHeight);
  registerPackageRow(*tableView_, kind_, kOrientation);
  // The page owns the table, so the table gets only weak references back to its data source and
  // delegate; strong ones would form a cycle. The page must already be owned by a shared_ptr at
  // this point.
  auto self = std::dynamic_pointer_cast<PackagePageBody>(this->shared_from_this());
  tableView_->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
  content->addSubview(tableView_);

  // Large-bill layouts have no picture here, so bottomTipBg_ stays null on those pages.
  if (layout.bottomBarPicture != nullptr) {
    bottomTipBg_ = offers::offerPicture(layout.bottomBarPicture, sr(layout.bottomBar));
    content->addSubview(bottomTipBg_);
  }
  // Added after the table, so the message lies in front of it when shown.
  nolistLabel_ = offers::emptyListLabel(sr(layout.emptyLabel), layout.emptyText, kOrientation);
  content->addSubview(nolistLabel_);
}

template <class Base>
void PackagePageBody<Base>::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                             long /*subViewIndex*/) {
  const auto& layout = packagePageLayout(kind_, kOrientation);
  const std::string own = layout.menuId;
  if (menuId != own) return;
  // The record is looked up in the stored data_ and not in the parameter, which is only a
  // reference and may not outlive the call.
  data_ = data;
  model_ = menuRecord<ZRJHPropsModel>(data_, own);
  // Stands in when the menu has no record: the labels then get the texts of a default model, and
  // listArray() falls back to an empty list, so no label code has to test for null.
  static const ZRJHPropsModel kNoPackages;
  const ZRJHPropsModel& model = model_ ? *model_ : kNoPackages;

  // Runs on a later turn with whatever model_ holds then, and is dropped if the page is gone by
  // that time.
  platform::postWeak(platform::mainQueue(), this,
                     [](PackagePageBody& cell) { cell.applyDayGift(); });

  // The same record fills different labels: rule_1 goes to the bottom tip in portrait but to the
  // top tip in landscape, while rule_2 goes to the rule label in both.
  if constexpr (kOrientation == platform::DesignOrientation::Portrait) {
    this->bottomTipLabel()->setAttributedText(offers::offerPortraitTip(model.rule_1));
    this->titleLabel()->setText(model.title);
    this->ruleLabel()->setAttributedText(DataFormatHelpers::attContentText(model.rule_2));
  } else {
    this->topTipLabel()->setText(model.rule_1);
    const auto& title = this->titleLabel();
    title->setText(model.title);
    if (layout.titleFitsText) {
      // The bounds of 1e6 are far beyond any screen, so the text alone decides the size. This has
      // to follow setText(), or the frame would fit the previous title.
      const platform::Size fits = title->sizeThatFits(platform::Size{1e6, 1e6});
      title->setFrame(
          platform::Rect{platform::Point{platform::designScale(kOrientation, layout.titleOrigin.x),
                                         platform::designScale(kOrientation, layout.titleOrigin.y)},
                         fits});
    }
    this->ruleLabel()->setText(model.rule_2);
  }

  // The message and the row count both come from listArray(), so the message shows exactly when
  // the table has no rows.
  nolistLabel_->setHidden(!listArray().empty());
  tableView_->reloadData();
}

template <class Base>
const std::vector<List>& PackagePageBody<Base>::listArray() const {
  // A lasting empty list, so that a reference can be returned even without a record or its
  // menu_info. A reference into model_ should not be kept across the next bind, which replaces the
  // model.
  static const std::vector<List> kNoList;
  return model_ && model_->menu_info ? model_->menu_info->list : kNoList;
}

template <class Base>
void PackagePageBody<Base>::applyDayGift() {
  // Without a record the gift counts as not claimed; any value of day_gift_get other than 0 counts
  // as claimed.
  offers::applyOfferDayGift(*this->dayGiftImage(), kOrientation,
                            model_ && model_->day_gift_get != 0);
}

template <class Base>
void PackagePageBody<Base>::dayGiftImageClick() {
  offers::claimOfferDayGift(std::dynamic_pointer_cast<ZRContentCell>(this->shared_from_this()),
                            this->dayGiftImage(), kOrientation, model_ ? model_->menu_id : "");
}

template <class Base>
long PackagePageBody<Base>::numberOfRowsInSection(platform::TableView&, long /*section*/) {
  return static_cast<long>(listArray().size());
}

template <class Base>
double PackagePageBody<Base>::heightForRowAtIndexPath(platform::TableView&,
                                                      const platform::IndexPath&) {
  return platform::designScale(kOrientation, packagePageLayout(kind_, kOrientation).rowHeight);
}

// The estimate equals the real height, since all rows of a page are equally tall.
template <class Base>
double PackagePageBody<Base>::estimatedHeightForRowAtIndexPath(platform::TableView&,
                                                               const platform::IndexPath&) {
  return platform::designScale(kOrientation, packagePageLayout(kind_, kOrientation).rowHeight);
}

template <class Base>
std::shared_ptr<platform::TableViewCell> PackagePageBody<Base>::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto row = table.dequeueReusableCell<PackageRowBody>(packagePageLayout(kind_, kOrientation).rowId,
                                                       indexPath);
  const auto& list = listArray();
  // The index is checked against the current list before use. The test for a negative row comes
  // first, because the cast to size_t would turn -1 into a huge number. An index out of range
  // returns the row unbound.
  if (!row || indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= list.size()) return row;
  row->binData(list[static_cast<size_t>(indexPath.row)]);
  // Set on each use of the row. The page owns the table and thereby its rows, so the handler holds
  // the page weakly to avoid a cycle.
  row->setEventHandlerBlock(
      platform::bindWeak(this, [](PackagePageBody& page, long type, const SubviewEventData& data) {
        page.sendEvent(type, data);
      }));
  return row;
}

// The template's members are defined in this .cpp, so other sources can link only against the
// instantiations named here; a further base class needs its own line.
template class PackagePageBody<ZRRightViewCell>;
template class PackagePageBody<ZRPorContentGiftCell>;

}  // namespace gamesdk
