/*
 * Shows the sponsor menu in two forms: a landscape cell with four fixed columns and a portrait
 * cell with a table of rows. In both, a bind copies the menu's record into model_, fills the texts
 * and asks the view model for a string of ids. The answer is moved to the main queue, where
 * applyChoice picks the entries to show from the record's list, or shows nosetLabel when there are
 * none. Columns and rows report back through blocks that turn a tap into a claim or a mall order
 * and a countdown event into a reload. The views must be drawn before the first bind, which writes
 * to them directly.
 */
#include "gamesdk/activities/privilege/ZRSponsorVIPPropsCell.h"

#include "gamesdk/activities/privilege/MallOfferLogic.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"

namespace gamesdk {

namespace {

// The landscape cell, in landscape design units: four columns side by side
// in the scroll view, the rules below it.
struct SponsorVIPLayout {
  platform::Rect scroll;
  double columnWidth;
  double ruleFont;
  double ruleX;
  // Up from the scroll view's foot.
  double ruleRise;
  double ruleWidth;
  double ruleHeight;
};

constexpr SponsorVIPLayout kSponsorVIPLayout{
    .scroll = {15, 88, 445, 226},
    .columnWidth = 108,
    .ruleFont = 8,
    .ruleX = 20,
    .ruleRise = 10,
    .ruleWidth = 445,
    .ruleHeight = 26,
};

// The portrait cell, in portrait design units.
struct PorSponsorVIPLayout {
  platform::Rect table;
  double rowHeight;
};

constexpr PorSponsorVIPLayout kPorSponsorVIPLayout{
    .table = {40, 2, 300, 380},
    .rowHeight = 120,
};

// Four columns of 108 units take 432 of the scroll view's 445.
constexpr size_t kSponsorColumns = 4;

// Returns a copy, so model_ stays usable after the menu data is gone. A menu without this record
// gives an empty one, which later leads to an empty choice instead of a null access.
ZRResourcesPropsModel sponsorRecordIn(const ZRMenuData& data) {
  const auto* record =
      menuRecord<ZRResourcesPropsModel>(data, std::string(activities::kSponsorMenuId));
  return record ? *record : ZRResourcesPropsModel{};
}

// The cell's three blocks for one entry; they hold the cell weakly.
void giveSponsorBlocks(SponsorEntryParts& parts, const std::weak_ptr<ZRContentCell>& weak,
                       const std::string& menuId) {
  // The cell owns the parts through its columns or table, so a strong reference back to the cell
  // would form a cycle and neither would be freed. The menu id is captured by value for the same
  // independence from the caller.
  parts.eventpropsBlock =
      platform::bindWeak(weak, [menuId](ZRContentCell& cell, const RPList& entry) {
        activities::claimOfferEntry(cell, menuId, entry, "/getprop/supportpower");
      });
  parts.eventbuypropsBlock = platform::bindWeak(weak, [](ZRContentCell& cell, const RPList& entry) {
    cell.sendEvent(SubviewEventMallOrder, entry);
  });
  // The parts send their reload without data; this block ignores both arguments and sends the menu
  // id instead.
  parts.eventHandlerBlock =
      platform::bindWeak(weak, [menuId](ZRContentCell& cell, long, const SubviewEventData&) {
        cell.sendEvent(SubviewEventReload, menuId);
      });
}

}  // namespace

// ---- Landscape ------------------------------------------------------------

ZRSponsorVIPPropsCell::~ZRSponsorVIPPropsCell() = default;

void ZRSponsorVIPPropsCell::drawIt() {
  ZRPropsRightBaseCell::drawIt();
  const auto& content = contentView();
  cellContentImage()->setHidden(true);
  scrollView_ = std::make_shared<platform::ScrollView>(
      platform::designRect(kDesignOrientation, kSponsorVIPLayout.scroll));
  scrollView_->setContentSize({445, 226});
  scrollView_->setHidden(true);
  content->addSubview(scrollView_);
  for (size_t i = 0; i < kSponsorColumns; ++i) {
    // Column i starts at 108 × i, so the third lies at 216.
    auto column = std::make_shared<ZRSponsorItemsView>(platform::designRect(
        kDesignOrientation, {kSponsorVIPLayout.columnWidth * static_cast<double>(i), 0,
                             kSponsorVIPLayout.columnWidth, kSponsorVIPLayout.scroll.height()}));
    // Has to come before any setModel, because an unbuilt column ignores its entry.
    column->drawIt();
    column->setHidden(true);
    column->setAccessibilityIdentifier("ZRSponsorItemsView." + std::to_string(i));
    scrollView_->addSubview(column);
    welfarecellArray_.push_back(column);
  }
  ruleContent_ = std::make_shared<platform::Label>();
  ruleContent_->setFont(platform::Font::named(
      "FZCuYuan-M03S", platform::designScale(kDesignOrientation, kSponsorVIPLayout.ruleFont)));
  ruleContent_->setTextColor(platform::Color::rgb255(231, 146, 92));
  ruleContent_->setTextAlignment(platform::TextAlignment::Left);
  ruleContent_->setNumberOfLines(0);
  // The text starts 10 units above the scroll view's foot: 88 + 226 - 10 = 304. The columns'
  // buttons end at 88 + 202 = 290, so the overlap stays clear of them.
  ruleContent_->setFrame({platform::designScale(kDesignOrientation, kSponsorVIPLayout.ruleX),
                          scrollView_->frame().maxY() -
                              platform::designScale(kDesignOrientation, kSponsorVIPLayout.ruleRise),
                          platform::designScale(kDesignOrientation, kSponsorVIPLayout.ruleWidth),
                          platform::designScale(kDesignOrientation, kSponsorVIPLayout.ruleHeight)});
  content->addSubview(ruleContent_);
}

// Other menus are ignored. The record is stored before the request goes out, because applyChoice
// takes its list from model_ when the answer arrives.
void ZRSponsorVIPPropsCell::binDataWithEvent(const std::string& menuId, const ZRMenuData& data) {
  if (menuId != activities::kSponsorMenuId) return;
  model_ = sponsorRecordIn(data);
  const bool claimed = model_->day_gift_get != 0;
  // Only the flag is captured, by value, and the cell weakly, so a cell that has gone by the time
  // the queue gets here is simply skipped.
  platform::postWeak(platform::mainQueue(), this, [claimed](ZRSponsorVIPPropsCell& cell) {
    activities::applyMallDayGiftLook(*cell.dayGiftImage(), claimed, kDesignOrientation);
  });
  topTipLabel()->setText(model_->rule_1);
  ruleContent_->setText(model_->rule_2);
  // All four columns get their blocks, hidden ones included, so applyChoice only has to hand over
  // entries.
  for (const auto& column : welfarecellArray_)
    giveSponsorBlocks(*column->parts(), platform::weakSelf(this), model_->menu_id);
  // Without a user there is no request, and the columns stay as they were; on a fresh cell that
  // means hidden.
  if (!userInfo()) return;
  // The cell is held weakly on both hops, to the answer and then to the main queue. applyChoice
  // works on the model_ of that later moment, which may come from a newer bind than the request.
  // The last callback does nothing, so the display is left unchanged in that case.
  viewModel()->findPrivilege4WithInfoModel(
      *userInfo(),
      platform::bindWeak(this,
                         [](ZRSponsorVIPPropsCell& cell, const std::string& ids) {
                           platform::postWeak(
                               platform::mainQueue(), &cell,
                               [ids](ZRSponsorVIPPropsCell& again) { again.applyChoice(ids); });
                         }),
      [](const std::optional<std::string>&) {});
}

// A missing record or menu_info counts as an empty list. With nothing chosen, the label replaces
// the scroll view and the columns are left untouched behind it.
void ZRSponsorVIPPropsCell::applyChoice(const std::string& ids) {
  const std::vector<RPList> list =
      model_ && model_->menu_info ? model_->menu_info->list : std::vector<RPList>{};
  const std::vector<RPList> chosen = activities::chooseSponsorEntries(ids, list, kSponsorColumns);
  nosetLabel()->setHidden(!chosen.empty());
  scrollView_->setHidden(chosen.empty());
  if (chosen.empty()) return;
  // Runs over the columns and not over the choice, so the index stays within the four that exist.
  // With two entries chosen, columns 0 and 1 are bound and shown while 2 and 3 are hidden.
  for (size_t i = 0; i < welfarecellArray_.size(); ++i) {
    const auto& column = welfarecellArray_[i];
    column->setHidden(i >= chosen.size());
    if (i < chosen.size()) column->setModel(chosen[i]);
  }
}

// A tap before the first bind has no menu id to claim for and is dropped.
void ZRSponsorVIPPropsCell::dayGiftImageClick() {
  if (!model_) return;
  activities::claimMallDayGift(*this, dayGiftImage(), model_->menu_id, kDesignOrientation);
}

// ---- Portrait ---------------------------------------------------------------

class ZRPorSponsorVIPPropsCell::Rows : public platform::TableViewDataSource {
 public:
  // The cell holds this data source in rows_, so the way back is weak to avoid a cycle.
  explicit Rows(ZRPorSponsorVIPPropsCell* owner) : owner_(platform::weakSelf(owner)) {}

  // A table that outlives its cell sees no rows.
  long numberOfRowsInSection(platform::TableView&, long) override {
    auto owner = owner_.lock();
    return owner ? static_cast<long>(owner->welfarecellArray_.size()) : 0;
  }

  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override {
    auto row = table.dequeueReusableCell<ZRPorSponsorItemsCell>("ZRPorSponsorItemsCell", indexPath);
    auto owner = owner_.lock();
    // With no owner the row goes back unbound, since there is no entry to give it.
    if (!row || !owner) return row;
    const auto index = static_cast<size_t>(indexPath.row);
    // The cast turns a negative row into a huge index, so this one check covers both ends.
    if (index < owner->welfarecellArray_.size()) {
      row->bindWithModel(owner->welfarecellArray_[index]);
      // Set again on each pass because a reused row may still carry earlier blocks. The entry
      // itself comes from the row's own model at the time of the tap.
      owner->giveBlocks(*row->parts());
    }
    return row;
  }

 private:
  std::weak_ptr<ZRPorSponsorVIPPropsCell> owner_;
};

ZRPorSponsorVIPPropsCell::~ZRPorSponsorVIPPropsCell() = default;

void ZRPorSponsorVIPPropsCell::drawIt() {
  ZRPorContentMallCell::drawIt();
  // The member keeps the data source alive as long as the cell.
  rows_ = std::make_shared<Rows>(this);
  tableView_ = std::make_shared<platform::TableView>(
      platform::designRect(kDesignOrientation, kPorSponsorVIPLayout.table),
      platform::TableViewStyle::Plain);
  tableView_->setBackgroundColor(platform::Color::clear());
  tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
  tableView_->setShowsVerticalScrollIndicator(false);
  tableView_->setBounces(false);
  tableView_->setContentInsetAdjustmentBehavior(platform::ContentInsetAdjustmentBehavior::Never);
  // 120 units is also the height of a row's background. The table's 380 units show three rows and
  // 20 units of a fourth.
  const double rowHeight =
      platform::designScale(kDesignOrientation, kPorSponsorVIPLayout.rowHeight);
  tableView_->setEstimatedRowHeight(rowHeight);
  tableView_->setRowHeight(rowHeight);
  // The identifier must be the one cellForRowAtIndexPath dequeues with.
  tableView_->registerClass<ZRPorSponsorItemsCell>("ZRPorSponsorItemsCell");
  tableView_->setDataSource(rows_);
  tableView_->setAccessibilityIdentifier("ZRPorSponsorVIPPropsCell.tableView");
  contentView()->addSubview(tableView_);
}

// Called for each row as it is filled, so the menu id is that of the current record.
void ZRPorSponsorVIPPropsCell::giveBlocks(SponsorEntryParts& parts) {
  giveSponsorBlocks(parts, platform::weakSelf(this), model_ ? model_->menu_id : std::string());
}

// Works like the landscape bind, except that rows get their blocks only when the table asks for
// them, and of the rule texts only rule_2 is used.
void ZRPorSponsorVIPPropsCell::binDataWithEvent(const std::string& menuId, const ZRMenuData& data) {
  if (menuId != activities::kSponsorMenuId) return;
  model_ = sponsorRecordIn(data);
  const bool claimed = model_->day_gift_get != 0;
  platform::postWeak(platform::mainQueue(), this, [claimed](ZRPorSponsorVIPPropsCell& cell) {
    activities::applyMallDayGiftLook(*cell.dayGiftImage(), claimed, kDesignOrientation);
  });
  bottomTips()->setText(model_->rule_2);
  if (!userInfo()) return;
  viewModel()->findPrivilege4WithInfoModel(
      *userInfo(),
      platform::bindWeak(this,
                         [](ZRPorSponsorVIPPropsCell& cell, const std::string& ids) {
                           platform::postWeak(
                               platform::mainQueue(), &cell,
                               [ids](ZRPorSponsorVIPPropsCell& again) { again.applyChoice(ids); });
                         }),
      [](const std::optional<std::string>&) {});
}

void ZRPorSponsorVIPPropsCell::applyChoice(const std::string& ids) {
  const std::vector<RPList> list =
      model_ && model_->menu_info ? model_->menu_info->list : std::vector<RPList>{};
  // The limit is at least the list's length, so the choice isn't held to four as in landscape.
  // ids.size() counts characters: 6 entries and a 3-character string give 9.
  welfarecellArray_ = activities::chooseSponsorEntries(ids, list, list.size() + ids.size());
  const bool none = welfarecellArray_.empty();
  nosetLabel()->setHidden(!none);
  tableView_->setHidden(none);
  // The table reads welfarecellArray_ through Rows, so the reload has to follow the assignment. It
  // runs for an empty choice too, which brings the row count down to 0.
  tableView_->reloadData();
}

void ZRPorSponsorVIPPropsCell::dayGiftImageClick() {
  if (!model_) return;
  activities::claimMallDayGift(*this, dayGiftImage(), model_->menu_id, kDesignOrientation);
}

}  // namespace gamesdk
