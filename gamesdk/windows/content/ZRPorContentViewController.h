#ifndef GAMESDK_WINDOWS_CONTENT_ZRPORCONTENTVIEWCONTROLLER_H_
#define GAMESDK_WINDOWS_CONTENT_ZRPORCONTENTVIEWCONTROLLER_H_
// The content area of the portrait gifts and discount windows: the activity
// cell of the chosen menu (ZRPorContentGiftCell family), row height 525
// portrait design units. Rows are built as ContentTable says; after the
// event block the cell's selectBlock and day_selectBlock are set to
// forwarding blocks of the same kind.
#include "gamesdk/windows/content/ContentTable.h"

namespace gamesdk {

class ZRPorContentViewController : public ContentTable {
 public:
  ZRPorContentViewController();
  ~ZRPorContentViewController() override;

  long indexRow() const { return subViewIndex(); }
  // The sub-tab a cell reports as chosen.
  const SubviewIndexBlock& selectBlock() const { return selectBlock_; }
  void setSelectBlock(SubviewIndexBlock block) { selectBlock_ = std::move(block); }
  // The coin-shop / questionnaire switch of menu "9" (0 coin shop, 1 questionnaire).
  const SubviewIndexBlock& day_selectBlock() const { return daySelectBlock_; }
  void setDay_selectBlock(SubviewIndexBlock block) { daySelectBlock_ = std::move(block); }

  // Stores the sub-index, the menu id and the map, then reloads the row.
  void bindViewWithEvent(const std::string& menuId, ZRMenuData data, long subViewIndex) {
    bindRow(menuId, std::move(data), subViewIndex);
  }

 protected:
  bool bindCell(ZRContentCell& cell) override;
  void didBindCell(ZRContentCell& cell) override;

 private:
  SubviewIndexBlock selectBlock_;
  SubviewIndexBlock daySelectBlock_;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_ZRPORCONTENTVIEWCONTROLLER_H_
