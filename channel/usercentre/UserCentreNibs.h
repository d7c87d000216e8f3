#pragma once
// The user centre's table-cell nibs: a cell class built in code is
// registered under a name and woken as if loaded from a nib.

#include <memory>

#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

// Registers Cell's nib under `name` (a text that outlives the registry), once.
template <class Cell>
void registerCellNib(const char* name) {
  auto& registry = platform::SceneRegistry::shared();
  if (registry.nib(name)) return;
  registry.registerNib(name, [name](platform::Scene& scene) {
    auto cell = std::make_shared<Cell>(platform::TableViewCellStyle::Default, name);
    cell->awakeFromNib();
    scene.addTopLevelObject(cell);
  });
}

// Registers Cell's nib under its reuse identifier, once.
template <class Cell>
void registerCellNib() {
  registerCellNib<Cell>(Cell::kReuseIdentifier);
}

}  // namespace channel
