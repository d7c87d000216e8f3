#include "gamesdk/activities/privilege/ZRPorPrivilegeRightCell.h"

#include "gamesdk/activities/privilege/PrivilegeActions.h"
#include "gamesdk/activities/privilege/PrivilegeGrid.h"
#include "gamesdk/activities/privilege/PrivilegeLogic.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace gamesdk {

namespace {

using activities::PrivilegeScale;

double privilegeRightP(double designUnits) {
  return platform::scaleForPortrait(designUnits);
}

platform::Rect privilegeRightRect(double x, double y, double w, double h) {
  return {privilegeRightP(x), privilegeRightP(y), privilegeRightP(w), privilegeRightP(h)};
}

constexpr PrivilegeScale kPrivilegeRightScale = platform::scaleForPortrait;
constexpr double kPrivilegeRightTitle = 14;
constexpr double kPrivilegeRightBuyTitle = 13;
// The claim button's x: beside the recharge button, or alone.
constexpr double kPrivilegeRightClaimBeside = 140;
constexpr double kPrivilegeRightClaimAlone = 95;

std::shared_ptr<platform::Button> privilegeRightButton(const platform::Rect& frame) {
  auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
  button->setFrame(frame);
  button->titleLabel()->setFont(
      platform::Font::named("YouSheBiaoTiHei", privilegeRightP(kPrivilegeRightTitle)));
  button->setHidden(true);
  return button;
}

}  // namespace

ZRPorPrivilegeRightCell::~ZRPorPrivilegeRightCell() = default;

const std::vector<Items>& ZRPorPrivilegeRightCell::dataArrM() const {
  static const std::vector<Items> none;
  return grid_ ? grid_->items() : none;
}

void ZRPorPrivilegeRightCell::drawIt() {
  const auto& content = contentView();
  grid_ = std::make_shared<activities::PrivilegeGridSource>(true);
  collectionView_ = activities::makePrivilegeGrid(
      privilegeRightRect(0, 5, 262, 330), {privilegeRightP(130), privilegeRightP(154)}, grid_);
  content->addSubview(collectionView_);

  getBtn_ = privilegeRightButton(privilegeRightRect(140, 342, 76, 26));
  getBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                     platform::bindWeak(this, [](ZRPorPrivilegeRightCell& cell,
                                                 platform::Control&) { cell.getBtnClick(); }));
  getBtn_->setAccessibilityIdentifier("ZRPorPrivilegeRightCell.getBtn");
  content->addSubview(getBtn_);

  chargeBtn_ = privilegeRightButton(privilegeRightRect(45, 342, 76, 26));
  chargeBtn_->setAttributedTitle(
      platform::AttributedString(
          "充 值", activities::privilegeActiveTitle(kPrivilegeRightTitle, kPrivilegeRightScale)),
      platform::ControlState::Normal);
  chargeBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(
          this, [](ZRPorPrivilegeRightCell& cell, platform::Control&) { cell.ChargebtnClick(); }));
  chargeBtn_->setAccessibilityIdentifier("ZRPorPrivilegeRightCell.chargeBtn");
  content->addSubview(chargeBtn_);

  buyBtn_ = privilegeRightButton(privilegeRightRect(95, 342, 76, 26));
  buyBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/time_btn_normal"),
                              platform::ControlState::Normal);
  buyBtn_->setTitleColor(platform::Color::white(), platform::ControlState::Normal);
  buyBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                     platform::bindWeak(this, [](ZRPorPrivilegeRightCell& cell,
                                                 platform::Control&) { cell.buybtnClick(); }));
  buyBtn_->setAccessibilityIdentifier("ZRPorPrivilegeRightCell.buyBtn");
  content->addSubview(buyBtn_);
}

void ZRPorPrivilegeRightCell::bindViewWithPropsModel(const ZRJHPropsModel& record, long index) {
  currentindex_ = index;
  propsmodel_ = record;
  listModel_.reset();
  const List* entry = activities::privilegeEntryAt(record, index);
  if (entry != nullptr) listModel_ = *entry;
  grid_->items() = entry != nullptr ? entry->items : std::vector<Items>{};
  collectionView_->reloadData();

  if (entry == nullptr) {
    getBtn_->setHidden(true);
    chargeBtn_->setHidden(true);
    buyBtn_->setHidden(true);
    return;
  }
  if (activities::isVipPrivilegeMenu(record.menu_id))
    VIPGiftLogic();
  else if (activities::isSponsorPrivilegeMenu(record.menu_id))
    sponsorLogic();
}

void ZRPorPrivilegeRightCell::VIPGiftLogic() {
  const bool rechargeShown = propsmodel_->menu_id == "3" && activities::privilegeRechargeOpen();
  double claimX = kPrivilegeRightClaimAlone;
  chargeBtn_->setHidden(!rechargeShown);
  if (rechargeShown) {
    chargeBtn_->setFrame(privilegeRightRect(45, 342, 76, 26));
    claimX = kPrivilegeRightClaimBeside;
  }
  getBtn_->setHidden(false);
  buyBtn_->setHidden(true);
  chargeBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/time_btn_normal"),
                                 platform::ControlState::Normal);
  chargeBtn_->setTitleColor(platform::Color::white(), platform::ControlState::Normal);

  const activities::VipClaimLook look = activities::vipClaimLook(*listModel_);
  activities::setPrivilegeButtonState(*getBtn_, look.title, look.enabled, kPrivilegeRightTitle,
                                      kPrivilegeRightScale);
  if (look.claimed) {
    chargeBtn_->setHidden(true);
    claimX = kPrivilegeRightClaimAlone;
  }
  getBtn_->setFrame(privilegeRightRect(claimX, 342, 76, 26));
}

void ZRPorPrivilegeRightCell::sponsorLogic() {
  buyBtn_->setHidden(true);
  getBtn_->setHidden(true);
  chargeBtn_->setHidden(true);
  const activities::SponsorLook look = activities::sponsorLook(*listModel_);
  if (look.showBuy) {
    buyBtn_->setFrame(privilegeRightRect(95, 342, 76, 26));
    buyBtn_->setHidden(false);
    activities::setPrivilegeBuyTitle(*buyBtn_, listModel_->total_money, kPrivilegeRightBuyTitle,
                                     kPrivilegeRightScale);
    return;
  }
  getBtn_->setFrame(privilegeRightRect(95, 342, 76, 26));
  getBtn_->setHidden(false);
  activities::setPrivilegeButtonState(*getBtn_, look.getTitle, look.getEnabled,
                                      kPrivilegeRightTitle, kPrivilegeRightScale);
}

const List* ZRPorPrivilegeRightCell::entryAtCurrentIndex() const {
  return propsmodel_ ? activities::privilegeEntryAt(*propsmodel_, currentindex_) : nullptr;
}

void ZRPorPrivilegeRightCell::getBtnClick() {
  const List* entry = entryAtCurrentIndex();
  if (entry == nullptr) return;
  listModel_ = *entry;
  activities::claimPrivilegeEntry(*this, *propsmodel_, *entry);
}

void ZRPorPrivilegeRightCell::buybtnClick() {
  const List* entry = entryAtCurrentIndex();
  if (entry == nullptr) return;
  listModel_ = *entry;
  activities::orderPrivilegePackage(*this, *propsmodel_, *entry);
}

void ZRPorPrivilegeRightCell::ChargebtnClick() {
  if (entryAtCurrentIndex() == nullptr) return;
  activities::askForRecharge(*this);
}

}  // namespace gamesdk
