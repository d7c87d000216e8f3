/*
 * Shows up to four resource offers as entry buttons beside a detail panel, as a landscape grid or
 * a portrait column, with one set of templates serving both cells. drawIt builds the views; a bind
 * then puts the record's entries into the buttons, restores the selected position and registers
 * the countdowns. Binding and tapping both go through selectCabinetEntry, which copies the entry
 * into selectmodel and refills the panel. The state button acts on that copy, either claiming it
 * or sending an order event. The buttons' selected flags are shared state: rebinding and the
 * countdown ticks read them.
 */
#include "gamesdk/activities/privilege/ZRResourceCabinetCell.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "gamesdk/activities/common/ActivityTexts.h"
#include "gamesdk/activities/privilege/MallOfferLogic.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/TextMeasurer.h"

namespace gamesdk {

namespace {

// The buttons are made while drawing, before the number of entries is known. Raising this also
// needs new positions in makeCabinetButtons and a taller portrait column.
constexpr size_t kCabinetButtons = 4;
constexpr platform::Color kCabinetBrown = platform::Color::rgb255(183, 97, 12);

constexpr auto kLandscapeCanvas = platform::DesignOrientation::Landscape;
constexpr auto kPortraitCanvas = platform::DesignOrientation::Portrait;

// An entry button's pictures and frames (design units) on one canvas.
struct CabinetEntryLayout {
  const char* normal;
  const char* selected;
  const char* markerPicture;
  platform::Rect marker, icon, name, money;
};

// The frames count from the button's own corner. The landscape marker is a square in the top left
// corner, while the portrait one is a flat strip that sticks out 2 units above the button.
constexpr CabinetEntryLayout kLandscapeEntry{"ZRDAXSDK.bundle/mall/bg_reitem_normal",
                                             "ZRDAXSDK.bundle/mall/bg_reitem_select",
                                             "ZRDAXSDK.bundle/mall/getforfreetips",
                                             {0, 0, 47.5, 47.5},
                                             {28, 12, 40, 40},
                                             {0, 52, 95, 30},
                                             {0, 80, 95, 20}};
constexpr CabinetEntryLayout kPortraitEntry{"ZRDAXSDK.bundle/portrait/bg_reitem_normal",
                                            "ZRDAXSDK.bundle/portrait/bg_reitem_select",
                                            "ZRDAXSDK.bundle/portrait/getforfreetips",
                                            {48, -2, 45, 12},
                                            {25, 15, 40, 40},
                                            {0, 55, 98, 20},
                                            {0, 72, 95, 22}};

const CabinetEntryLayout& cabinetEntryLayout(platform::DesignOrientation orientation) {
  return orientation == kPortraitCanvas ? kPortraitEntry : kLandscapeEntry;
}

std::shared_ptr<platform::Label> cabinetLabel(const platform::Font& font, platform::Color color,
                                              platform::TextAlignment alignment) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(font);
  label->setTextColor(color);
  label->setTextAlignment(alignment);
  label->setNumberOfLines(0);
  return label;
}

// The size is used as given, so callers scale it to their canvas first.
platform::AttributedString cabinetShadowed(const std::string& text, double size,
                                           platform::Color shadow) {
  platform::TextAttributes attributes;
  attributes.font = platform::Font::named("FZCuYuan-M03S", size);
  attributes.foregroundColor = platform::Color::white();
  attributes.shadow = platform::TextShadow{{0, 1}, 0, shadow};
  return platform::AttributedString(text, attributes);
}

// The returned pointer shares ownership with the menu data while pointing at the record inside it,
// so the record is not copied and the data lives as long as the cell holds the pointer. Without a
// record for the cabinet menu an empty one is returned, so a bound cell has a non-null model.
std::shared_ptr<const ZRResourcesPropsModel> cabinetRecordIn(const ZRMenuData& data) {
  if (const auto* record =
          menuRecord<ZRResourcesPropsModel>(data, std::string(activities::kCabinetMenuId)))
    return std::shared_ptr<const ZRResourcesPropsModel>(data, record);
  return std::make_shared<const ZRResourcesPropsModel>();
}

// Measures the text wrapped at the given width with practically no limit on height. The result is
// rounded up with one point to spare, so a fractional height does not cut the last line.
double cabinetTextHeight(const std::string& text, const platform::Font& font, double width) {
  return std::ceil(platform::TextMeasurer::boundingRect(text, font, {width, 1e6}).height()) + 1;
}

// The state buttons, the detail panel and the countdown label of `parts`.
void buildCabinetStateButtons(ResourceCabinetParts& parts, platform::DesignOrientation orientation,
                              platform::View& parent) {
  const bool tall = orientation == kPortraitCanvas;
  const double font = tall ? 13 : 11;
  parts.disableBtn = platform::Button::buttonWithType(platform::ButtonType::Custom);
  parts.disableBtn->setTitle(std::string(activities::kOfferClaimedTitle),
                             platform::ControlState::Normal);
  parts.disableBtn->setBackgroundImage(
      platform::Image::named(tall ? "ZRDAXSDK.bundle/portrait/btn_re_disable"
                                  : "ZRDAXSDK.bundle/mall/btn_re_disable"),
      platform::ControlState::Normal);
  parts.disableBtn->setTitleColor(platform::Color::rgb255(89, 89, 89),
                                  platform::ControlState::Normal);
  parts.disableBtn->titleLabel()->setFont(
      platform::Font::named("FZCuYuan-M03S", platform::designScale(orientation, font)));
  parts.disableBtn->setAccessibilityIdentifier("ResourceCabinet.disableBtn");
  parent.addSubview(parts.disableBtn);
  parts.stateBtn = platform::Button::buttonWithType(platform::ButtonType::Custom);
  parts.stateBtn->setBackgroundImage(
      platform::Image::named(tall ? "ZRDAXSDK.bundle/portrait/btn_lottery_normal"
                                  : "ZRDAXSDK.bundle/mall/btn_lottery_normal"),
      platform::ControlState::Normal);
  parts.stateBtn->setTitleColor(platform::Color::rgb255(143, 62, 13),
                                platform::ControlState::Normal);
  parts.stateBtn->titleLabel()->setFont(
      platform::Font::named("FZCuYuan-M03S", platform::designScale(orientation, font)));
  parts.stateBtn->setAccessibilityIdentifier("ResourceCabinet.stateBtn");
  parent.addSubview(parts.stateBtn);
  parts.countLabel = cabinetLabel(
      platform::Font::named("FZCuYuan-M03S", platform::designScale(orientation, tall ? 13 : 10)),
      platform::Color::rgb255(235, 46, 20), platform::TextAlignment::Right);
  // cabinetLabel allows any number of lines; the countdown has to stay on one.
  parts.countLabel->setNumberOfLines(1);
  parts.countLabel->setAccessibilityIdentifier("ResourceCabinet.countLabel");
  parent.addSubview(parts.countLabel);
  // The three views start hidden with an empty frame, because their place and visibility depend on
  // the state of the selected entry.
  for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
           parts.disableBtn, parts.stateBtn, parts.countLabel}) {
    view->setFrame({});
    view->setHidden(true);
  }
}

// Replaces the reward tiles of a strip, three to a row in cells of 52 by 65 design units. Item 4
// (the fifth) lands in column 4 % 3 = 1 and row 4 / 3 = 1, so at (52, 65).
template <class Cell>
void fillCabinetStrip(platform::ScrollView& strip, const std::vector<RewardItem>& items) {
  // The loop runs over a copy of the subview list, since removing a tile changes the strip's own
  // list. The cast limits the removal to tiles, so other subviews of the scroll view stay.
  for (const auto& sub : std::vector<std::shared_ptr<platform::View>>(strip.subviews()))
    if (std::dynamic_pointer_cast<ZRPorPropsBtn>(sub)) sub->removeFromSuperview();
  for (size_t i = 0; i < items.size(); ++i) {
    auto tile = std::make_shared<ZRPorPropsBtn>(platform::designRect(
        kPortraitCanvas,
        {static_cast<double>(i % 3) * 52, static_cast<double>(i / 3) * 65, 52, 65}));
    // drawIt has to come before setModel, which writes into the views that drawIt creates.
    tile->drawIt();
    tile->setUserInteractionEnabled(false);
    tile->setModel(items[i]);
    strip.addSubview(tile);
  }
  // The content height follows the number of rows, so longer lists can be scrolled: four items
  // give 4 / 3 + 1 = 2 rows, or 130 units.
  if (!items.empty())
    strip.setContentSize(
        {platform::designScale(kPortraitCanvas, 160),
         platform::designScale(kPortraitCanvas, static_cast<double>(items.size() / 3 + 1) * 65)});
}

// The portrait panel's strip of rewards given at once starts right under
// the package name, so a full-size package picture would lie among its
// tiles; the picture stands small at the start of the name's text instead.
constexpr double kPortraitPictureSide = 20;
constexpr double kPortraitPictureTop = 10;
constexpr double kPortraitPictureLeft = 4;
constexpr double kPortraitPictureGap = 3;

// Needs the name's text to be set already, because the picture's place follows from the measured
// text. The text is centred, so its left edge is midX minus half its width; the gap and the
// picture go left of that. With the label at 48 and 100 wide, a text of 40 units puts the picture
// at 98 - 20 - 3 - 20 = 55. Label and picture are both children of the panel, so their coordinates
// match.
void placePortraitPackagePicture(ResourceCabinetParts& parts) {
  const platform::Rect name = parts.propsName->frame();
  const double textWidth = std::min(
      name.width(), platform::TextMeasurer::boundingRect(
                        parts.propsName->text(), parts.propsName->font(), {name.width(), 1e6})
                        .width());
  const auto s = [](double v) { return platform::designScale(kPortraitCanvas, v); };
  const double x =
      std::max(s(kPortraitPictureLeft),
               name.midX() - textWidth / 2 - s(kPortraitPictureGap) - s(kPortraitPictureSide));
  parts.propsImg->setFrame(
      {x, s(kPortraitPictureTop), s(kPortraitPictureSide), s(kPortraitPictureSide)});
}

// Turns either reward list of an entry into RewardItem values, whatever its own item type, so that
// one strip routine serves both.
template <class Item>
std::vector<RewardItem> cabinetRewards(const std::vector<Item>& items) {
  return std::vector<RewardItem>(items.begin(), items.end());
}

// The selection: the panel follows the pressed button's entry.
template <class Cell>
void selectCabinetEntry(Cell& cell, ZRResourceBtn& pressed) {
  // The orientation is a compile-time constant of the cell type. The branches on it must stay if
  // constexpr, since some members they use exist in just one of the two base classes.
  constexpr platform::DesignOrientation orientation = Cell::kDesignOrientation;
  constexpr bool tall = orientation == kPortraitCanvas;
  const auto s = [](double v) { return platform::designScale(orientation, v); };
  if constexpr (tall) {
    // The buttons end at 95, 190, 285 and 380 units and the column's window is 324 high, so the
    // test holds for the fourth alone. An offset of 58 brings its bottom to 322, inside the
    // window; the other buttons scroll the column back to the top.
    const bool down = pressed.frame().maxY() > s(324);
    cell.leftScrollView->setContentOffset({0, down ? s(58) : 0}, true);
  }
  // Comparing addresses leaves exactly the pressed button selected. The flag also tells the next
  // bind which position to restore and the countdown ticks whether they may write to the label.
  for (const auto& button : cell.welfarecellArray) button->setSelected(button.get() == &pressed);
  // A button that has not been bound moves the highlight but leaves the panel and selectmodel as
  // they were.
  if (!pressed.model()) return;
  // The cell keeps its own copy, which a later tap on the state button uses. The reference below
  // points into this copy and not into the button's model.
  cell.selectmodel = *pressed.model();
  const RPList& entry = *cell.selectmodel;
  // Portrait shows the rule in the tips line of its base class, landscape in the label drawn under
  // the grid.
  if constexpr (std::is_base_of_v<ZRPorContentMallCell, Cell>)
    cell.bottomTips()->setText(entry.rule_content);
  else
    cell.ruleContent->setText(entry.rule_content);
  cell.propsImg->setImageURL(entry.prop_img);
  cell.propsName->setText(entry.title);

  if constexpr (tall) {
    // Has to follow the setText above, as it measures the new name.
    placePortraitPackagePicture(cell);
    fillCabinetStrip<Cell>(*cell.getnowScrollView, cabinetRewards(entry.free_items));
    fillCabinetStrip<Cell>(*cell.getdayScrollView, cabinetRewards(entry.items));
  } else {
    const double SW = cell.scrollView->frame().width();
    // Hides a heading together with its text when the entry has no rewards of that kind. Otherwise
    // the text label keeps its y and gets the height its lines need.
    const auto fill = [&](platform::Label& title, platform::Label& desc, const std::string& lines,
                          bool any, const char* heading) {
      title.setHidden(!any);
      desc.setHidden(!any);
      if (!any) return;
      title.setText(heading);
      desc.setText(lines);
      desc.setFrame(
          {s(12), desc.frame().y(), SW - s(24), cabinetTextHeight(lines, desc.font(), SW - 30)});
    };
    fill(*cell.getnowTitle, *cell.getnowDesc, activities::offerItemLines(entry.free_items),
         !entry.free_items.empty(), "立即领取");
    // fill keeps the label's current top, so the daily text is put right under its heading before
    // it is filled.
    cell.getdayDesc->setFrame({cell.getdayDesc->frame().x(), cell.getdayTitle->frame().maxY(),
                               cell.getdayDesc->frame().width(),
                               cell.getdayDesc->frame().height()});
    fill(*cell.getdayTitle, *cell.getdayDesc, activities::offerItemLines(entry.items),
         !entry.items.empty(), "每日领取");
  }

  // The same three views serve all states, so they are hidden first and each case below shows just
  // what it needs. Without this the buttons of the previous entry would stay.
  cell.countLabel->setHidden(true);
  cell.stateBtn->setHidden(true);
  cell.disableBtn->setHidden(true);
  // These attributes style the titles of stateBtn, which are set as attributed text; disableBtn
  // takes plain titles in the colour and font it was built with.
  platform::TextAttributes title;
  title.font = platform::Font::named("FZCuYuan-M03S", s(tall ? 13 : 11));
  title.foregroundColor = platform::Color::rgb255(143, 62, 13);
  const double W = cell.descBg->frame().width();
  const double H = cell.descBg->frame().height();
  // The place of a lone button. In portrait it is given in content view units, below the panel
  // that ends at 28 + 280 = 308. In landscape it is centred in the panel: a width of 192 gives 96
  // - 34 = 62 up to 130.
  const platform::Rect single = tall ? platform::designRect(kPortraitCanvas, {190, 325, 88, 34})
                                     : platform::Rect{W / 2 - s(34), H - s(46), s(68), s(26)};
  switch (activities::offerButtons(entry)) {
    case activities::OfferButtons::Claimed:
      // The title has to be set again here, because the Pair case puts a different one on this
      // same button.
      cell.disableBtn->setTitle(std::string(activities::kOfferClaimedTitle),
                                platform::ControlState::Normal);
      cell.disableBtn->setFrame(single);
      cell.disableBtn->setHidden(false);
      break;
    case activities::OfferButtons::Claim:
      cell.stateBtn->setAttributedTitle(
          platform::AttributedString(std::string(activities::kOfferClaimTitle), title),
          platform::ControlState::Normal);
      cell.stateBtn->setFrame(single);
      cell.stateBtn->setHidden(false);
      break;
    case activities::OfferButtons::Pair:
      // This case shows a priced button next to the disabled free one. The price as title also
      // steers the tap: cabinetStateClick treats a title other than the claim title as an order.
      cell.stateBtn->setAttributedTitle(
          platform::AttributedString(activities::offerPriceTitle(entry.money), title),
          platform::ControlState::Normal);
      cell.disableBtn->setTitle(std::string(activities::kOfferFreeTitle),
                                platform::ControlState::Normal);
      if constexpr (tall) {
        // Portrait puts the free button at the left (135 to 223) and the priced one at the right
        // (238 to 326), the reverse of landscape. The countdown sits over the free one.
        cell.disableBtn->setFrame(platform::designRect(kPortraitCanvas, {135, 325, 88, 34}));
        cell.stateBtn->setFrame(platform::designRect(kPortraitCanvas, {238, 325, 88, 34}));
        cell.countLabel->setFrame(platform::designRect(kPortraitCanvas, {130, 308, 90, 18}));
      } else {
        // In panel units the priced button spans 27 to 95 and the free one 95 + 13 = 108 to 176.
        // The countdown starts at 108 - 60 = 48 and is 128 wide, so it ends at 176 too, and its
        // right-aligned text lines up with the free button's edge.
        cell.stateBtn->setFrame({s(27), H - s(46), s(68), s(26)});
        cell.disableBtn->setFrame({cell.stateBtn->frame().maxX() + s(13), H - s(46), s(68), s(26)});
        cell.countLabel->setFrame({cell.disableBtn->frame().minX() - s(60),
                                   cell.disableBtn->frame().minY() - s(12), s(128), s(12)});
      }
      cell.stateBtn->setHidden(false);
      cell.disableBtn->setHidden(false);
      // Just the visibility is decided here; the text comes from the ticks that bindCabinet
      // registers.
      if (activities::offerCounts(entry)) cell.countLabel->setHidden(false);
      break;
  }
}

// Fills the cell from the cabinet's record: looks that do not depend on an entry first, then
// either the empty state or the buttons, the selection and the countdowns. Data for another menu
// id is ignored and leaves the cell as it is.
template <class Cell>
void bindCabinet(Cell& cell, const std::string& menuId, const ZRMenuData& data) {
  if (menuId != activities::kCabinetMenuId) return;
  cell.model = cabinetRecordIn(data);
  // The flag is copied into the callback, which runs later on the main queue and so does not
  // depend on what model holds by then. The weak post keeps the pending call from extending the
  // cell's life.
  const bool claimed = cell.model->day_gift_get != 0;
  platform::postWeak(platform::mainQueue(), &cell, [claimed](Cell& again) {
    activities::applyMallDayGiftLook(*again.dayGiftImage(), claimed, Cell::kDesignOrientation);
  });
  if constexpr (std::is_base_of_v<ZRPropsRightBaseCell, Cell>)
    cell.topTipLabel()->setText(cell.model->rule_1);
  // A record without menu_info is read as an empty list. The static vector gives the reference
  // below something lasting to refer to, so the entries need not be copied.
  static const std::vector<RPList> kNoCabinetEntries;
  const std::vector<RPList>& list =
      cell.model->menu_info ? cell.model->menu_info->list : kNoCabinetEntries;
  const size_t n = list.size();
  // One to four entries are shown. An empty list and one of five or more both count as ended: the
  // list is not cut to the first four.
  const bool ended = n == 0 || n > kCabinetButtons;
  cell.nosetLabel()->setHidden(!ended);
  cell.descBg->setHidden(ended);
  if constexpr (Cell::kDesignOrientation == kPortraitCanvas) {
    cell.leftBg->setHidden(ended);
  } else {
    cell.ruleContent->setHidden(ended);
  }
  // The state views are hidden one by one because in portrait they are children of the content
  // view, so hiding the panel would not take them along. The return also keeps the code below from
  // running with no entries.
  if (ended) {
    for (const auto& button : cell.welfarecellArray) button->setHidden(true);
    cell.stateBtn->setHidden(true);
    cell.disableBtn->setHidden(true);
    cell.countLabel->setHidden(true);
    return;
  }
  // A selected position that the fresh list no longer fills gives way to the
  // first entry.
  size_t selected = 0;
  // The position is kept across binds, so a reload does not throw the user back to the first
  // entry. If the fourth button was selected and the fresh list has two entries, position 3 is out
  // of range and becomes 0.
  for (size_t i = 0; i < cell.welfarecellArray.size(); ++i)
    if (cell.welfarecellArray[i]->isSelected()) selected = i;
  if (selected >= n) selected = 0;
  std::vector<std::shared_ptr<ZRResourceBtn>> counting;
  for (size_t i = 0; i < cell.welfarecellArray.size(); ++i) {
    const auto& button = cell.welfarecellArray[i];
    // Buttons beyond the list are hidden rather than removed, since a later bind may need them
    // again.
    button->setHidden(i >= n);
    if (i >= n) continue;
    // The model must be in place before selectCabinetEntry, which reads it from the button. For
    // the same reason the selection happens inside this loop and not before it.
    button->setModel(list[i]);
    if (activities::offerCounts(list[i])) counting.push_back(button);
    if (i == selected) selectCabinetEntry(cell, *button);
  }
  // Keeps the buttons whose entries are counting in this bind, replacing those of the bind before.
  cell.timecellArray = counting;
  // The countdown service is shared and can outlive the cell, so its callbacks hold the cell
  // weakly and do nothing once it is gone. They hold the button itself strongly.
  auto& countdown = ZRJHCountdown::shareInstance();
  std::weak_ptr<Cell> weakCell = platform::weakSelf(&cell);
  for (const auto& button : counting) {
    const RPList entry = *button->model();
    // One countdown is registered per counting entry, starting from its free_times and under a key
    // made from the menu id and the entry.
    countdown.time(
        static_cast<double>(entry.free_times),
        [weakCell, button](double remaining) {
          // Several entries may count at once while the panel has a single label, so a tick writes
          // its text just while its own button is selected.
          auto self = weakCell.lock();
          if (self && button->isSelected())
            self->countLabel->setText(activities::daysHoursMinutesText(remaining));
        },
        [weakCell, button, id = entry.ID](const std::string&) {
          // At the end of the countdown the handler, if there is one, is asked to reload with the
          // entry's id, which was captured by value when the countdown was registered.
          if (auto self = weakCell.lock())
            if (self->eventHandlerBlock()) self->sendEvent(SubviewEventReload, id);
        },
        activities::offerCountdownKey(activities::kCabinetMenuId, entry));
  }
}

// The button's current title decides what a tap does: the claim title sends the claim request for
// the selected entry, anything else passes the entry on as an order. The title compared here must
// therefore stay the constant that selectCabinetEntry sets.
template <class Cell>
void cabinetStateClick(Cell& cell, platform::Button& pressed) {
  // Nothing can be claimed or ordered until a record is bound and an entry has been selected.
  if (!cell.selectmodel || !cell.model) return;
  if (pressed.currentTitle() == activities::kOfferClaimTitle) {
    activities::claimOfferEntry(cell, cell.model->menu_id, *cell.selectmodel, "/getprop/infinite");
  } else if (cell.eventHandlerBlock()) {
    cell.sendEvent(SubviewEventMallOrder, *cell.selectmodel);
  }
}

// Makes the entry buttons in the given parent, then the state views. In landscape descBg must
// exist by then, because the state views go into it.
template <class Cell>
void makeCabinetButtons(Cell& cell, platform::View& parent) {
  constexpr platform::DesignOrientation orientation = Cell::kDesignOrientation;
  // The order in this array is the link to the data: bindCabinet puts entry i into button i.
  cell.welfarecellArray.clear();
  for (size_t i = 0; i < kCabinetButtons; ++i) {
    std::shared_ptr<ZRResourceBtn> button;
    if constexpr (orientation == kPortraitCanvas) {
      // The column has a step of 95 units, so the fourth button covers 285 to 380.
      button = std::make_shared<ZRPorResourceBtn>(
          platform::designRect(orientation, {0, static_cast<double>(i) * 95, 98, 95}));
    } else {
      // Even positions go to the left column and the first two to the upper row: 0 at (18, 7), 1
      // at (126, 7), 2 at (18, 117) and 3 at (126, 117).
      button = std::make_shared<ZRResourceBtn>(
          platform::designRect(orientation,
                               {i % 2 == 0 ? 18.0 : 126.0, i < 2 ? 7.0 : 117.0, 98, 105}),
          orientation);
    }
    button->drawIt();
    button->setUserInteractionEnabled(true);
    // The first button starts out selected, so the first bind opens the panel on the first entry.
    button->setSelected(i == 0);
    button->setAccessibilityIdentifier("ResourceCabinet.entry." + std::to_string(i));
    // The cell owns the button and the button owns this handler; holding the cell weakly keeps the
    // two from keeping each other alive.
    button->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(&cell, [](Cell& self, platform::Control& control) {
                        if (auto* pressed = dynamic_cast<ZRResourceBtn*>(&control))
                          self.tapResourcePropsView(*pressed);
                      }));
    parent.addSubview(button);
    cell.welfarecellArray.push_back(button);
    // Stays hidden until a bind has an entry for it.
    button->setHidden(true);
  }
  if constexpr (orientation == kPortraitCanvas)
    buildCabinetStateButtons(cell, orientation, *cell.contentView());
  else
    buildCabinetStateButtons(cell, orientation, *cell.descBg);
  // Lifting the finger outside the button counts as a tap too, unlike the entry buttons, which
  // react to a lift inside alone.
  cell.stateBtn->addTarget(
      platform::ControlEvents::TouchUpInside | platform::ControlEvents::TouchUpOutside,
      platform::bindWeak(&cell, [](Cell& self, platform::Control& control) {
        if (auto* pressed = dynamic_cast<platform::Button*>(&control)) self.stateBtnClick(*pressed);
      }));
}

// Landscape: a two-by-two grid of entries on the board with the rule line
// under it, the panel at the right.
template <class Cell>
void drawCabinetGrid(Cell& cell) {
  const auto s = [](double v) { return platform::designScale(kLandscapeCanvas, v); };
  const auto& board = cell.cellContentImage();
  board->setImageNamed("ZRDAXSDK.bundle/mall/bg_content");
  board->setUserInteractionEnabled(true);
  const double BW = board->frame().width();
  const double BH = board->frame().height();
  // The panel hangs on the board's right edge: it starts 206 units before the edge and is 192
  // wide, which leaves 14 free. It is created before makeCabinetButtons, which puts the state
  // views into it.
  cell.descBg =
      std::make_shared<platform::ImageView>(platform::Rect{BW - s(206), s(7), s(192), s(235)});
  cell.descBg->setImageNamed("ZRDAXSDK.bundle/mall/bg_shopprop");
  cell.descBg->setUserInteractionEnabled(true);
  cell.descBg->setHidden(true);
  makeCabinetButtons(cell, *board);
  cell.ruleContent =
      cabinetLabel(platform::Font::named("FZCuYuan-M03S", s(8)),
                   platform::Color::rgb255(231, 146, 92), platform::TextAlignment::Left);
  cell.ruleContent->setFrame({s(20), BH - s(26), s(206), s(26)});
  board->addSubview(cell.ruleContent);
  board->addSubview(cell.descBg);
  cell.propsName = cabinetLabel(platform::Font::boldSystemFont(s(10)), kCabinetBrown,
                                platform::TextAlignment::Center);
  cell.propsName->setFrame(platform::designRect(kLandscapeCanvas, {48, 12, 100, 20}));
  cell.descBg->addSubview(cell.propsName);
  cell.propsImg = std::make_shared<platform::ImageView>(
      platform::designRect(kLandscapeCanvas, {75, 34, 53, 53}));
  cell.descBg->addSubview(cell.propsImg);
  const double DW = cell.descBg->frame().width();
  const double DH = cell.descBg->frame().height();
  // With a panel of 192 by 235 the text area is 149 by 63 and ends at 175, just above the
  // countdown line at 177 and the buttons at 189.
  cell.scrollView = std::make_shared<platform::ScrollView>(
      platform::Rect{s(23), s(112), DW - s(43), DH - s(172)});
  cell.scrollView->setContentSize(cell.scrollView->frame().size);
  cell.scrollView->setClipsToBounds(true);
  cell.descBg->addSubview(cell.scrollView);
  const double SW = cell.scrollView->frame().width();
  const platform::Font titleFont = platform::Font::named("FZCuYuan-M03S", s(8));
  const platform::Font itemFont = platform::Font::named("Helvetica", s(8));
  const platform::Color itemColor = platform::Color::rgb255(164, 100, 36);
  cell.getnowTitle = cabinetLabel(titleFont, kCabinetBrown, platform::TextAlignment::Left);
  // The four labels are stacked from the top with one-line heights: headings at 5 and 25, texts at
  // 15 and 35. Selecting an entry later gives the texts their real height.
  cell.getnowTitle->setFrame({s(5), s(5), SW - s(8), s(10)});
  cell.getnowDesc = cabinetLabel(itemFont, itemColor, platform::TextAlignment::Left);
  cell.getnowDesc->setFrame({s(12), s(15), SW - s(24), s(10)});
  cell.getdayTitle = cabinetLabel(titleFont, kCabinetBrown, platform::TextAlignment::Left);
  cell.getdayTitle->setFrame({s(5), cell.getnowDesc->frame().maxY(), SW - s(8), s(10)});
  cell.getdayDesc = cabinetLabel(itemFont, itemColor, platform::TextAlignment::Left);
  cell.getdayDesc->setFrame({s(12), cell.getdayTitle->frame().maxY(), SW - s(24), s(10)});
  for (const auto& label : {cell.getnowTitle, cell.getnowDesc, cell.getdayTitle, cell.getdayDesc})
    cell.scrollView->addSubview(label);
  // The state buttons came first; keep them above the panel's parts.
  for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
           cell.disableBtn, cell.stateBtn, cell.countLabel})
    cell.descBg->bringSubviewToFront(view);
}

// Portrait: a column of entries at the left, the panel beside it with a
// strip of each reward list.
template <class Cell>
void drawCabinetColumn(Cell& cell) {
  const auto& content = cell.contentView();
  // The backdrop is a sibling of the scrolling column and not its child, so it stands still while
  // the buttons move over it.
  cell.leftBg = std::make_shared<platform::ImageView>(
      platform::designRect(kPortraitCanvas, {36, 5, 95, 374}));
  cell.leftBg->setImageNamed("ZRDAXSDK.bundle/portrait/bg_resource");
  cell.leftBg->setUserInteractionEnabled(true);
  cell.leftBg->setHidden(true);
  content->addSubview(cell.leftBg);
  cell.leftScrollView = std::make_shared<platform::ScrollView>(
      platform::designRect(kPortraitCanvas, {36, 5, 98, 324}));
  cell.leftScrollView->setAccessibilityIdentifier("ResourceCabinet.column");
  cell.leftScrollView->setClipsToBounds(true);
  content->addSubview(cell.leftScrollView);
  cell.descBg = std::make_shared<platform::ImageView>(
      platform::designRect(kPortraitCanvas, {135, 28, 205, 280}));
  cell.descBg->setImageNamed("ZRDAXSDK.bundle/portrait/bg_shopprop");
  cell.descBg->setUserInteractionEnabled(true);
  cell.descBg->setHidden(true);
  // Needs both leftScrollView and descBg: the buttons go into the first, while the state views go
  // into the content view.
  makeCabinetButtons(cell, *cell.leftScrollView);
  // Four buttons of 95 make 380 units in a window of 324, so the column can be scrolled by 56.
  cell.leftScrollView->setContentSize(
      {platform::designScale(kPortraitCanvas, 98), platform::designScale(kPortraitCanvas, 380)});
  content->addSubview(cell.descBg);
  cell.propsName =
      cabinetLabel(platform::Font::boldSystemFont(platform::designScale(kPortraitCanvas, 10)),
                   kCabinetBrown, platform::TextAlignment::Center);
  cell.propsName->setFrame(platform::designRect(kPortraitCanvas, {48, 12, 100, 20}));
  cell.descBg->addSubview(cell.propsName);
  cell.propsImg = std::make_shared<platform::ImageView>(platform::designRect(
      kPortraitCanvas,
      {kPortraitPictureLeft, kPortraitPictureTop, kPortraitPictureSide, kPortraitPictureSide}));
  cell.descBg->addSubview(cell.propsImg);
  // The strip for rewards given at once is one tile row high (68 for tiles of 65); the daily strip
  // below it has room for two rows (135).
  cell.getnowScrollView = std::make_shared<platform::ScrollView>(
      platform::designRect(kPortraitCanvas, {32, 30, 160, 68}));
  cell.getnowScrollView->setContentSize(
      {platform::designScale(kPortraitCanvas, 155), platform::designScale(kPortraitCanvas, 68)});
  cell.getnowScrollView->setClipsToBounds(true);
  cell.descBg->addSubview(cell.getnowScrollView);
  cell.getdayScrollView = std::make_shared<platform::ScrollView>(
      platform::designRect(kPortraitCanvas, {32, 125, 160, 135}));
  cell.getdayScrollView->setContentSize(
      {platform::designScale(kPortraitCanvas, 160), platform::designScale(kPortraitCanvas, 135)});
  cell.getdayScrollView->setClipsToBounds(true);
  cell.descBg->addSubview(cell.getdayScrollView);
  // descBg joined the content view after the state views, so they are raised above it again.
  for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
           cell.disableBtn, cell.stateBtn, cell.countLabel})
    content->bringSubviewToFront(view);
}

}  // namespace

// ---- Entry button and tile --------------------------------------------------

ZRResourceBtn::ZRResourceBtn(const platform::Rect& frame, platform::DesignOrientation orientation)
    : platform::Button(frame), orientation_(orientation) {}

// The icon doubles as the mark that the button has been drawn, so a second call does not add
// another set of views.
void ZRResourceBtn::drawIt() {
  if (icon) return;
  const CabinetEntryLayout& l = cabinetEntryLayout(orientation_);
  setBackgroundImage(platform::Image::named(l.normal), platform::ControlState::Normal);
  setBackgroundImage(platform::Image::named(l.selected), platform::ControlState::Selected);
  prop_getImg = std::make_shared<platform::ImageView>(platform::designRect(orientation_, l.marker));
  prop_getImg->setImageNamed(l.markerPicture);
  prop_getImg->setHidden(true);
  addSubview(prop_getImg);
  icon = std::make_shared<platform::ImageView>(platform::designRect(orientation_, l.icon));
  addSubview(icon);
  name = cabinetLabel(platform::Font::boldSystemFont(platform::designScale(orientation_, 10)),
                      kCabinetBrown, platform::TextAlignment::Center);
  name->setFrame(platform::designRect(orientation_, l.name));
  addSubview(name);
  money = cabinetLabel(platform::Font::boldSystemFont(platform::designScale(orientation_, 12)),
                       platform::Color::rgb255(255, 253, 248), platform::TextAlignment::Center);
  money->setFrame(platform::designRect(orientation_, l.money));
  addSubview(money);
}

// Needs drawIt to have run, since it writes into the views made there. The entry is copied, and
// this copy is what a selection reads later.
void ZRResourceBtn::setModel(const RPList& entry) {
  model_ = entry;
  icon->setImageURL(entry.prop_img);
  // Portrait draws white text with a coloured shadow through attributed strings; landscape uses
  // the plain fonts and colours set in drawIt.
  if (orientation_ == kPortraitCanvas) {
    name->setAttributedText(
        cabinetShadowed(entry.title, platform::designScale(orientation_, 11), kCabinetBrown));
    money->setAttributedText(cabinetShadowed(activities::offerMoneyText(entry.money),
                                             platform::designScale(orientation_, 12),
                                             platform::Color::rgb255(126, 30, 24)));
  } else {
    name->setText(entry.title);
    money->setText(activities::offerMoneyText(entry.money));
  }
  // The marker is set both ways on each bind, because the same button can get an entry with it
  // after one without.
  prop_getImg->setHidden(!activities::offerShowsMarker(entry));
}

ZRPorPropsBtn::ZRPorPropsBtn(const platform::Rect& frame) : platform::Button(frame) {}

// Builds the tile once, with the icon as the mark for that. The tile just displays a reward, so it
// takes no touches.
void ZRPorPropsBtn::drawIt() {
  if (icon) return;
  setUserInteractionEnabled(false);
  iconBg =
      std::make_shared<platform::ImageView>(platform::designRect(kPortraitCanvas, {3, 0, 46, 46}));
  iconBg->setImageNamed("ZRDAXSDK.bundle/portrait/bg_propsicon");
  iconBg->setUserInteractionEnabled(false);
  addSubview(iconBg);
  icon =
      std::make_shared<platform::ImageView>(platform::designRect(kPortraitCanvas, {0, 0, 46, 46}));
  iconBg->addSubview(icon);
  // Comes after the icon inside the plate so that the amount lies over the picture; its dark
  // translucent ground keeps white digits readable.
  num = cabinetLabel(
      platform::Font::named("FZCuYuan-M03S", platform::designScale(kPortraitCanvas, 8)),
      platform::Color::white(), platform::TextAlignment::Center);
  num->setBackgroundColor(platform::Color::black().withAlpha(0.3));
  num->setCornerRadius(2);
  num->setClipsToBounds(true);
  num->setFrame(platform::designRect(kPortraitCanvas, {0, 0, 18, 10}));
  iconBg->addSubview(num);
  name = cabinetLabel(
      platform::Font::named("FZCuYuan-M03S", platform::designScale(kPortraitCanvas, 8)),
      platform::Color::rgb255(101, 80, 46), platform::TextAlignment::Center);
  name->setFrame(platform::designRect(kPortraitCanvas, {0, 46, 52, 10}));
  addSubview(name);
}

void ZRPorPropsBtn::setModel(const RewardItem& item) {
  icon->setImageURL(item.icon);
  const std::string amount = std::to_string(item.amount);
  num->setText(amount);
  // The amount's box is as wide as the text plus 6 for padding, with 52 as the upper limit. Its
  // right edge stays at 45 units, so it grows to the left: at a scale of 1 a text of 20 gives a
  // box of 26, from 19 to 45.
  const double measured =
      std::ceil(platform::TextMeasurer::boundingRect(amount, num->font(), {44, 1e6}).width()) + 6;
  const double B = measured >= 52 ? 52 : measured;
  num->setFrame({platform::designScale(kPortraitCanvas, 45) - B,
                 platform::designScale(kPortraitCanvas, 34), B,
                 platform::designScale(kPortraitCanvas, 10)});
  name->setText(item.name);
  // The name's height is measured after its text is set, so a long name wraps and grows downwards
  // from the plate's lower edge.
  const double T =
      std::ceil(platform::TextMeasurer::boundingRect(item.name, name->font(), {52, 1e6}).height());
  name->setFrame({0, platform::designScale(kPortraitCanvas, 46),
                  platform::designScale(kPortraitCanvas, 46), T + 2});
}

// ---- The cell over either base ---------------------------------------------------

template <class Base>
ResourceCabinetBody<Base>::ResourceCabinetBody(platform::TableViewCellStyle style,
                                               std::string reuseIdentifier)
    : Base(style, std::move(reuseIdentifier)), ResourceCabinetParts(Base::kDesignOrientation) {}

template <class Base>
ResourceCabinetBody<Base>::~ResourceCabinetBody() = default;

// The base draws first and the cabinet's views are added on top of it. The landscape grid also
// takes its positions from the frame of the base's content image.
template <class Base>
void ResourceCabinetBody<Base>::drawIt() {
  Base::drawIt();
  if constexpr (Base::kDesignOrientation == kPortraitCanvas)
    drawCabinetColumn(*this);
  else
    drawCabinetGrid(*this);
}

template <class Base>
void ResourceCabinetBody<Base>::binDataWithEvent(const std::string& menuId,
                                                 const ZRMenuData& data) {
  bindCabinet(*this, menuId, data);
}

// A tap takes the same path as the selection made during a bind, so both leave the panel in the
// same state.
template <class Base>
void ResourceCabinetBody<Base>::tapResourcePropsView(ZRResourceBtn& pressed) {
  selectCabinetEntry(*this, pressed);
}

template <class Base>
void ResourceCabinetBody<Base>::stateBtnClick(platform::Button& pressed) {
  cabinetStateClick(*this, pressed);
}

template <class Base>
void ResourceCabinetBody<Base>::dayGiftImageClick() {
  // Before the first bind there is no record and so no menu id to claim for.
  if (!model) return;
  activities::claimMallDayGift(*this, this->dayGiftImage(), model->menu_id,
                               Base::kDesignOrientation);
}

// The member templates are defined in this source file, so the two cell types used elsewhere have
// to be instantiated here. A further base class needs its own line, or linking fails.
template class ResourceCabinetBody<ZRPropsRightBaseCell>;
template class ResourceCabinetBody<ZRPorContentMallCell>;

}  // namespace gamesdk
