#ifndef GAMESDK_WINDOWS_CONTENT_ZRPORMALLCONTENTCONTROLLER_H_
#define GAMESDK_WINDOWS_CONTENT_ZRPORMALLCONTENTCONTROLLER_H_
// The content area of the portrait mall window: the mall activity cell of the chosen menu
// (ZRPorContentMallCell family; the base cell until the first bind), row height 440
// portrait design units. Rows are built as ContentTable says.
#include "gamesdk/windows/content/ContentTable.h"

namespace gamesdk {

class ZRPorMallContentController : public ContentTable {
 public:
  ZRPorMallContentController();
  ~ZRPorMallContentController() override;

  // Stores the menu id and the map, then reloads the row.
  void bindViewWithEvent(const std::string& menuId, ZRMenuData data) {
    bindRow(menuId, std::move(data), 0);
  }

 protected:
  bool bindCell(ZRContentCell& cell) override;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_ZRPORMALLCONTENTCONTROLLER_H_
