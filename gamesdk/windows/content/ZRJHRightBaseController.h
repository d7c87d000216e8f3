#ifndef GAMESDK_WINDOWS_CONTENT_ZRJHRIGHTBASECONTROLLER_H_
#define GAMESDK_WINDOWS_CONTENT_ZRJHRIGHTBASECONTROLLER_H_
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

#endif  // GAMESDK_WINDOWS_CONTENT_ZRJHRIGHTBASECONTROLLER_H_
