/*
 * Implements the coin-shop page as one template for a landscape and a portrait base, with sizes,
 * pictures and stacking order held in two layout tables. drawIt() builds the views; a bind fills
 * the texts and sends three requests, whose replies move to the main queue before they change the
 * lists, the coin label or the step buttons. The grid and the table read sections_ and
 * shopListArray_ through the data-source methods. A claimed step or an exchange ends in a reload
 * event for the window, while a booking refreshes only its own card. drawIt() must precede a bind,
 * which uses the views unchecked.
 */
#include "gamesdk/activities/welfare/CoinShopCell.h"

#include "gamesdk/activities/common/DayGiftLook.h"
#include "gamesdk/activities/common/RewardTipHost.h"
#include "gamesdk/activities/welfare/RecommendGameCards.h"
#include "gamesdk/activities/welfare/ZRJHExchangeGiftView.h"
#include "gamesdk/activities/welfare/ZRJHShopGiftCoinCell.h"
#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "gamesdk/windows/shared/ZRJHVoucherRuleView.h"
#include "platform/dispatch/HeldOnMain.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/values/RecordAccess.h"
#include "platform/values/RecordMapper.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace gamesdk {

namespace {

using platform::Rect;

// Serves three ends: it filters binds, finds the record in the menu data and names the page to
// reload after an exchange.
constexpr const char* kCoinShopMenuId = "9";
// Tag of the fourth step: drawIt() numbers the steps 10 + i, so i = 3 gives 13. Changing either
// side alone would send the wrong claim request.
constexpr int kLuxuryStepTag = 13;
constexpr platform::Color kCoinShopBrown = platform::Color::rgb255(127, 95, 69);
constexpr platform::Color kCoinShopStroke = platform::Color::rgb255(121, 94, 24);

constexpr std::string_view kTabSelectPicture = "ZRDAXSDK.bundle/gifts/btn_shop_select";
constexpr std::string_view kTabNormalPicture = "ZRDAXSDK.bundle/gifts/btn_shop_normal";

// Values are in design units and are scaled where they are used. Each of recommendedTab and
// shopTab places both tabs for the case that this one is selected. With the recommended tab
// selected, the tabs span 130 to 260 and 260 to 365; with the shop selected, 130 to 235 and 235 to
// 365. The pair keeps its outer edges and only the border between the tabs moves.
const CoinShopLayout kLandscapeCoinShopLayout{
    .orientation = platform::DesignOrientation::Landscape,
    .coinBg = {380, 70, 110, 25},
    .coinBgLogo = {370, 70, 25, 25},
    .coinLabel = {10, 2, 100, 22},
    .ruleBtn = {400, 98, 75, 26},
    .ruleTitle = "规则",
    .progressBg = {113, 146, kDayTrackBarWidth, 12},
    .firstStepX = 88,
    .stepY = 125,
    .panelPicture = "ZRDAXSDK.bundle/gifts/bg_voucher.png",
    .panel = {15, 190, 465, 177},
    .shoptopBg = Rect{25, 185, 445, 20},
    .recommendedTab = {{130, 180, 130, 30},
                       kTabSelectPicture,
                       {260, 182, 105, 25},
                       kTabNormalPicture,
                       Rect{30, 2, 72, 18},
                       Rect{25, 2, 55, 15}},
    .shopTab = {{130, 182, 105, 25},
                kTabNormalPicture,
                {235, 180, 130, 30},
                kTabSelectPicture,
                Rect{25, 2, 55, 15},
                Rect{30, 2, 72, 18}},
    // The grid starts under the selected tab, which hangs 20 units over the
    // panel's top edge (its headings were under the tab at 10).
    .gridOrigin = {15, 20},
    .gridLess = {30, 25},
    .tableOrigin = {20, 20},
    .tableWidth = 425,
    .tableHeightLess = 25,
    .gridSpacing = 10,
    .items = {{{.leadWidth = 200, .columns = 2, .height = 85},
               {.columns = 2, .height = 85},
               {.columns = 2, .height = 120}}},
    .headerWidthLess = 40,
    .ruleOrigin = {30, 92},
    .ruleWidth = 360,
    .ruleFontSize = 10,
    .shopRowIdentifier = kShopGiftRowIdentifier0,
    .recommendCards = {kRecommendCardIdentifier0, kRecommendCardIdentifier1},
    .headerSecondTitle = true,
};

// The tabs run from y 100 to 158 and the panel starts at 125, so panelOverTabs lets the panel
// cover their lower part. The tabs also overlap each other: the first ends at 30 + 100 = 130 while
// the second starts at 118. The title pictures are left out, which makes the code that draws and
// moves them skip its work.
const CoinShopLayout kPortraitCoinShopLayout{
    .orientation = platform::DesignOrientation::Portrait,
    .coinBg = {230, 95, 110, 25},
    .coinBgLogo = {220, 95, 25, 25},
    .coinLabel = {10, 2, 100, 22},
    .ruleBtn = {265, 65, 75, 26},
    .ruleTitle = "规 则",
    .progressBg = {60, 445, kDayTrackBarWidth, 12},
    .firstStepX = 35,
    .stepY = 420,
    .panelPicture = "ZRDAXSDK.bundle/portrait/bg_voucher.png",
    .panel = {28, 125, 315, 290},
    .shoptopBg = std::nullopt,
    .recommendedTab = {{30, 100, 100, 58},
                       "ZRDAXSDK.bundle/portrait/btn_reco_select",
                       {118, 100, 100, 58},
                       "ZRDAXSDK.bundle/portrait/btn_shop_normal",
                       std::nullopt,
                       std::nullopt},
    .shopTab = {{18, 100, 100, 58},
                "ZRDAXSDK.bundle/portrait/btn_reco_normal",
                {104, 100, 100, 58},
                "ZRDAXSDK.bundle/portrait/btn_shop_select",
                std::nullopt,
                std::nullopt},
    .gridOrigin = {12, 10},
    .gridLess = {24, 20},
    .tableOrigin = {8, 20},
    .tableWidth = 300,
    .tableHeightLess = 28,
    .gridSpacing = 8,
    .items = {{{.columns = 1, .height = 65},
               {.columns = 2, .height = 90},
               {.columns = 2, .height = 90}}},
    .headerWidthLess = 24,
    .ruleOrigin = {30, 57},
    .ruleWidth = 190,
    .ruleFontSize = 9,
    .ruleBtnUnderCoins = true,
    .panelOverTabs = true,
    .gridOverTable = true,
    .shopRowIdentifier = kShopGiftRowIdentifier,
    .recommendCards = {kRecommendCardIdentifier, kRecommendCardIdentifier},
    .trailerPerGame = true,
};

// Takes a frame that is already scaled; callers pass it through designRect() first.
std::shared_ptr<platform::ImageView> coinShopImage(std::string_view picture, const Rect& frame) {
  auto view = std::make_shared<platform::ImageView>(frame);
  view->setImageNamed(picture);
  return view;
}

// Uses fontSize as given, so the caller scales it, as drawIt() does with 14.
platform::AttributedString coinShopButtonTitle(std::string_view text, double fontSize) {
  platform::TextAttributes look;
  look.font = platform::Font::named("YouSheBiaoTiHei", fontSize);
  look.foregroundColor = platform::Color::white();
  look.strokeWidth = -2;
  look.strokeColor = kCoinShopStroke;
  return platform::AttributedString(text, look);
}

// Whether the stored extra sub-menus hold both the coin shop ("211") and
// the questionnaire ("21"); nullopt when the key is absent or empty.
std::optional<bool> coinShopHasQuestionnaire() {
  const auto stored = platform::UserDefaults::standardUserDefaults().arrayForKey("kextraMenuArray");
  if (!stored || !stored->is_array() || stored->empty()) return std::nullopt;
  bool coinShop = false;
  bool questionnaire = false;
  for (const auto& element : *stored) {
    // Skips stray entries, so one that is not an object cannot hide the two menus looked for.
    if (!element.is_object()) continue;
    const auto entry = platform::recordFrom<List>(element);
    if (entry.ID == "211") coinShop = true;
    if (entry.ID == "21") questionnaire = true;
  }
  return coinShop && questionnaire;
}

}  // namespace

const CoinShopLayout& landscapeCoinShopLayout() {
  return kLandscapeCoinShopLayout;
}
const CoinShopLayout& portraitCoinShopLayout() {
  return kPortraitCoinShopLayout;
}

const char* const kCoinShopRulesText =
    "1、每个账号都能兑换泽恩币，泽恩币只在此页面泽恩商城兑换相等价值道具；\n"
    " 2、可以兑换我们公司旗下的任意一款游戏的泽恩商城，包括本游戏；\n"
    " 3、活动最终解释权归本公司所有。";

template <class Base>
CoinShopCell<Base>::~CoinShopCell() = default;

template <class Base>
const CoinShopLayout& CoinShopCell<Base>::layout() const {
  // kPortrait is a compile-time constant, so a given cell keeps one layout for its whole life, and
  // references to it stay valid.
  return kPortrait ? kPortraitCoinShopLayout : kLandscapeCoinShopLayout;
}

template <class Base>
std::shared_ptr<CoinShopCell<Base>> CoinShopCell<Base>::self() {
  // The result can be empty, as with any lock of a weak pointer. Callers test it: drawPanel() then
  // leaves the lists without data source and delegate, and the request methods send nothing.
  return platform::weakSelf(this).lock();
}

template <class Base>
void CoinShopCell<Base>::drawIt() {
  Base::drawIt();
  const CoinShopLayout& look = layout();
  const auto& content = this->contentView();

  // The landscape cell never creates the switch views, so its switch pointers stay null. Code that
  // touches them has to sit behind the same test, as the call of bindSwitch() does.
  if constexpr (kPortrait) drawSwitch();

  ruleBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  ruleBtn_->setFrame(platform::designRect(look.orientation, look.ruleBtn));
  ruleBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/time_btn_normal"),
                               platform::ControlState::Normal);
  ruleBtn_->setAttributedTitle(
      coinShopButtonTitle(look.ruleTitle, platform::designScale(look.orientation, 14)),
      platform::ControlState::Normal);
  ruleBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](CoinShopCell& cell, platform::Control&) {
                        cell.voucherRuleClick();
                      }));

  coinBg_ = coinShopImage("ZRDAXSDK.bundle/gifts/bg_coin_frame.png",
                          platform::designRect(look.orientation, look.coinBg));
  coinBgLogo_ = coinShopImage("ZRDAXSDK.bundle/gifts/bg_coinlogo.png",
                              platform::designRect(look.orientation, look.coinBgLogo));
  coinLabel_ =
      std::make_shared<platform::Label>(platform::designRect(look.orientation, look.coinLabel));
  coinLabel_->setFont(
      platform::Font::named("FZCuYuan-M03S", platform::designScale(look.orientation, 9)));
  coinLabel_->setTextColor(kCoinShopBrown);
  coinLabel_->setTextAlignment(platform::TextAlignment::Center);
  // Later siblings are drawn on top, so this flag and its opposite below decide whether the button
  // lies under or over the coin views. Exactly one of the two lines adds it.
  if (look.ruleBtnUnderCoins) content->addSubview(ruleBtn_);
  content->addSubview(coinBg_);
  content->addSubview(coinBgLogo_);
  coinBg_->addSubview(coinLabel_);
  if (!look.ruleBtnUnderCoins) content->addSubview(ruleBtn_);

  progressBg_ = coinShopImage("ZRDAXSDK.bundle/gifts/voucher_gift_progressbg.png",
                              platform::designRect(look.orientation, look.progressBg));
  content->addSubview(progressBg_);
  // Starts at the full width of the track; the callbacks installed by showCoins() later set the
  // width that a step reports.
  progressImg_ =
      coinShopImage("ZRDAXSDK.bundle/gifts/voucher_gift_progress.png",
                    platform::designRect(look.orientation, Rect{0, 0, kDayTrackBarWidth, 12}));
  progressBg_->addSubview(progressImg_);

  // showCoins() matches these buttons to the gifts of the reply by index, so the array must hold
  // just the steps drawn below, from left to right.
  numsArray_.clear();
  for (int i = 0; i < 4; ++i) {
    // Steps lie 82 units apart and are 58 wide, which leaves gaps of 24. In landscape they start
    // at 88, 170, 252 and 334.
    auto step = ZRDayChildBtn::create(
        platform::designRect(look.orientation, Rect{look.firstStepX + 82 * i, look.stepY, 58, 50}));
    // Gives the tags 10 to 13; subBtnClick() picks the claim request by the tag.
    step->setTag(10 + i);
    step->setAccessibilityIdentifier("ZRDayChildBtn." + std::to_string(10 + i));
    step->addTarget(platform::ControlEvents::TouchUpInside,
                    platform::bindWeak(this, [](CoinShopCell& cell, platform::Control& sender) {
                      // The cast holds because this handler is attached only to buttons made by
                      // ZRDayChildBtn::create().
                      cell.subBtnClick(static_cast<ZRDayChildBtn&>(sender));
                    }));
    content->addSubview(step);
    numsArray_.push_back(step);
  }
  drawPanel();
}

template <class Base>
void CoinShopCell<Base>::drawSwitch() {
  const CoinShopLayout& look = layout();
  const auto& content = this->contentView();
  switchBg_ = coinShopImage("ZRDAXSDK.bundle/gifts/bg_day_switch",
                            platform::designRect(look.orientation, Rect{190, 30, 150, 30}));
  content->addSubview(switchBg_);
  const auto switchFont =
      platform::Font::named("YouSheBiaoTiHei", platform::designScale(look.orientation, 12));
  switchBtn0_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  switchBtn0_->setFrame(platform::designRect(look.orientation, Rect{195, 35, 70, 20}));
  switchBtn0_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/day_switch_btn"),
                                  platform::ControlState::Normal);
  switchBtn0_->setTitle("泽恩商城", platform::ControlState::Normal);
  switchBtn0_->setTitleColor(kCoinShopBrown, platform::ControlState::Normal);
  switchBtn0_->titleLabel()->setFont(switchFont);
  // Added beside switchBg_ and not inside it, so its frame is in content coordinates and hiding
  // the background does not hide the button.
  content->addSubview(switchBtn0_);
  switchBtn1_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  switchBtn1_->setFrame(platform::designRect(look.orientation, Rect{265, 35, 70, 20}));
  switchBtn1_->setTitle("问卷调查", platform::ControlState::Normal);
  switchBtn1_->setTitleColor(platform::Color::white(), platform::ControlState::Normal);
  switchBtn1_->titleLabel()->setFont(switchFont);
  // Only this half reacts to a tap. The other one stands for the page already shown and gets no
  // target.
  switchBtn1_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](CoinShopCell& cell, platform::Control& sender) {
        cell.switchBtnClick(static_cast<platform::Button&>(sender));
      }));
  content->addSubview(switchBtn1_);
}

// Stacks the grid and the table in one panel and leaves the grid visible, in step with the
// recommended tab being selected. The order of the addSubview() calls sets what covers what, so
// moving one changes the look.
template <class Base>
void CoinShopCell<Base>::drawPanel() {
  const CoinShopLayout& look = layout();
  const auto& content = this->contentView();
  // Both tabs share one handler, which tells them apart by address. The lambda captures locals by
  // reference and must not outlive this method; the click handler inside it captures only the
  // cell, weakly.
  auto tabButton = [&](const Rect& frame, std::string_view picture) {
    auto tab = platform::Button::buttonWithType(platform::ButtonType::Custom);
    tab->setFrame(platform::designRect(look.orientation, frame));
    tab->setBackgroundImage(platform::Image::named(picture), platform::ControlState::Normal);
    tab->addTarget(platform::ControlEvents::TouchUpInside,
                   platform::bindWeak(this, [](CoinShopCell& cell, platform::Control& sender) {
                     cell.recordBtnClick(static_cast<platform::Button&>(sender));
                   }));
    return tab;
  };
  panel_ = coinShopImage(look.panelPicture, platform::designRect(look.orientation, look.panel));
  panel_->setUserInteractionEnabled(true);
  // Added here, the panel lies behind the tabs. With panelOverTabs set it is added after them
  // instead, further down.
  if (!look.panelOverTabs) content->addSubview(panel_);
  if (look.shoptopBg) {
    shoptopBg_ = coinShopImage("ZRDAXSDK.bundle/gifts/bg_shoptop.png",
                               platform::designRect(look.orientation, *look.shoptopBg));
    shoptopBg_->setUserInteractionEnabled(true);
    content->addSubview(shoptopBg_);
  }
  const CoinShopTabLook& tabs = look.recommendedTab;
  recordBtn_ = tabButton(tabs.reco, tabs.recoPicture);
  recordBtn_->setSelected(true);
  content->addSubview(recordBtn_);
  shopBtn_ = tabButton(tabs.shop, tabs.shopPicture);
  content->addSubview(shopBtn_);
  // Drawn only when the layout gives both frames. Otherwise the two pointers stay null, which
  // recordBtnClick() checks.
  if (tabs.recoTitle && tabs.shopTitle) {
    recoTitleBg_ = coinShopImage("ZRDAXSDK.bundle/gifts/btn_reco_title.png",
                                 platform::designRect(look.orientation, *tabs.recoTitle));
    // Lets a tap on the title picture reach the tab button that holds it.
    recoTitleBg_->setUserInteractionEnabled(false);
    recordBtn_->addSubview(recoTitleBg_);
    shopTitleBg_ = coinShopImage("ZRDAXSDK.bundle/gifts/btn_shop_title.png",
                                 platform::designRect(look.orientation, *tabs.shopTitle));
    shopTitleBg_->setUserInteractionEnabled(false);
    shopBtn_->addSubview(shopTitleBg_);
  }
  if (look.panelOverTabs) content->addSubview(panel_);

  // The table of the coin-shop gifts.
  const double panelWidth = panel_->frame().size.width;
  // These two sizes are already scaled, since the panel's frame came from designRect(); only the
  // amounts taken off are scaled below. In landscape design units the table is 177 - 25 = 152 high
  // and the grid is 465 - 30 = 435 by 177 - 25 = 152.
  const double panelHeight = panel_->frame().size.height;
  shopTableView_ = std::make_shared<platform::TableView>(
      Rect{platform::designScale(look.orientation, look.tableOrigin.x),
           platform::designScale(look.orientation, look.tableOrigin.y),
           platform::designScale(look.orientation, look.tableWidth),
           panelHeight - platform::designScale(look.orientation, look.tableHeightLess)});
  shopTableView_->setBackgroundColor(platform::Color::clear());
  shopTableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
  shopTableView_->setShowsVerticalScrollIndicator(false);
  shopTableView_->setBounces(false);
  shopTableView_->setContentInsetAdjustmentBehavior(
      platform::ContentInsetAdjustmentBehavior::Never);
  // The same 94 units that heightForRowAtIndexPath() returns; keep the two equal so that the
  // estimate matches the real rows.
  shopTableView_->setEstimatedRowHeight(platform::designScale(look.orientation, 94));
  // cellForRowAtIndexPath() dequeues with this same layout field, so the registered and the
  // requested identifier cannot drift apart.
  shopTableView_->registerClass<ZRJHShopGiftCoinCell>(look.shopRowIdentifier);
  // The recommended tab is selected at first, so the table waits hidden until recordBtnClick()
  // shows it.
  shopTableView_->setHidden(true);

  // The grid of recommended games; the header width is taken now.
  auto flow = std::make_shared<platform::CollectionViewFlowLayout>();
  flow->setSectionInset(platform::EdgeInsets{0, 0, 0, 0});
  flow->setMinimumLineSpacing(platform::designScale(look.orientation, look.gridSpacing));
  flow->setMinimumInteritemSpacing(platform::designScale(look.orientation, look.gridSpacing));
  // In design units the header is 465 - 40 = 425 wide in landscape and 315 - 24 = 291 in portrait,
  // the latter being the full width of the grid.
  flow->setHeaderReferenceSize(
      platform::Size{panelWidth - platform::designScale(look.orientation, look.headerWidthLess),
                     platform::designScale(look.orientation, 25)});
  collectionView_ = std::make_shared<platform::CollectionView>(
      Rect{platform::designScale(look.orientation, look.gridOrigin.x),
           platform::designScale(look.orientation, look.gridOrigin.y),
           panelWidth - platform::designScale(look.orientation, look.gridLess.width),
           panelHeight - platform::designScale(look.orientation, look.gridLess.height)},
      flow);
  collectionView_->setBackgroundColor(platform::Color::clear());
  collectionView_->setShowsHorizontalScrollIndicator(false);
  collectionView_->setShowsVerticalScrollIndicator(false);
  collectionView_->registerClass<ZRNewgameForeshowCell>(kForeshowCardIdentifier);
  collectionView_->registerClass<ZRVoucherRecommendCell>(look.recommendCards[0]);
  // Portrait names the same constant for both card kinds, so a second registration would only
  // repeat the first. The entries are compared as pointers, not as text.
  if (look.recommendCards[1] != look.recommendCards[0])
    collectionView_->registerClass<ZRVoucherRecommendCell>(look.recommendCards[1]);
  collectionView_->registerClassForSupplementaryViewOfKind<ZRJHRecommendGameCollectionReusableView>(
      platform::kCollectionElementKindSectionHeader, kRecommendHeaderIdentifier);

  auto owner = self();
  if (owner) {
    // This and the three pointers below share ownership with the cell and merely present it as one
    // of its base interfaces; no second owner with a count of its own is created.
    collectionView_->setDataSource(
        std::shared_ptr<platform::CollectionViewDataSource>(owner, owner.get()));
    collectionView_->setDelegate(
        std::shared_ptr<platform::CollectionViewDelegate>(owner, owner.get()));
    shopTableView_->setDataSource(
        std::shared_ptr<platform::TableViewDataSource>(owner, owner.get()));
    shopTableView_->setDelegate(std::shared_ptr<platform::TableViewDelegate>(owner, owner.get()));
  }
  // The two views have different pointer types. Converting them to the common View type first
  // gives the conditional expressions below a single type.
  const std::shared_ptr<platform::View> grid = collectionView_;
  const std::shared_ptr<platform::View> table = shopTableView_;
  // The first one added lies underneath. After a tap on a tab only one of them is visible, so the
  // order matters only for overlap while both could show.
  panel_->addSubview(look.gridOverTable ? table : grid);
  panel_->addSubview(look.gridOverTable ? grid : table);
}

template <class Base>
void CoinShopCell<Base>::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                          long /*subViewIndex*/) {
  // The day gift always shows claimed, whatever the menu.
  activities::applyDayGiftLook(
      *this->dayGiftImage(),
      activities::dayGiftLook(activities::DayGiftCell::CoinShop, Base::kDesignOrientation, true),
      Base::kDesignOrientation);
  // For another menu only the day gift above is refreshed; the texts, the lists and the stored
  // record stay as they were.
  if (menuId != kCoinShopMenuId) return;

  // Cleared first, so a bind without a record does not keep the texts of the previous one:
  // bindTexts() then writes empty rules. The record is copied, and the cell does not depend on
  // data after this call.
  model_.reset();
  if (const auto* record = menuRecord<ZRJHPropsModel>(data, kCoinShopMenuId)) model_ = *record;
  bindTexts();
  requestLists();
  if constexpr (kPortrait) bindSwitch();
}

template <class Base>
void CoinShopCell<Base>::bindTexts() {
  const CoinShopLayout& look = layout();
  const std::string rule1 = model_ ? model_->rule_1 : std::string();
  const std::string rule2 = model_ ? model_->rule_2 : std::string();
  if constexpr (kPortrait) {
    platform::TextAttributes tip;
    tip.font = platform::Font::named("Helvetica", 10);
    tip.foregroundColor = platform::Color::rgb255(114, 68, 11);
    tip.shadow =
        platform::TextShadow{platform::Size{0, 1}, 0, platform::Color::rgb255(244, 241, 233)};
    this->bottomTipLabel()->setAttributedText(platform::AttributedString(rule1, tip));
    this->titleLabel()->setText("泽恩商城");
  } else {
    this->topTipLabel()->setText(rule1);
    this->titleLabel()->setText("泽恩商城");
    // Measured after the text is set, so the frame fits the new title. The origin is fixed at (30,
    // 62) design units and only the size follows the text.
    const platform::Size titleSize = this->titleLabel()->sizeThatFits(platform::Size{0, 0});
    this->titleLabel()->setFrame(Rect{platform::Point{platform::designScale(look.orientation, 30),
                                                      platform::designScale(look.orientation, 62)},
                                      titleSize});
  }
  const auto& rule = this->ruleLabel();
  rule->setFont(platform::Font::named("Helvetica", look.ruleFontSize));
  rule->setTextColor(platform::Color::red());
  rule->setText(rule2);
  const double ruleWidth = platform::designScale(look.orientation, look.ruleWidth);
  // Depends on the font and the text set just above, so measuring must come after them. The height
  // is rounded up and gets 5 more: a measured 23.2 becomes 24 + 5 = 29.
  const double ruleHeight = std::ceil(rule->sizeThatFits(platform::Size{ruleWidth, 0}).height) + 5;
  rule->setFrame(Rect{platform::Point{platform::designScale(look.orientation, look.ruleOrigin.x),
                                      platform::designScale(look.orientation, look.ruleOrigin.y)},
                      platform::Size{ruleWidth, ruleHeight}});
}

template <class Base>
void CoinShopCell<Base>::bindSwitch() {
  const std::optional<bool> shown = coinShopHasQuestionnaire();
  // Without stored sub-menus the switch would reload this same page.
  const bool visible = shown.value_or(false);
  // The buttons are siblings of the background, so each of the three views has to be hidden by
  // itself.
  switchBg_->setHidden(!visible);
  switchBtn0_->setHidden(!visible);
  switchBtn1_->setHidden(!visible);
}

template <class Base>
void CoinShopCell<Base>::requestLists() {
  // The views never read past an emptied list: they reload at once.
  sections_.clear();
  collectionView_->reloadData();
  shopListArray_.clear();
  shopTableView_->reloadData();
  const auto& role = this->userInfo();
  // Without a role nothing is requested, and the page stays with the lists emptied above.
  if (!role) return;
  // Each reply holds the cell until it ran.
  auto owner = platform::heldOnMain(self());
  if (!owner) return;
  const auto& client = this->viewModel();
  // The three requests are independent and may answer in any order, so no reply handler may count
  // on another one having run. A failure changes nothing on the page: the list concerned stays
  // empty.
  client->getShopCoinsWithUserInfo(
      *role,
      [owner](const platform::Json& reply) {
        platform::mainQueue()->async([owner, reply] { owner->showCoins(reply); });
      },
      [](const std::optional<std::string>&) {});
  client->getShopListWithUserInfo(
      *role,
      [owner](const std::vector<ZRJHGameRecommendListModel>& sections) {
        // Captured by value, because the reply is passed by reference and the queued task runs
        // after this callback has returned.
        platform::mainQueue()->async([owner, sections] { owner->showSections(sections); });
      },
      [](const std::optional<std::string>&) {});
  client->getShopGiftListWithUserInfo(
      *role,
      [owner](const std::vector<ZRJHShopGiftModel>& gifts) {
        platform::mainQueue()->async([owner, gifts] {
          // An empty reply leaves the array as it is; the table is reloaded either way.
          if (!gifts.empty()) owner->shopListArray_ = gifts;
          owner->shopTableView_->reloadData();
        });
      },
      [](const std::optional<std::string>&) {});
}

template <class Base>
void CoinShopCell<Base>::showSections(std::vector<ZRJHGameRecommendListModel> sections) {
  // An empty reply keeps the sections at hand and only reloads the grid.
  if (!sections.empty()) {
    sections_.clear();
    for (auto& head : sections) {
      Section section;
      // Every game gets its own shared object. Cards, a pending booking and the section then refer
      // to the same one, which lets appointmentRequest() mark it and find it again by pointer.
      for (auto& game : head.voucherList)
        section.games.push_back(std::make_shared<ZRJHVoucherListModel>(std::move(game)));
      // The entries were moved from and hold nothing dependable, so they are dropped before the
      // head is stored. From here on section.games is the only list of games to read.
      head.voucherList.clear();
      section.head = std::move(head);
      sections_.push_back(std::move(section));
    }
  }
  collectionView_->reloadData();
}

template <class Base>
void CoinShopCell<Base>::showCoins(const platform::Json& data) {
  std::string coins;
  // If the reply has no "coins", the label shows its prefix with no amount behind it.
  if (const platform::Json* value = platform::record_access::presentMember(data, "coins")) {
    platform::record_access::readText(*value, coins);
  }
  coinLabel_->setText("泽恩币:" + coins);

  const platform::Json* gifts = platform::record_access::presentMember(data, "gift");
  // The reply must carry one gift for each of the four steps. With 3 or 5 entries, or something
  // other than an array, the steps keep their former state, though the coin label has already been
  // updated.
  if (gifts == nullptr || !platform::record_access::isArray(*gifts) ||
      platform::record_access::arraySize(*gifts) != 4)
    return;
  for (size_t i = 0; i < numsArray_.size() && i < 4; ++i) {
    const auto& step = numsArray_[i];
    // Installed before getGiftStauts() below, so a width reported during that call is not lost.
    // All four steps drive the same bar, hence the last width reported is the one that shows. The
    // weak binding avoids a cycle, as the cell owns the steps.
    step->setGetProgressBlocks(platform::bindWeak(this, [](CoinShopCell& cell, double width) {
      const CoinShopLayout& look = cell.layout();
      cell.progressImg_->setFrame(platform::designRect(look.orientation, Rect{0, 0, width, 12}));
    }));
    auto coin =
        platform::recordFrom<ZRJHShopCoinModel>(platform::record_access::arrayElement(*gifts, i));
    // Read out before coin is moved into the step, after which its fields should not be relied on.
    const std::int64_t status = coin.gift_status;
    step->setCoinModel(std::move(coin));
    step->getGiftStauts(status, static_cast<int>(i));
  }
}

template <class Base>
void CoinShopCell<Base>::showStepTip(ZRDayChildBtn& step) {
  auto tip = std::make_shared<ZRFloatTipView>();
  // A step has no model until showCoins() has given it one; the tip then shows a default record.
  tip->setCoinmodel(step.coinModel().value_or(ZRJHShopCoinModel{}));
  if constexpr (kPortrait) {
    activities::showPortraitRewardTip(step, tip, activities::kCoinShopTipShift);
  } else {
    // The open landscape gifts window spans the screen: the tip goes there.
    auto host = findOpenWindow<ZRJHPropsGiftsView>(ActivityWindowClass::ZRJHPropsGiftsView);
    activities::showLandscapeRewardTip(host, step, tip);
  }
}

template <class Base>
void CoinShopCell<Base>::subBtnClick(ZRDayChildBtn& step) {
  // Only status 1 leads to a claim. Any other value, or a step not yet filled by showCoins(),
  // shows the tip instead.
  if (!step.coinModel() || step.coinModel()->gift_status != 1) {
    showStepTip(step);
    return;
  }
  const auto& role = this->userInfo();
  auto owner = platform::heldOnMain(self());
  if (!role || !owner) return;
  // The first three steps, tags 10 to 12, use the sign-in request; tag 13 uses shopLoopgift. The
  // same flag picks the message for the player, so request and wording stay in agreement.
  const bool luxury = step.tag() == kLuxuryStepTag;
  auto success = [owner, luxury](const platform::Json&) {
    platform::mainQueue()->async([owner, luxury] {
      // Despite the method's name, the text passed here reports a success. The presenter may be
      // absent, and the reload below is sent all the same.
      if (auto hud = hudPresenter()) hud->showErrorWithStatus(luxury ? "领取成功" : "签到成功");
      // model_ is read when the reply is handled and not at the tap, because a bind in between may
      // have replaced or cleared it.
      owner->sendEvent(SubviewEventReload, owner->model_ ? owner->model_->menu_id : std::string());
    });
  };
  if (luxury) {
    this->viewModel()->shopLoopgiftWithUserInfo(*role, success,
                                                [](const std::optional<std::string>&) {});
  } else {
    this->viewModel()->shopSigninWithUserInfo(*role, success,
                                              [](const std::optional<std::string>&) {});
  }
}

template <class Base>
void CoinShopCell<Base>::recordBtnClick(platform::Button& tab) {
  // Any sender other than the shop tab counts as the recommended tab, so a third button must not
  // share this handler.
  const bool shop = &tab == shopBtn_.get();
  const CoinShopLayout& look = layout();
  // One row holds the frames and pictures of both tabs. In landscape, choosing the shop shrinks
  // the other tab from 130 by 30 to 105 by 25 and gives the shop the larger size. Tapping the tab
  // already selected applies the same values again.
  const CoinShopTabLook& row = shop ? look.shopTab : look.recommendedTab;
  recordBtn_->setSelected(!shop);
  shopBtn_->setSelected(shop);
  recordBtn_->setFrame(platform::designRect(look.orientation, row.reco));
  shopBtn_->setFrame(platform::designRect(look.orientation, row.shop));
  recordBtn_->setBackgroundImage(platform::Image::named(row.recoPicture),
                                 platform::ControlState::Normal);
  shopBtn_->setBackgroundImage(platform::Image::named(row.shopPicture),
                               platform::ControlState::Normal);
  if (recoTitleBg_ && row.recoTitle)
    recoTitleBg_->setFrame(platform::designRect(look.orientation, *row.recoTitle));
  if (shopTitleBg_ && row.shopTitle)
    shopTitleBg_->setFrame(platform::designRect(look.orientation, *row.shopTitle));
  // Only visibility changes. Both lists were requested at the bind, so switching tabs sends
  // nothing.
  collectionView_->setHidden(shop);
  shopTableView_->setHidden(!shop);
}

template <class Base>
void CoinShopCell<Base>::voucherRuleClick() {
  auto popup = ZRJHVoucherRuleView::create();
  // A fixed text, separate from the record's rule_1 and rule_2, which bindTexts() puts on the page
  // itself; the pop-up therefore works without a record.
  popup->setContentString(kCoinShopRulesText);
  popup->show();
}

template <class Base>
void CoinShopCell<Base>::switchBtnClick(platform::Button& /*sender*/) {
  // Counterpart of the questionnaire page, which sends 0 to come back here. In landscape the body
  // is empty, as no switch is drawn there.
  if constexpr (kPortrait) this->sendDaySelect(1);
}

// ---- Recommended games -----------------------------------------------------

template <class Base>
long CoinShopCell<Base>::numberOfSectionsInCollectionView(platform::CollectionView&) {
  return static_cast<long>(sections_.size());
}

template <class Base>
long CoinShopCell<Base>::numberOfItemsInSection(platform::CollectionView&, long section) {
  // The sign is tested before the cast, since -1 turned into size_t would become a huge index. A
  // section past the end reports no items.
  if (section < 0 || static_cast<size_t>(section) >= sections_.size()) return 0;
  return static_cast<long>(sections_[static_cast<size_t>(section)].games.size());
}

template <class Base>
std::shared_ptr<platform::CollectionReusableView>
CoinShopCell<Base>::viewForSupplementaryElementOfKind(platform::CollectionView& view,
                                                      const std::string& kind,
                                                      const platform::IndexPath& indexPath) {
  if (kind != platform::kCollectionElementKindSectionHeader) return nullptr;
  auto header = view.dequeueReusableSupplementaryView<ZRJHRecommendGameCollectionReusableView>(
      kind, kRecommendHeaderIdentifier, indexPath);
  const auto section = static_cast<size_t>(indexPath.section);
  // The section may lie past the end of the list; the header is then returned without new titles
  // and nothing is read out of range.
  if (header && section < sections_.size()) {
    header->setSectionTitle(sections_[section].head.sectionTitle);
    if (layout().headerSecondTitle) header->setSecondTitle(sections_[section].head.secondTitle);
  }
  return header;
}

template <class Base>
platform::Size CoinShopCell<Base>::sizeForItemAtIndexPath(platform::CollectionView& view,
                                                          platform::CollectionViewFlowLayout&,
                                                          const platform::IndexPath& indexPath) {
  const CoinShopLayout& look = layout();
  const double w = view.bounds().width();
  const auto section = static_cast<size_t>(indexPath.section);
  // A missing section is sized as type 2, the same fallback that cellForItemAtIndexPath() uses, so
  // size and card kind agree.
  const std::int64_t type = section < sections_.size() ? sections_[section].head.sectionType : 2;
  // Types 0 and 1 have their own entry; every other value, negative ones included, shares entry 2,
  // which keeps the index within the three entries.
  const CoinShopItemLook& item = look.items[type == 0 || type == 1 ? static_cast<size_t>(type) : 2];
  const bool hasLead = item.leadWidth > 0;
  // Only a layout entry with a leadWidth has a wide first item. In this document's tables that is
  // landscape type 0, with 200 units.
  if (hasLead && indexPath.row == 0)
    return platform::Size{platform::designScale(look.orientation, item.leadWidth) - 0.1,
                          platform::designScale(look.orientation, item.height)};
  // The row's width less the lead item and the gaps, shared by the columns.
  const double lead = hasLead ? platform::designScale(look.orientation, item.leadWidth) : 0;
  // Counts the spaces between the items of one row. Two columns give 1; with a lead item in front
  // there are 2.
  const double gaps = item.columns - 1 + (hasLead ? 1 : 0);
  // At a scale of 1, the landscape grid is 435 wide. Type 0 gives (435 - 200 - 2 * 10) / 2 - 0.1 =
  // 107.4, and the row adds up to 199.9 + 10 + 107.4 + 10 + 107.4 = 434.7. Without a lead item,
  // two columns get (435 - 10) / 2 - 0.1 = 212.4 each. The 0.1 keeps rounding from making a row
  // too wide, which would push its last item to the next line.
  return platform::Size{
      (w - lead - gaps * platform::designScale(look.orientation, look.gridSpacing)) / item.columns -
          0.1,
      platform::designScale(look.orientation, item.height)};
}

template <class Base>
std::shared_ptr<platform::CollectionViewCell> CoinShopCell<Base>::cellForItemAtIndexPath(
    platform::CollectionView& view, const platform::IndexPath& indexPath) {
  const auto section = static_cast<size_t>(indexPath.section);
  const auto item = static_cast<size_t>(indexPath.row);
  const Section* shown = section < sections_.size() ? &sections_[section] : nullptr;
  const std::int64_t type = shown ? shown->head.sectionType : 2;
  // An index past the list binds an empty card.
  auto gameAt = [shown](size_t index) -> std::shared_ptr<ZRJHVoucherListModel> {
    if (!shown || index >= shown->games.size()) return nullptr;
    return shown->games[index];
  };
  const bool perGame = layout().trailerPerGame;
  // In portrait every game of a type 0 section gets the foreshow card. In landscape only item 0
  // does, and the items after it fall through to the recommend card below.
  if (type == 0 && (perGame || item == 0)) {
    auto card = view.dequeueReusableCell<ZRNewgameForeshowCell>(kForeshowCardIdentifier, indexPath);
    if (!card) return nullptr;
    card->binModel(gameAt(perGame ? item : 0));
    // Set on each dequeue, because a reused card may still carry the block from its former use.
    // The block passes on the game, so no index has to stay valid until the tap.
    card->setAppointmentBlock(platform::bindWeak(
        this, [](CoinShopCell& cell, const std::shared_ptr<ZRJHVoucherListModel>& game) {
          cell.appointmentRequest(game);
        }));
    return card;
  }
  // Types 0 and 1 take the first identifier and the rest the second. drawPanel() registers both,
  // so a new kind of card needs a registration there too.
  const char* identifier = layout().recommendCards[type == 0 || type == 1 ? 0 : 1];
  auto card = view.dequeueReusableCell<ZRVoucherRecommendCell>(identifier, indexPath);
  if (!card) return nullptr;
  // The index is not shifted for the lead card: in a landscape type 0 section, item 1 shows
  // games[1], while games[0] is on the foreshow card.
  card->binModel(gameAt(item));
  card->setGameDownBlock(platform::bindWeak(
      this, [](CoinShopCell& cell, const std::string& gameId) { cell.gameDownRequest(gameId); }));
  return card;
}

template <class Base>
void CoinShopCell<Base>::appointmentRequest(const std::shared_ptr<ZRJHVoucherListModel>& game) {
  const auto& role = this->userInfo();
  auto owner = platform::heldOnMain(self());
  // An empty card passes a null game, for which there is nothing to book.
  if (!role || !owner || !game) return;
  this->viewModel()->recommendAppointmentWithUserInfo(
      *role, *game,
      [owner, game](const platform::Json&) {
        platform::mainQueue()->async([owner, game] {
          // The section holds this same object, so the card reloaded below reads the new state
          // without a fresh list from the server.
          game->isBooking = "1";
          // Reload the one card showing the game.
          for (size_t s = 0; s < owner->sections_.size(); ++s) {
            const auto& games = owner->sections_[s].games;
            for (size_t i = 0; i < games.size(); ++i) {
              // Compares pointers, not ids. If the list was replaced while the request ran,
              // nothing matches and no card is reloaded.
              if (games[i] != game) continue;
              // In landscape a type 0 section shows its booking card at item 0, so that item is
              // reloaded. Elsewhere the item index equals the game's index: games[2] in a type 1
              // section reloads item 2.
              const long item =
                  (!owner->layout().trailerPerGame && owner->sections_[s].head.sectionType == 0)
                      ? 0
                      : static_cast<long>(i);
              owner->collectionView_->reloadItemsAtIndexPaths(
                  {platform::IndexPath{item, static_cast<long>(s)}});
              // showSections() makes a separate object for every game, so there is no second match
              // to look for.
              return;
            }
          }
        });
      },
      [](const std::optional<std::string>&) {});
}

template <class Base>
void CoinShopCell<Base>::gameDownRequest(const std::string& gameId) {
  const auto& role = this->userInfo();
  if (!role) return;
  // Sent without callbacks; nothing on the page waits for the outcome or changes with it.
  this->viewModel()->gameDownWithUserInfo(*role, gameId);
}

// ---- Coin-shop gifts -------------------------------------------------------------

template <class Base>
long CoinShopCell<Base>::numberOfRowsInSection(platform::TableView& table, long) {
  // Answers only for the gift table; any other table gets no rows.
  if (&table != shopTableView_.get()) return 0;
  return static_cast<long>(shopListArray_.size());
}

template <class Base>
std::shared_ptr<platform::TableViewCell> CoinShopCell<Base>::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto row = table.dequeueReusableCell<ZRJHShopGiftCoinCell>(layout().shopRowIdentifier, indexPath);
  if (!row) return nullptr;
  const auto index = static_cast<size_t>(indexPath.row);
  // An index past the list binds an empty row.
  const ZRJHShopGiftModel gift =
      index < shopListArray_.size() ? shopListArray_[index] : ZRJHShopGiftModel{};
  row->binShopData(gift);
  // The block holds its own copy of the gift. If shopListArray_ is replaced while the row is still
  // on screen, a tap exchanges the gift that the row shows and not the one that has taken its
  // index.
  row->setEventHandlerBlock(platform::bindWeak(
      this, [gift](CoinShopCell& cell, long, const platform::Json&) { cell.exchangeGift(gift); }));
  return row;
}

template <class Base>
double CoinShopCell<Base>::heightForRowAtIndexPath(platform::TableView&,
                                                   const platform::IndexPath&) {
  // Fixed for every row, so the content of a gift does not affect the layout of the table.
  return platform::designScale(Base::kDesignOrientation, 94);
}

template <class Base>
void CoinShopCell<Base>::exchangeGift(const ZRJHShopGiftModel& gift) {
  auto popup = ZRJHExchangeGiftView::create();
  popup->binData(gift);
  // The pop-up keeps the block set below, and a strong pointer to itself in there would stop it
  // from ever being released.
  std::weak_ptr<ZRJHExchangeGiftView> weakPopup = popup;
  // Copied, because gift is a reference valid only during this call, while the block runs later,
  // when the player confirms.
  const std::string goodId = gift.ID;
  popup->setExchangeBlock(platform::bindWeak(this, [weakPopup, goodId](CoinShopCell& cell) {
    const auto& role = cell.userInfo();
    auto owner = platform::heldOnMain(cell.self());
    // Without a role or an owner nothing is sent, and the pop-up stays open.
    if (!role || !owner) return;
    // The reply holds the cell and the pop-up until it ran.
    auto shown = platform::heldOnMain(weakPopup.lock());
    cell.viewModel()->shopExchangeWithUserInfo(
        *role, goodId,
        [owner, shown](const platform::Json&) {
          platform::mainQueue()->async([owner, shown] {
            // Closed only once the exchange has succeeded; after a failed request the pop-up stays
            // up. If it was already gone when the request was sent, shown is empty and this step
            // is skipped.
            if (shown) shown->dissmiss();
            if (auto hud = hudPresenter()) hud->showErrorWithStatus("兑换成功");
            // Reloads the page so that the coin total and the gift list are requested again. The
            // fixed menu id is used, so this does not depend on model_.
            owner->sendEvent(SubviewEventReload, std::string(kCoinShopMenuId));
          });
        },
        [](const std::optional<std::string>&) {});
  }));
  // Shown last, when the gift and the exchange block are in place.
  popup->show();
}

// The member bodies are defined in this source file, so other files can link only against the
// bases instantiated here; a further base needs a line of its own.
template class CoinShopCell<ZRRightViewCell>;
template class CoinShopCell<ZRPorContentGiftCell>;

ZRDayWelfareCell::~ZRDayWelfareCell() = default;
ZRPorDayWelfareCell::~ZRPorDayWelfareCell() = default;

// Must run before the registry is asked for either name, since the cells are known to it only from
// here on.
void installCoinShopCells() {
  ZRContentCellRegistry::shared().install<ZRDayWelfareCell>("ZRDayWelfareCell");
  ZRContentCellRegistry::shared().install<ZRPorDayWelfareCell>("ZRPorDayWelfareCell");
}

}  // namespace gamesdk
