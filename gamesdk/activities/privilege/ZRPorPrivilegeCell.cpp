/*
 * Runs the portrait privilege page as a frame around two child tables: the entry menu on the left
 * and the reward column on the right. A binding stores the record, sets the texts around the
 * board, passes the record to both children and then shows the VIP or sponsor controls. A tap in
 * the menu returns through selectEntry, which moves the current index, rebinds the right column
 * and reports the row, while events from the right column are passed on as the cell's own. Both
 * children are created on first use and refer back to the cell weakly.
 */
#include "gamesdk/activities/privilege/ZRPorPrivilegeCell.h"

#include "gamesdk/activities/common/ActivityTexts.h"
#include "gamesdk/activities/privilege/PrivilegeActions.h"
#include "gamesdk/activities/privilege/PrivilegeLogic.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/service/helpers/ZRJHDataFormat.h"
#include "gamesdk/windows/content/ZRPorPrivilegeMenuController.h"
#include "gamesdk/windows/content/ZRPorPrivilegeRightVc.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/values/TextNumbers.h"

namespace gamesdk {

namespace {

// Used both when the claim button is drawn and when its state is set, so the title keeps one size.
constexpr double kPrivilegePClaimTitle = 13;

// Portrait design units.
struct PorPrivilegeLayout {
  platform::Rect board;
  // In the board: the left strip (its mask a little shorter, rounded on the
  // left), its list, and the right column.
  platform::Rect leftStrip;
  // The strip starts 3 down and is 378 high, so it would reach 381 in a board 378 high. The mask
  // stops at 372, which puts the visible end at 375, 3 above the board's foot.
  platform::Rect leftMask;
  double leftMaskRadius;
  platform::Rect leftList;
  // Starts 4 after the strip's right end (3 + 43 = 46) and ends at 50 + 270 = 320, the board's
  // full width.
  platform::Rect rightColumn;
  platform::Rect moneyBanner;
  platform::Rect moneyLabel;
  // Below the title by `subtitleGap`, from its right end.
  double subtitleGap;
  platform::Size subtitle;
  // Overlaps the money banner (y 35 to 50 against 36 to 52), which works because the two are not
  // shown together: the VIP path hides the countdown and the sponsor path hides the banner. The
  // claim button starts right at its foot, and both end at x 350.
  platform::Rect count;
  platform::Rect getButton;
  // The bottom tip on the sponsor menu and on the others.
  platform::Rect sponsorBottomTip;
  platform::Rect bottomTip;
};

constexpr PorPrivilegeLayout kPorPrivilegeLayout{
    .board = {25, 95, 320, 378},
    .leftStrip = {3, 3, 43, 378},
    .leftMask = {0, 0, 43, 372},
    .leftMaskRadius = 22,
    .leftList = {0, 0, 43, 378},
    .rightColumn = {50, 0, 270, 378},
    .moneyBanner = {180, 36, 159, 16},
    .moneyLabel = {0, 0, 157, 16},
    .subtitleGap = 2,
    .subtitle = {20, 15},
    .count = {190, 35, 160, 15},
    .getButton = {280, 50, 70, 22},
    .sponsorBottomTip = {22, 482, 320, 22},
    .bottomTip = {22, 484, 320, 22},
};

platform::AttributedString privilegeBottomTip(const std::string& text) {
  platform::TextAttributes tip;
  tip.font = platform::Font::named(
      "Helvetica", platform::designScale(ZRPorContentGiftCell::kDesignOrientation, 10));
  tip.foregroundColor = platform::Color::rgb255(114, 68, 11);
  // With no blur and an offset of 1 the shadow is a hard light edge on the dark text. The offset
  // is not scaled, unlike the font.
  platform::TextShadow shadow;
  shadow.blurRadius = 0;
  shadow.color = platform::Color::rgb255(244, 241, 233);
  shadow.offset = platform::Size{0, 1};
  tip.shadow = shadow;
  return platform::AttributedString(text, tip);
}

}  // namespace

ZRPorPrivilegeCell::~ZRPorPrivilegeCell() = default;

// The cell owns the controller and the controller keeps the block, so the block is bound weakly; a
// strong reference back would keep both alive.
const std::shared_ptr<ZRPorPrivilegeMenuController>& ZRPorPrivilegeCell::propsMenuVC() {
  if (!propsMenuVC_) {
    propsMenuVC_ = std::make_shared<ZRPorPrivilegeMenuController>();
    propsMenuVC_->setSelectBlock(platform::bindWeak(
        this, [](ZRPorPrivilegeCell& cell, long row) { cell.selectEntry(row); }));
  }
  return propsMenuVC_;
}

// Built on first use and bound weakly for the same reason as the menu. Type and data are forwarded
// unchanged.
const std::shared_ptr<ZRPorPrivilegeRightVc>& ZRPorPrivilegeCell::rightDataVC() {
  if (!rightDataVC_) {
    rightDataVC_ = std::make_shared<ZRPorPrivilegeRightVc>();
    rightDataVC_->setEventHandlerBlock(
        platform::bindWeak(this, [](ZRPorPrivilegeCell& cell, long type,
                                    const SubviewEventData& data) { cell.sendEvent(type, data); }));
  }
  return rightDataVC_;
}

void ZRPorPrivilegeCell::drawIt() {
  ZRPorContentGiftCell::drawIt();
  const PorPrivilegeLayout& layout = kPorPrivilegeLayout;
  const auto& content = contentView();

  contentBg_ =
      std::make_shared<platform::ImageView>(platform::designRect(kDesignOrientation, layout.board));
  contentBg_->setImageNamed("ZRDAXSDK.bundle/portrait/bg_privilegift");
  contentBg_->setUserInteractionEnabled(true);
  content->addSubview(contentBg_);

  leftStrip_ =
      std::make_shared<platform::View>(platform::designRect(kDesignOrientation, layout.leftStrip));
  // The mask sits on the strip, not on the table, so the list inside is cut to the rounded left
  // corners while it scrolls.
  leftStrip_->setMaskPath(platform::RoundedRect{
      platform::designRect(kDesignOrientation, layout.leftMask),
      platform::RectCorner::TopLeft | platform::RectCorner::BottomLeft,
      platform::Size{platform::designScale(kDesignOrientation, layout.leftMaskRadius),
                     platform::designScale(kDesignOrientation, layout.leftMaskRadius)}});
  contentBg_->addSubview(leftStrip_);
  auto leftTable = propsMenuVC()->tableView();
  leftTable->setFrame(platform::designRect(kDesignOrientation, layout.leftList));
  leftStrip_->addSubview(leftTable);

  auto rightTable = rightDataVC()->tableView();
  rightTable->setFrame(platform::designRect(kDesignOrientation, layout.rightColumn));
  contentBg_->addSubview(rightTable);

  addMoneyBanner(*content, layout.moneyBanner, layout.moneyLabel);

  subtitleLabel_ = activities::privilegeLabel("Helvetica", 10, platform::Color::rgb255(85, 53, 61),
                                              platform::TextAlignment::Right, kDesignOrientation);
  // Holds only until the first VIP binding or selection, when setsubtitleLabelText places the
  // label under the money banner instead.
  const platform::Rect title = titleLabel()->frame();
  subtitleLabel_->setFrame(
      {title.maxX(), title.maxY() + platform::designScale(kDesignOrientation, layout.subtitleGap),
       platform::designScale(kDesignOrientation, layout.subtitle.width),
       platform::designScale(kDesignOrientation, layout.subtitle.height)});
  content->addSubview(subtitleLabel_);

  addCountLabel(*content, platform::designRect(kDesignOrientation, layout.count));

  getBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  getBtn_->setFrame(platform::designRect(kDesignOrientation, layout.getButton));
  getBtn_->titleLabel()->setFont(platform::Font::named(
      "YouSheBiaoTiHei", platform::designScale(kDesignOrientation, kPrivilegePClaimTitle)));
  getBtn_->setHidden(true);
  getBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                     platform::bindWeak(this, [](ZRPorPrivilegeCell& cell, platform::Control&) {
                       cell.getBtnClick();
                     }));
  content->addSubview(getBtn_);
}

// The texts outside the board are set before the list is checked, so they are current even when
// there is nothing to show. bindRecord has to come first, as currentindex_ is read further down.
void ZRPorPrivilegeCell::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                          long subViewIndex) {
  const ZRJHPropsModel& record = bindRecord(menuId, data, subViewIndex);

  ruleLabel()->setAttributedText(ZRJHDataFormat::attContentText(record.rule_2));
  titleLabel()->setText(record.title);
  bottomTipLabel()->setAttributedText(privilegeBottomTip(record.rule_1));
  bottomTipLabel()->setFrame(
      activities::isSponsorPrivilegeMenu(menuId)
          ? platform::designRect(kDesignOrientation, kPorPrivilegeLayout.sponsorBottomTip)
          : platform::designRect(kDesignOrientation, kPorPrivilegeLayout.bottomTip));

  // Returns before the two children are rebound; they keep their former contents behind the hidden
  // board.
  if (activities::privilegeEntries(record).empty()) {
    nosetLabel()->setHidden(false);
    contentBg_->setHidden(true);
    hideEntryControls();
    return;
  }
  contentBg_->setHidden(false);
  nosetLabel()->setHidden(true);
  const List* entry = activities::privilegeEntryAt(record, currentindex_);
  if (entry != nullptr) listModel_ = *entry;

  // The children take the menu as a number: "4" becomes 4.
  const long type = static_cast<long>(platform::integerValue(menuId));
  propsMenuVC()->setDataType(type);
  propsMenuVC()->setPropsModel(record, subViewIndex);
  rightDataVC()->setUserInfo(userInfo());
  rightDataVC()->bindViewWithPropsModel(record, type, subViewIndex);

  // Checked only after the children are bound, so an index outside the list still leaves a usable
  // menu from which an entry can be picked.
  if (entry == nullptr) {
    hideEntryControls();
    return;
  }
  if (activities::isVipPrivilegeMenu(menuId))
    VIPGiftLogic();
  else if (activities::isSponsorPrivilegeMenu(menuId))
    sponsorLogicWithListModel(*listModel_);
}

void ZRPorPrivilegeCell::hideEntryControls() {
  for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
           moneyBg_, moneyLabel_, subtitleLabel_, countLabel_, getBtn_})
    view->setHidden(true);
}

// Needs a bound record, as propsmodel_ is dereferenced unchecked. getBtn_ is hidden because this
// cell uses it only for the sponsor menu.
void ZRPorPrivilegeCell::VIPGiftLogic() {
  moneyBg_->setHidden(false);
  moneyLabel_->setHidden(false);
  subtitleLabel_->setHidden(false);
  countLabel_->setHidden(true);
  getBtn_->setHidden(true);
  const ZRJHPropsModel& record = *propsmodel_;
  moneyLabel_->setAttributedText(activities::privilegeMoneyLine(
      record.menu_id, record.menu_info ? record.menu_info->total_money : std::string(),
      platform::designScale(kDesignOrientation, 11)));
  setsubtitleLabelText(listModel_ ? listModel_->total_money : std::string());
}

// Aligns the subtitle's right end with the banner's, so a longer amount grows to the left. In
// design units the banner ends at 180 + 159 = 339, and a width of 60 gives x 279. The width comes
// from the plain text.
void ZRPorPrivilegeCell::setsubtitleLabelText(const std::string& amount) {
  const std::string plain = activities::privilegeSubtitleText(amount);
  const double width = platform::designScale(
      kDesignOrientation, platform::TextMeasurer::size(plain, subtitleLabel_->font()).width);
  subtitleLabel_->setText(plain);
  subtitleLabel_->setAttributedText(
      activities::privilegeSubtitle(amount, platform::designScale(kDesignOrientation, 9)));
  const platform::Rect banner = moneyBg_->frame();
  subtitleLabel_->setFrame({banner.maxX() - width,
                            banner.maxY() + platform::designScale(kDesignOrientation, 2), width,
                            platform::designScale(kDesignOrientation, 12)});
}

// Starts from everything hidden, since the cell may still show the controls of another entry or
// menu, then brings back what this entry's state needs.
void ZRPorPrivilegeCell::sponsorLogicWithListModel(const List& entry) {
  for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
           subtitleLabel_, countLabel_, getBtn_, moneyBg_, moneyLabel_})
    view->setHidden(true);

  // The entry is captured by copy: ticks outlive this call, and the reference may point into a
  // record that has since been replaced.
  startSponsorCountdowns([entry](PrivilegeCell& cell, const List& package, double remaining) {
    static_cast<ZRPorPrivilegeCell&>(cell).sponsorTick(package, entry, remaining);
  });
  auto& countdown = ZRJHCountdown::shareInstance();

  // The claim button appears only with both flags 0. With is_open 1 and is_buy 0 it stays hidden,
  // and the label is left to the ticks.
  if (entry.is_open == 0 && entry.is_buy == 0) {
    getBtn_->setHidden(false);
    activities::setPrivilegeButtonState(*getBtn_, "免费领取", false, kPrivilegePClaimTitle,
                                        kDesignOrientation);
  }
  // Follows the start above, so that starting cannot revive the cancelled countdown.
  if (entry.is_buy == 1) {
    countdown.cancelTimer(timeKey_);
    countLabel_->setHidden(true);
  }
}

// Compares against the entry captured at the start, not listModel_, which selectEntry does not
// update. If ID 2 is shown, a tick for ID 1 leaves the label alone.
void ZRPorPrivilegeCell::sponsorTick(const List& package, const List& shown, double remaining) {
  const std::string text = activities::countdownText(remaining);
  if (shown.is_buy == 1 && shown.is_open == 1) {
    countLabel_->setHidden(true);
    return;
  }
  if (activities::wholeCountdownSeconds(remaining) > 0 && package.ID == shown.ID) {
    countLabel_->setHidden(false);
    countLabel_->setText(text);
  }
}

void ZRPorPrivilegeCell::selectEntry(long row) {
  if (!propsmodel_) return;
  const ZRJHPropsModel& record = *propsmodel_;
  // Set before the lookup, so that even a row outside the list becomes the current index and
  // getBtnClick then finds no entry to claim.
  currentindex_ = row;
  const List* entry = activities::privilegeEntryAt(record, row);
  if (entry == nullptr) {
    hideEntryControls();
  } else if (activities::isSponsorPrivilegeMenu(record.menu_id)) {
    sponsorLogicWithListModel(*entry);
  } else if (activities::isVipPrivilegeMenu(record.menu_id)) {
    // The money line needs no new text: it is made from the record's menu and total, which are the
    // same for each tier. Only the subtitle depends on the row.
    moneyBg_->setHidden(false);
    moneyLabel_->setHidden(false);
    subtitleLabel_->setHidden(false);
    setsubtitleLabelText(entry->total_money);
  }
  rightDataVC()->bindViewWithPropsModel(
      record, static_cast<long>(platform::integerValue(record.menu_id)), row);
  // Reported last, when the cell and the right column already agree on the row. record refers into
  // propsmodel_, so it should not be used after a call that might lead to a new binding.
  sendSelect(row);
}

// Looks the entry up by currentindex_ rather than taking listModel_, because a tap in the menu
// moves only the index.
void ZRPorPrivilegeCell::getBtnClick() {
  if (!propsmodel_) return;
  const List* entry = activities::privilegeEntryAt(*propsmodel_, currentindex_);
  if (entry == nullptr) return;
  activities::claimPrivilegeEntry(*this, *propsmodel_, *entry);
}

}  // namespace gamesdk
