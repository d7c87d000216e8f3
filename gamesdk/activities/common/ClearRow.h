#pragma once
// A table row that lets its table's background show through: no selection
// look, and nothing drawn behind the row or its content view.
namespace platform {
class TableViewCell;
}

namespace gamesdk::activities {

void makeRowClear(platform::TableViewCell& row);

}  // namespace gamesdk::activities
