#include "gamesdk/activities/privilege/ZRJHPrivilegeCell.h"

#include "gamesdk/activities/common/ActivityTexts.h"
#include "gamesdk/activities/privilege/PrivilegeActions.h"
#include "gamesdk/activities/privilege/PrivilegeGrid.h"
#include "gamesdk/activities/privilege/PrivilegeLogic.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

namespace gamesdk {

namespace {

// Landscape design units.
struct PrivilegeLLayout {
  // After the title's right end and up from its foot.
  double subtitleGap;
  double subtitleRise;
  platform::Size subtitle;
  platform::Rect board;
  // The grid inside the board, inset by `gridInset` on the sides and at the
  // top, by twice that at the foot.
  platform::Size gridInset;
  platform::Size gridItem;
  platform::Rect moneyBanner;
  platform::Rect moneyLabel;
  platform::Rect getButton;
  // At the get button's y.
  double chargeX;
  platform::Size chargeSize;
  platform::Rect buyButton;
  // At the get button's y.
  double countX;
  platform::Size countSize;
  double buttonTitle;
  // The rule when an entry is bound.
  platform::Rect rule;
  // The title's origin when an entry is bound.
  platform::Point entryTitle;
};

constexpr PrivilegeLLayout kPrivilegeLLayout{
    .subtitleGap = 5,
    .subtitleRise = 15,
    .subtitle = {20, 15},
    .board = {15, 140, 474, 227},
    .gridInset = {10, 5},
    .gridItem = {112, 140},
    .moneyBanner = {321, 114, 159, 20},
    .moneyLabel = {0, 0, 149, 20},
    .getButton = {404, 74, 76, 26},
    .chargeX = 318,
    .chargeSize = {75, 26},
    .buyButton = {405, 108, 75, 26},
    .countX = 197,
    .countSize = {200, 26},
    .buttonTitle = 14,
    .rule = {30, 92, 280, 40},
    .entryTitle = {30, 62},
};

constexpr double kPrivilegeLButtonTitle = kPrivilegeLLayout.buttonTitle;

std::shared_ptr<platform::Button> privilegeLButton(const platform::Rect& frame) {
  auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
  button->setFrame(frame);
  button->titleLabel()->setFont(platform::Font::named(
      "YouSheBiaoTiHei",
      platform::designScale(ZRRightViewCell::kDesignOrientation, kPrivilegeLButtonTitle)));
  button->setHidden(true);
  return button;
}

}  // namespace

ZRJHPrivilegeCell::~ZRJHPrivilegeCell() = default;

const std::vector<Items>& ZRJHPrivilegeCell::dataArrM() const {
  static const std::vector<Items> none;
  return grid_ ? grid_->items() : none;
}

void ZRJHPrivilegeCell::drawIt() {
  ZRRightViewCell::drawIt();
  const PrivilegeLLayout& layout = kPrivilegeLLayout;
  const auto& content = contentView();

  subtitleLabel_ = activities::privilegeLabel("Helvetica", 10, platform::Color::rgb255(85, 53, 61),
                                              platform::TextAlignment::Left, kDesignOrientation);
  const platform::Rect title = titleLabel()->frame();
  subtitleLabel_->setFrame(
      {title.maxX() + platform::designScale(kDesignOrientation, layout.subtitleGap),
       title.maxY() - platform::designScale(kDesignOrientation, layout.subtitleRise),
       platform::designScale(kDesignOrientation, layout.subtitle.width),
       platform::designScale(kDesignOrientation, layout.subtitle.height)});
  content->addSubview(subtitleLabel_);

  contentBg_ =
      std::make_shared<platform::ImageView>(platform::designRect(kDesignOrientation, layout.board));
  contentBg_->setImageNamed("ZRDAXSDK.bundle/gifts/bg_gifts_common");
  contentBg_->setUserInteractionEnabled(true);
  content->addSubview(contentBg_);

  grid_ = std::make_shared<activities::PrivilegeGridSource>(false);
  const platform::Rect board = contentBg_->frame();
  collectionView_ = activities::makePrivilegeGrid(
      {platform::designScale(kDesignOrientation, layout.gridInset.width),
       platform::designScale(kDesignOrientation, layout.gridInset.height),
       board.width() - platform::designScale(kDesignOrientation, 2 * layout.gridInset.width),
       board.height() - platform::designScale(kDesignOrientation, 2 * layout.gridInset.height)},
      {platform::designScale(kDesignOrientation, layout.gridItem.width),
       platform::designScale(kDesignOrientation, layout.gridItem.height)},
      grid_);
  contentBg_->addSubview(collectionView_);

  addMoneyBanner(*content, layout.moneyBanner, layout.moneyLabel);

  getBtn_ = privilegeLButton(platform::designRect(kDesignOrientation, layout.getButton));
  getBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                     platform::bindWeak(this, [](ZRJHPrivilegeCell& cell, platform::Control&) {
                       cell.getBtnClick();
                     }));
  getBtn_->setAccessibilityIdentifier("ZRJHPrivilegeCell.getBtn");
  content->addSubview(getBtn_);

  chargeBtn_ = privilegeLButton(
      {platform::designScale(kDesignOrientation, layout.chargeX), getBtn_->frame().y(),
       platform::designScale(kDesignOrientation, layout.chargeSize.width),
       platform::designScale(kDesignOrientation, layout.chargeSize.height)});
  chargeBtn_->setAttributedTitle(
      platform::AttributedString(
          "充 值", activities::privilegeActiveTitle(kPrivilegeLButtonTitle, kDesignOrientation)),
      platform::ControlState::Normal);
  chargeBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                        platform::bindWeak(this, [](ZRJHPrivilegeCell& cell, platform::Control&) {
                          cell.ChargebtnClick();
                        }));
  chargeBtn_->setAccessibilityIdentifier("ZRJHPrivilegeCell.chargeBtn");
  content->addSubview(chargeBtn_);

  buyBtn_ = privilegeLButton(platform::designRect(kDesignOrientation, layout.buyButton));
  buyBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/time_btn_normal"),
                              platform::ControlState::Normal);
  buyBtn_->setTitleColor(platform::Color::white(), platform::ControlState::Normal);
  buyBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                     platform::bindWeak(this, [](ZRJHPrivilegeCell& cell, platform::Control&) {
                       cell.buybtnClick();
                     }));
  buyBtn_->setAccessibilityIdentifier("ZRJHPrivilegeCell.buyBtn");
  content->addSubview(buyBtn_);

  addCountLabel(*content,
                {platform::designScale(kDesignOrientation, layout.countX), getBtn_->frame().y(),
                 platform::designScale(kDesignOrientation, layout.countSize.width),
                 platform::designScale(kDesignOrientation, layout.countSize.height)});
}

void ZRJHPrivilegeCell::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                         long subViewIndex) {
  const ZRJHPropsModel& record = bindRecord(menuId, data, subViewIndex);

  topTipLabel()->setText(record.rule_1);
  ruleLabel()->setText(record.rule_2);
  ruleLabel()->setFrame(platform::designRect(kDesignOrientation, kPrivilegeLLayout.rule));

  const List* entry = activities::privilegeEntryAt(record, currentindex_);
  if (entry == nullptr) {
    // An empty list shows the ended notice; an index outside the list shows
    // the board without an entry.
    const bool ended = activities::privilegeEntries(record).empty();
    titleLabel()->setText(record.title);
    nosetLabel()->setHidden(!ended);
    contentBg_->setHidden(ended);
    subtitleLabel_->setHidden(true);
    hideEntryControls();
    grid_->items().clear();
    collectionView_->reloadData();
    return;
  }

  contentBg_->setHidden(false);
  subtitleLabel_->setHidden(false);
  nosetLabel()->setHidden(true);
  listModel_ = *entry;

  const std::string& title =
      activities::isSponsorPrivilegeMenu(menuId) ? record.title : listModel_->title;
  const platform::Size titleSize = platform::TextMeasurer::size(title, titleLabel()->font());
  titleLabel()->setFrame({platform::designScale(kDesignOrientation, kPrivilegeLLayout.entryTitle.x),
                          platform::designScale(kDesignOrientation, kPrivilegeLLayout.entryTitle.y),
                          titleSize.width, titleSize.height});
  titleLabel()->setText(title);

  const std::string subtitle = activities::privilegeSubtitleText(listModel_->total_money);
  subtitleLabel_->setText(subtitle);
  subtitleLabel_->setAttributedText(activities::privilegeSubtitle(
      listModel_->total_money, platform::designScale(kDesignOrientation, 10)));
  const double subtitleWidth = platform::designScale(
      kDesignOrientation, platform::TextMeasurer::size(subtitle, subtitleLabel_->font()).width);
  subtitleLabel_->setFrame(
      {titleSize.width + platform::designScale(kDesignOrientation, 35),
       titleLabel()->frame().maxY() - platform::designScale(kDesignOrientation, 18), subtitleWidth,
       platform::designScale(kDesignOrientation, 15)});

  moneyLabel_->setAttributedText(activities::privilegeMoneyLine(
      menuId, record.menu_info ? record.menu_info->total_money : std::string(),
      platform::designScale(kDesignOrientation, 12)));

  grid_->items() = listModel_->items;
  collectionView_->reloadData();

  if (activities::isVipPrivilegeMenu(menuId))
    VIPGiftLogic();
  else if (activities::isSponsorPrivilegeMenu(menuId))
    sponsorLogic();
}

void ZRJHPrivilegeCell::hideEntryControls() {
  for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
           getBtn_, chargeBtn_, buyBtn_, moneyBg_, moneyLabel_, countLabel_})
    view->setHidden(true);
}

void ZRJHPrivilegeCell::VIPGiftLogic() {
  const bool rechargeShown = propsmodel_->menu_id == "3" && activities::privilegeRechargeOpen();
  chargeBtn_->setHidden(!rechargeShown);
  countLabel_->setHidden(true);
  buyBtn_->setHidden(true);
  getBtn_->setHidden(false);
  moneyBg_->setHidden(false);
  moneyLabel_->setHidden(false);
  chargeBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/time_btn_normal"),
                                 platform::ControlState::Normal);
  chargeBtn_->setTitleColor(platform::Color::white(), platform::ControlState::Normal);

  const activities::VipClaimLook look = activities::vipClaimLook(*listModel_);
  activities::setPrivilegeButtonState(*getBtn_, look.title, look.enabled, kPrivilegeLButtonTitle,
                                      kDesignOrientation);
  if (look.claimed) chargeBtn_->setHidden(true);
}

void ZRJHPrivilegeCell::sponsorLogic() {
  for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
           subtitleLabel_, buyBtn_, getBtn_, countLabel_, moneyBg_, moneyLabel_, chargeBtn_})
    view->setHidden(true);

  startSponsorCountdowns([](PrivilegeCell& cell, const List& package, double remaining) {
    static_cast<ZRJHPrivilegeCell&>(cell).sponsorTick(package, remaining);
  });
  auto& countdown = ZRJHCountdown::shareInstance();

  const activities::SponsorLook look = activities::sponsorLook(*listModel_);
  if (look.cancelsCountdown) {
    countdown.cancelTimer(timeKey_);
    countLabel_->setHidden(true);
  }
  if (look.showGet) {
    getBtn_->setHidden(false);
    activities::setPrivilegeButtonState(*getBtn_, look.getTitle, look.getEnabled,
                                        kPrivilegeLButtonTitle, kDesignOrientation);
  }
  if (look.showBuy) {
    buyBtn_->setHidden(false);
    activities::setPrivilegeBuyTitle(*buyBtn_, listModel_->total_money, kPrivilegeLButtonTitle,
                                     kDesignOrientation);
    countLabel_->setHidden(listModel_->refresh_time <= 0);
  }
}

void ZRJHPrivilegeCell::sponsorTick(const List& package, double remaining) {
  const std::string text = activities::countdownText(remaining);
  if (!listModel_) return;
  if (listModel_->is_buy == 1 && listModel_->is_open == 1) {
    countLabel_->setHidden(true);
    return;
  }
  if (activities::wholeCountdownSeconds(remaining) > 0 && package.ID == listModel_->ID) {
    countLabel_->setHidden(false);
    countLabel_->setText(text);
  }
}

const List* ZRJHPrivilegeCell::entryAtCurrentIndex() const {
  return propsmodel_ ? activities::privilegeEntryAt(*propsmodel_, currentindex_) : nullptr;
}

void ZRJHPrivilegeCell::getBtnClick() {
  const List* entry = entryAtCurrentIndex();
  if (entry == nullptr) return;
  listModel_ = *entry;
  activities::claimPrivilegeEntry(*this, *propsmodel_, *entry);
}

void ZRJHPrivilegeCell::buybtnClick() {
  const List* entry = entryAtCurrentIndex();
  if (entry == nullptr) return;
  listModel_ = *entry;
  activities::orderPrivilegePackage(*this, *propsmodel_, *entry);
}

void ZRJHPrivilegeCell::ChargebtnClick() {
  if (entryAtCurrentIndex() == nullptr) return;
  activities::askForRecharge(*this);
}

}  // namespace gamesdk
