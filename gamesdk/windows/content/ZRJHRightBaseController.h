#pragma once
// The content area of the landscape gifts and discount windows: the activity
// cell of the chosen menu (ZRRightViewCell family), row height 367
// landscape design units. Rows are built as ContentTable says.
#include "gamesdk/windows/content/ContentTable.h"

namespace gamesdk {

class ZRJHRightBaseController : public ContentTable {
 public:
  ZRJHRightBaseController();
  ~ZRJHRightBaseController() override;

  long indexRow() const { return subViewIndex(); }
  // Stores the sub-index, the menu id and the map, then reloads the row.
  void bindViewWithEvent(const std::string& menuId, ZRMenuData data, long subViewIndex) {
    bindRow(menuId, std::move(data), subViewIndex);
  }

 protected:
  bool bindCell(ZRContentCell& cell) override;
};

}  // namespace gamesdk
