#ifndef PLATFORM_UI_TABLEVIEWDATASOURCE_H_
#define PLATFORM_UI_TABLEVIEWDATASOURCE_H_
// What a table view shows: sections, rows and a cell for each row. Held
// weakly by the table; every method has a default.
#include "platform/ui/IndexPath.h"

#include <memory>

namespace platform {

class TableView;
class TableViewCell;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;

  virtual long numberOfSectionsInTableView(TableView&) { return 1; }
  virtual long numberOfRowsInSection(TableView&, long /*section*/) { return 0; }
  // Usually a cell from TableView::dequeueReusableCell. nullptr (the
  // default) shows an empty cell.
  virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) {
    return nullptr;
  }
};

}  // namespace platform

#endif  // PLATFORM_UI_TABLEVIEWDATASOURCE_H_
