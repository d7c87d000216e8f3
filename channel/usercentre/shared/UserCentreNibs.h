#ifndef CHANNEL_USERCENTRE_SHARED_USERCENTRENIBS_H_
#define CHANNEL_USERCENTRE_SHARED_USERCENTRENIBS_H_
// The user centre's table cells: a cell class built in code is registered
// under a name and woken as if loaded from a nib; lists dequeue their rows
// named for the UI driver and bind them from their records.

#include <memory>
#include <string>

#include "channel/helpers/URLEncode.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

// Registers Cell's nib under `name` (a text that outlives the registry).
// The user centre's nibs are registered together, once per context, by
// registerUserCentreScenes.
template <class Cell>
void registerCellNib(platform::SceneRegistry& registry, const char* name = Cell::kReuseIdentifier) {
  registry.registerNib(name, [name](platform::Scene& scene) {
    auto cell = std::make_shared<Cell>(platform::TableViewCellStyle::Default, name);
    cell->awakeFromNib();
    scene.addTopLevelObject(cell);
  });
}

// Has `table` load its rows of that name from Cell's nib.
template <class Cell>
void registerTableCell(platform::TableView& table, const char* name = Cell::kReuseIdentifier) {
  table.registerCellFactory(name, [name](const std::string&) {
    return platform::viewFromNib<Cell>(name, URLEncode::getSdkBundle());
  });
}

// Dequeues Cell for `indexPath` and names it `idPrefix` + the row number.
template <class Cell>
std::shared_ptr<Cell> dequeueNamedCell(platform::TableView& table,
                                       const platform::IndexPath& indexPath,
                                       const std::string& idPrefix) {
  auto cell = table.dequeueReusableCell<Cell>(Cell::kReuseIdentifier, indexPath);
  if (cell) cell->setAccessibilityIdentifier(idPrefix + std::to_string(indexPath.row));
  return cell;
}

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_SHARED_USERCENTRENIBS_H_
