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

constexpr double kPrivilegeRightTitle = 14;
constexpr double kPrivilegeRightBuyTitle = 13;

// Portrait design units.
struct PrivilegeRightLayout {
  platform::Rect grid;
  platform::Size gridItem;
  // The buttons' row: the recharge button, the claim button beside it or
  // alone, the price button.
  platform::Rect charge;
  platform::Rect claimBeside;
  platform::Rect claimAlone;
  platform::Rect buy;
};

constexpr PrivilegeRightLayout kPrivilegeRightLayout{
    .grid = {0, 5, 262, 330},
    .gridItem = {130, 154},
    .charge = {45, 342, 76, 26},
    .claimBeside = {140, 342, 76, 26},
    .claimAlone = {95, 342, 76, 26},
    .buy = {95, 342, 76, 26},
};

std::shared_ptr<platform::Button> privilegeRightButton(const platform::Rect& frame) {
  auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
  button->setFrame(frame);
  button->titleLabel()->setFont(platform::Font::named(
      "YouSheBiaoTiHei",
      platform::designScale(ZRPorRightContentCell::kDesignOrientation, kPrivilegeRightTitle)));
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
      platform::designRect(kDesignOrientation, kPrivilegeRightLayout.grid),
      {platform::designScale(kDesignOrientation, kPrivilegeRightLayout.gridItem.width),
       platform::designScale(kDesignOrientation, kPrivilegeRightLayout.gridItem.height)},
      grid_);
  content->addSubview(collectionView_);

  getBtn_ = privilegeRightButton(
      platform::designRect(kDesignOrientation, kPrivilegeRightLayout.claimBeside));
  getBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                     platform::bindWeak(this, [](ZRPorPrivilegeRightCell& cell,
                                                 platform::Control&) { cell.getBtnClick(); }));
  getBtn_->setAccessibilityIdentifier("ZRPorPrivilegeRightCell.getBtn");
  content->addSubview(getBtn_);

  chargeBtn_ =
      privilegeRightButton(platform::designRect(kDesignOrientation, kPrivilegeRightLayout.charge));
  chargeBtn_->setAttributedTitle(
      platform::AttributedString(
          "充 值", activities::privilegeActiveTitle(kPrivilegeRightTitle, kDesignOrientation)),
      platform::ControlState::Normal);
  chargeBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(
          this, [](ZRPorPrivilegeRightCell& cell, platform::Control&) { cell.ChargebtnClick(); }));
  chargeBtn_->setAccessibilityIdentifier("ZRPorPrivilegeRightCell.chargeBtn");
  content->addSubview(chargeBtn_);

  buyBtn_ =
      privilegeRightButton(platform::designRect(kDesignOrientation, kPrivilegeRightLayout.buy));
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
  platform::Rect claim = kPrivilegeRightLayout.claimAlone;
  chargeBtn_->setHidden(!rechargeShown);
  if (rechargeShown) {
    chargeBtn_->setFrame(platform::designRect(kDesignOrientation, kPrivilegeRightLayout.charge));
    claim = kPrivilegeRightLayout.claimBeside;
  }
  getBtn_->setHidden(false);
  buyBtn_->setHidden(true);
  chargeBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/time_btn_normal"),
                                 platform::ControlState::Normal);
  chargeBtn_->setTitleColor(platform::Color::white(), platform::ControlState::Normal);

  const activities::VipClaimLook look = activities::vipClaimLook(*listModel_);
  activities::setPrivilegeButtonState(*getBtn_, look.title, look.enabled, kPrivilegeRightTitle,
                                      kDesignOrientation);
  if (look.claimed) {
    chargeBtn_->setHidden(true);
    claim = kPrivilegeRightLayout.claimAlone;
  }
  getBtn_->setFrame(platform::designRect(kDesignOrientation, claim));
}

void ZRPorPrivilegeRightCell::sponsorLogic() {
  buyBtn_->setHidden(true);
  getBtn_->setHidden(true);
  chargeBtn_->setHidden(true);
  const activities::SponsorLook look = activities::sponsorLook(*listModel_);
  if (look.showBuy) {
    buyBtn_->setFrame(platform::designRect(kDesignOrientation, kPrivilegeRightLayout.buy));
    buyBtn_->setHidden(false);
    activities::setPrivilegeBuyTitle(*buyBtn_, listModel_->total_money, kPrivilegeRightBuyTitle,
                                     kDesignOrientation);
    return;
  }
  getBtn_->setFrame(platform::designRect(kDesignOrientation, kPrivilegeRightLayout.claimAlone));
  getBtn_->setHidden(false);
  activities::setPrivilegeButtonState(*getBtn_, look.getTitle, look.getEnabled,
                                      kPrivilegeRightTitle, kDesignOrientation);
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
