/*
 * Draws the landscape privilege page once and refills it on each binding. drawIt creates the views
 * that binDataWithEvent later writes to, so it has to run first. A binding stores the record,
 * looks up the entry at the current index, and either strips the page down to title and rules or
 * copies the entry and fills title, subtitle, money line and grid before choosing the VIP or the
 * sponsor controls. Countdown ticks arrive after that and read the copied entry.
 */
#include "gamesdk/activities/privilege/ZRJHPrivilegeCell.h"

#include <initializer_list>
#include <memory>

#include "gamesdk/activities/common/ActivityTexts.h"
#include "gamesdk/activities/privilege/PrivilegeLogic.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

namespace gamesdk {

namespace {

// Landscape design units.
struct PrivilegeLLayout {
  // After the title's right end and up from its foot.
  double subtitleGap;
  // Equal to the subtitle's height, so the label as first drawn ends level with the title's foot:
  // it starts 15 above it and is 15 high.
  double subtitleRise;
  platform::Size subtitle;
  platform::Rect board;
  // The grid inside the board, inset by `gridInset` on the sides and at the
  // top, by twice that at the foot.
  platform::Size gridInset;
  platform::Rect moneyBanner;
  platform::Rect moneyLabel;
  // At the claim button's y.
  double countX;
  platform::Size countSize;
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
    .moneyBanner = {321, 114, 159, 20},
    .moneyLabel = {0, 0, 149, 20},
    .countX = 197,
    .countSize = {200, 26},
    .rule = {30, 92, 280, 40},
    .entryTitle = {30, 62},
};

}  // namespace

ZRJHPrivilegeCell::~ZRJHPrivilegeCell() = default;

// The base draws first because the title's frame is read here to place the subtitle. That place is
// provisional: each binding with an entry measures the texts and moves both labels.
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

  // This frame is already in points, so only the insets are scaled. In design units the grid is
  // 474 - 20 = 454 wide and 227 - 10 = 217 high.
  const platform::Rect board = contentBg_->frame();
  addGrid(
      *contentBg_,
      {platform::designScale(kDesignOrientation, layout.gridInset.width),
       platform::designScale(kDesignOrientation, layout.gridInset.height),
       board.width() - platform::designScale(kDesignOrientation, 2 * layout.gridInset.width),
       board.height() - platform::designScale(kDesignOrientation, 2 * layout.gridInset.height)});

  addMoneyBanner(*content, layout.moneyBanner, layout.moneyLabel);
  addButtons("ZRJHPrivilegeCell");

  // Has to follow addButtons: the countdown label takes its y from getBtn_, which must exist by
  // then.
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
    // With three entries, index 5 leaves ended false and the empty board visible; with no entries
    // ended is true and the notice replaces the board.
    titleLabel()->setText(record.title);
    nosetLabel()->setHidden(!ended);
    contentBg_->setHidden(ended);
    subtitleLabel_->setHidden(true);
    hideEntryControls();
    showItems(nullptr);
    return;
  }

  contentBg_->setHidden(false);
  subtitleLabel_->setHidden(false);
  nosetLabel()->setHidden(true);
  // A copy, because sponsorTick reads the entry after this call has returned, when a pointer into
  // the record could be stale.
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
  // The title starts at 30, so 35 past its width leaves a gap of 5 after its right end. The foot
  // lies 18 - 15 = 3 above the title's.
  subtitleLabel_->setFrame(
      {titleSize.width + platform::designScale(kDesignOrientation, 35),
       titleLabel()->frame().maxY() - platform::designScale(kDesignOrientation, 18), subtitleWidth,
       platform::designScale(kDesignOrientation, 15)});

  moneyLabel_->setAttributedText(activities::privilegeMoneyLine(
      menuId, record.menu_info ? record.menu_info->total_money : std::string(),
      platform::designScale(kDesignOrientation, 12)));

  showItems(&*listModel_);

  if (activities::isVipPrivilegeMenu(menuId))
    VIPGiftLogic();
  else if (activities::isSponsorPrivilegeMenu(menuId))
    sponsorLogic();
}

void ZRJHPrivilegeCell::hideEntryControls() {
  hideButtons();
  for (const auto& view :
       std::initializer_list<std::shared_ptr<platform::View>>{moneyBg_, moneyLabel_, countLabel_})
    view->setHidden(true);
}

void ZRJHPrivilegeCell::VIPGiftLogic() {
  countLabel_->setHidden(true);
  moneyBg_->setHidden(false);
  moneyLabel_->setHidden(false);
  showVipButtons();
}

// Hides everything first, then brings back only what the package's state calls for. The binding
// has just shown the subtitle, which this menu does not use.
void ZRJHPrivilegeCell::sponsorLogic() {
  for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
           subtitleLabel_, countLabel_, moneyBg_, moneyLabel_})
    view->setHidden(true);

  startSponsorCountdowns([](PrivilegeCell& cell, const List& package, double remaining) {
    static_cast<ZRJHPrivilegeCell&>(cell).sponsorTick(package, remaining);
  });

  const activities::SponsorLook look = activities::sponsorLook(*listModel_);
  // Cancelling comes after the start above; the other way round, the start could bring the
  // countdown back.
  if (look.cancelsCountdown) {
    ZRJHCountdown::shareInstance().cancelTimer(timeKey_);
    countLabel_->setHidden(true);
  }
  showSponsorButtons(look);
  // Overrides the hiding above: with the price button, a refresh_time of 0 keeps the label hidden
  // and 3600 shows it. Without that button the label waits for a tick.
  if (look.showBuy) countLabel_->setHidden(listModel_->refresh_time <= 0);
}

// The ticking package need not be the shown one; only a matching ID writes the label. A tick with
// no whole seconds left does not touch the text, and a shown entry with is_buy and is_open both 1
// hides the label whichever package ticked.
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

}  // namespace gamesdk
