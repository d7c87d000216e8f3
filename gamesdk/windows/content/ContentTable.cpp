/*
 * Shows one activity cell and picks its class afresh on each row build. viewDidLoad registers a
 * factory per class name; bindRow then stores the menu state and reloads, which leads the table
 * back to cellForRowAtIndexPath. There the stored menu id becomes a class name, the dequeued cell
 * is bound by the subclass, and its events are routed to this table's block.
 */
#include "gamesdk/windows/content/ContentTable.h"

#include "gamesdk/windows/content/ContentLook.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/DesignScale.h"
#include "platform/values/TextNumbers.h"

namespace gamesdk {

ContentTable::ContentTable(ContentTableShape shape) : shape_(shape) {}
ContentTable::~ContentTable() = default;

// The role record is not a parameter, so call setUserInfo first if it changed. The fields are
// stored before the reload because the row build reads them.
void ContentTable::bindRow(const std::string& menuId, ZRMenuData data, long subViewIndex) {
  indexRow_ = subViewIndex;
  eventID_ = menuId;
  data_ = std::move(data);
  tableView()->reloadData();
}

std::string ContentTable::cellClassWithEvent(const std::string& menuId) const {
  return shape_.family == ContentTableShape::Family::Gifts
             ? giftsCellClassName(menuId, shape_.orientation)
             : mallCellClassName(menuId, shape_.orientation);
}

double ContentTable::rowPoints() const {
  return platform::designScale(shape_.orientation, shape_.rowHeight);
}

void ContentTable::viewDidLoad() {
  auto table = tableView();
  setUpContentList(*table, rowPoints());
  // These names must cover whatever cellForRowAtIndexPath can ask for, including the menu 9
  // questionnaire class, since cells are dequeued by class name.
  const auto names = shape_.family == ContentTableShape::Family::Gifts
                         ? giftsCellClassNames(shape_.orientation)
                         : mallCellClassNames(shape_.orientation);
  for (const auto& name : names)
    table->registerCellFactory(
        name,
        [shape = shape_](const std::string& className) -> std::shared_ptr<platform::TableViewCell> {
          // The shape is captured by value, so the factory holds no pointer to this table. The
          // registry is looked up per cell, not at registration.
          auto& registry = ZRContentCellRegistry::shared();
          const bool landscape = shape.orientation == platform::DesignOrientation::Landscape;
          if (shape.family == ContentTableShape::Family::Gifts) {
            if (landscape) return registry.giftsLandscape().make(className);
            return registry.giftsPortrait().make(className);
          }
          if (landscape) return registry.mallLandscape().make(className);
          return registry.mallPortrait().make(className);
        });
}

long ContentTable::numberOfRowsInSection(platform::TableView&, long) {
  return 1;
}

double ContentTable::heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) {
  return rowPoints();
}

double ContentTable::estimatedHeightForRowAtIndexPath(platform::TableView&,
                                                      const platform::IndexPath&) {
  return rowPoints();
}

std::shared_ptr<platform::TableViewCell> ContentTable::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  std::string identifier = cellClassWithEvent(eventID_);
  // With both menu 9 entries present, id "9" and sub-index 1 select the questionnaire class,
  // sub-index 0 the coin shop. Mall tables skip this.
  if (shape_.family == ContentTableShape::Family::Gifts && platform::integerValue(eventID_) == 9)
    identifier = menuNineCellClassName(indexRow_, shape_.orientation);
  auto plain = table.dequeueReusableCellWithIdentifier(identifier, indexPath);
  auto cell = std::dynamic_pointer_cast<ZRContentCell>(plain);
  // On this early return the cell gets neither an event block nor didBindCell.
  if (!cell || !bindCell(*cell)) return plain;
  cell->setEventHandlerBlock(
      platform::bindWeak(this, [](ContentTable& self, long type, const SubviewEventData& data) {
        if (!self.eventHandlerBlock_) return;
        // A copy: the block may set another one.
        auto block = self.eventHandlerBlock_;
        block(type, data);
      }));
  didBindCell(*cell);
  return cell;
}

}  // namespace gamesdk
