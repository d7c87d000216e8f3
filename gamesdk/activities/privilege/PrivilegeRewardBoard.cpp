/*
 * Adds the reward grid and the claim, recharge and price buttons to a privilege cell, with sizes
 * and places from one layout table per orientation. The owner calls addGrid and addButtons once,
 * then for each shown entry showItems and one of the two show methods, which decide visibility,
 * title and frame. Those read propsmodel_ and listModel_ of the base, so the record must be bound
 * and the entry stored before. Taps look the entry up again by the current index and pass it to
 * the shared actions.
 */
#include "gamesdk/activities/privilege/PrivilegeRewardBoard.h"

#include <initializer_list>

#include "gamesdk/activities/privilege/PrivilegeActions.h"
#include "gamesdk/activities/privilege/PrivilegeCell.h"
#include "gamesdk/activities/privilege/PrivilegeGrid.h"
#include "gamesdk/activities/privilege/PrivilegeLogic.h"
#include "gamesdk/activities/privilege/PrivilegeRightColumn.h"
#include "gamesdk/windows/content/ZRRightViewCell.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace gamesdk {

namespace {

// Design units of the board's canvas.
struct PrivilegeBoardLayout {
  platform::Size gridItem;
  // ZRPrivilegeChildCell::binType of the grid's items.
  long gridItemType;
  platform::Rect charge;
  // The claim button beside the recharge button, and alone.
  platform::Rect claimBeside;
  // In portrait the claim button moves here when the recharge button is hidden: from x 140 to x
  // 95, near the middle of the pair, which spans 45 to 216. In landscape both claim frames are
  // equal, so it stays put.
  platform::Rect claimAlone;
  platform::Rect buy;
  double buttonTitle;
  double buyTitle;
  // A package neither open nor bought shows its disabled free claim beside
  // the price button.
  bool claimBesidePrice;
};

// The price button lies below the claim button, which ends at y 100 while the price starts at 108,
// so both can show at once.
constexpr PrivilegeBoardLayout kLandscapeBoard{
    .gridItem = {112, 140},
    .gridItemType = 0,
    .charge = {318, 74, 75, 26},
    .claimBeside = {404, 74, 76, 26},
    .claimAlone = {404, 74, 76, 26},
    .buy = {405, 108, 75, 26},
    .buttonTitle = 14,
    .buyTitle = 14,
    .claimBesidePrice = true,
};

// The price button has the same frame as the lone claim button. That is why claimBesidePrice must
// stay false here: both shown together would cover each other.
constexpr PrivilegeBoardLayout kPortraitBoard{
    .gridItem = {130, 154},
    .gridItemType = 1,
    .charge = {45, 342, 76, 26},
    .claimBeside = {140, 342, 76, 26},
    .claimAlone = {95, 342, 76, 26},
    .buy = {95, 342, 76, 26},
    .buttonTitle = 14,
    .buyTitle = 13,
    .claimBesidePrice = false,
};

// Any orientation other than Portrait gets the landscape table.
constexpr const PrivilegeBoardLayout& boardLayout(platform::DesignOrientation orientation) {
  return orientation == platform::DesignOrientation::Portrait ? kPortraitBoard : kLandscapeBoard;
}

std::shared_ptr<platform::Button> boardButton(platform::DesignOrientation orientation,
                                              const platform::Rect& frame) {
  auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
  button->setFrame(platform::designRect(orientation, frame));
  button->titleLabel()->setFont(platform::Font::named(
      "YouSheBiaoTiHei", platform::designScale(orientation, boardLayout(orientation).buttonTitle)));
  // Starts hidden, so no button shows before one of the show methods has chosen it.
  button->setHidden(true);
  return button;
}

}  // namespace

template <class Base>
PrivilegeRewardBoard<Base>::~PrivilegeRewardBoard() = default;

template <class Base>
const std::vector<Items>& PrivilegeRewardBoard<Base>::dataArrM() const {
  static const std::vector<Items> none;
  // Before addGrid there is no source, so callers get a shared empty list instead of a null
  // dereference.
  return grid_ ? grid_->items() : none;
}

template <class Base>
void PrivilegeRewardBoard<Base>::addGrid(platform::View& parent, const platform::Rect& frame) {
  constexpr platform::DesignOrientation orientation = Base::kDesignOrientation;
  const PrivilegeBoardLayout& layout = boardLayout(orientation);
  const platform::Size item = layout.gridItem;
  // The board keeps the source in grid_ because showItems edits its items later; the collection
  // view only reads them.
  grid_ = std::make_shared<activities::PrivilegeGridSource>(layout.gridItemType);
  collectionView_ = activities::makePrivilegeGrid(frame,
                                                  {platform::designScale(orientation, item.width),
                                                   platform::designScale(orientation, item.height)},
                                                  grid_);
  parent.addSubview(collectionView_);
}

template <class Base>
void PrivilegeRewardBoard<Base>::addButtons(const std::string& owner) {
  constexpr platform::DesignOrientation orientation = Base::kDesignOrientation;
  const PrivilegeBoardLayout& layout = boardLayout(orientation);
  const auto& content = this->contentView();

  // getBtn_ belongs to the base cell, so code there reaches the same button. This frame is
  // provisional: both show methods set it anew.
  this->getBtn_ = boardButton(orientation, layout.claimBeside);
  // The handler holds the board weakly; a strong hold would form a cycle, as the board owns the
  // button and the button owns the handler.
  this->getBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(
          this, [](PrivilegeRewardBoard& board, platform::Control&) { board.getBtnClick(); }));
  this->getBtn_->setAccessibilityIdentifier(owner + ".getBtn");
  content->addSubview(this->getBtn_);

  chargeBtn_ = boardButton(orientation, layout.charge);
  chargeBtn_->setAttributedTitle(
      platform::AttributedString("充 值",
                                 activities::privilegeActiveTitle(layout.buttonTitle, orientation)),
      platform::ControlState::Normal);
  chargeBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(
          this, [](PrivilegeRewardBoard& board, platform::Control&) { board.ChargebtnClick(); }));
  chargeBtn_->setAccessibilityIdentifier(owner + ".chargeBtn");
  content->addSubview(chargeBtn_);

  buyBtn_ = boardButton(orientation, layout.buy);
  // Set once here because setPrivilegeBuyTitle changes only the touches and the title.
  buyBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/time_btn_normal"),
                              platform::ControlState::Normal);
  buyBtn_->setTitleColor(platform::Color::white(), platform::ControlState::Normal);
  buyBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                     platform::bindWeak(this, [](PrivilegeRewardBoard& board, platform::Control&) {
                       board.buybtnClick();
                     }));
  buyBtn_->setAccessibilityIdentifier(owner + ".buyBtn");
  content->addSubview(buyBtn_);
}

// Needs addGrid to have run. A null entry empties the grid, so the rewards of the entry shown
// before do not linger.
template <class Base>
void PrivilegeRewardBoard<Base>::showItems(const List* entry) {
  grid_->items() = entry != nullptr ? entry->items : std::vector<Items>{};
  // The grid asks its source for counts and cells again, so the items must be replaced before this
  // call.
  collectionView_->reloadData();
}

template <class Base>
void PrivilegeRewardBoard<Base>::hideButtons() {
  for (const auto& button : {this->getBtn_, chargeBtn_, buyBtn_}) button->setHidden(true);
}

// Needs a stored entry: listModel_ is dereferenced unchecked, and bindRecord clears it, so it has
// to be set again after each binding.
template <class Base>
void PrivilegeRewardBoard<Base>::showVipButtons() {
  constexpr platform::DesignOrientation orientation = Base::kDesignOrientation;
  const PrivilegeBoardLayout& layout = boardLayout(orientation);
  const bool rechargeOpen =
      this->propsmodel_->menu_id == "3" && activities::privilegeRechargeOpen();
  const activities::VipClaimLook look = activities::vipClaimLook(*this->listModel_);
  // A claimed tier has no more use for a recharge. On menu \"3\" with the switch on, an unclaimed
  // tier shows both buttons; once claimed, the recharge button goes and the claim button takes the
  // lone frame.
  const bool chargeShown = rechargeOpen && !look.claimed;

  chargeBtn_->setHidden(!chargeShown);
  chargeBtn_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/time_btn_normal"),
                                 platform::ControlState::Normal);
  chargeBtn_->setTitleColor(platform::Color::white(), platform::ControlState::Normal);
  buyBtn_->setHidden(true);

  platform::Button& claim = *this->getBtn_;
  claim.setHidden(false);
  activities::setPrivilegeButtonState(claim, look.title, look.enabled, layout.buttonTitle,
                                      orientation);
  claim.setFrame(
      platform::designRect(orientation, chargeShown ? layout.claimBeside : layout.claimAlone));
}

template <class Base>
void PrivilegeRewardBoard<Base>::showSponsorButtons(const activities::SponsorLook& look) {
  constexpr platform::DesignOrientation orientation = Base::kDesignOrientation;
  const PrivilegeBoardLayout& layout = boardLayout(orientation);
  // Clears what the previous package left. The recharge button is not shown again below, so it
  // stays hidden for sponsor packages.
  hideButtons();
  // A package neither open nor bought asks for both buttons. Landscape shows the two; portrait
  // drops the disabled claim and leaves the price button alone. In the other cases showBuy is
  // false and the claim button shows in both.
  if (look.showGet && (!look.showBuy || layout.claimBesidePrice)) {
    platform::Button& claim = *this->getBtn_;
    claim.setFrame(platform::designRect(orientation, layout.claimAlone));
    claim.setHidden(false);
    activities::setPrivilegeButtonState(claim, look.getTitle, look.getEnabled, layout.buttonTitle,
                                        orientation);
  }
  if (look.showBuy) {
    buyBtn_->setFrame(platform::designRect(orientation, layout.buy));
    buyBtn_->setHidden(false);
    // The price comes from listModel_, not from the look, so the look must have been made from
    // that same entry.
    activities::setPrivilegeBuyTitle(*buyBtn_, this->listModel_->total_money, layout.buyTitle,
                                     orientation);
  }
}

template <class Base>
const List* PrivilegeRewardBoard<Base>::entryAtCurrentIndex() const {
  // Null before the first binding as well as for an index outside the list, so the tap handlers
  // need just one test.
  return this->propsmodel_ ? activities::privilegeEntryAt(*this->propsmodel_, this->currentindex_)
                           : nullptr;
}

template <class Base>
void PrivilegeRewardBoard<Base>::getBtnClick() {
  const List* entry = entryAtCurrentIndex();
  if (entry == nullptr) return;
  // Brings the stored entry in line with the record before the claim. entry points into the
  // record, not into listModel_, so this assignment leaves it valid.
  this->listModel_ = *entry;
  activities::claimPrivilegeEntry(*this, *this->propsmodel_, *entry);
}

template <class Base>
void PrivilegeRewardBoard<Base>::buybtnClick() {
  const List* entry = entryAtCurrentIndex();
  if (entry == nullptr) return;
  this->listModel_ = *entry;
  activities::orderPrivilegePackage(*this, *this->propsmodel_, *entry);
}

template <class Base>
void PrivilegeRewardBoard<Base>::ChargebtnClick() {
  // The entry serves only as a check that something is shown; the recharge request does not carry
  // it.
  if (entryAtCurrentIndex() == nullptr) return;
  activities::askForRecharge(*this);
}

// Each base listed here must offer the members reached through this->, such as getBtn_,
// propsmodel_, listModel_ and currentindex_, as well as kDesignOrientation. A further base needs
// its own line, since the method bodies are in this source file.
template class PrivilegeRewardBoard<PrivilegeCell<ZRRightViewCell>>;
template class PrivilegeRewardBoard<PrivilegeRightColumn>;

}  // namespace gamesdk
