#ifndef GAMESDK_WINDOWS_CONTENT_CONTENTTABLE_H_
#define GAMESDK_WINDOWS_CONTENT_CONTENTTABLE_H_
// What the four content tables of the operations windows share (landscape and
// portrait, gifts and mall): a table with one row, the activity cell of the
// chosen menu, made by the cell registry from its class name.
//
// Each row build, in this order: dequeue by class name (the same cell object
// comes back for every bind of the same class), setUserInfo, bind (the
// subclass's bindCell, which knows its family's bind), setEventHandlerBlock
// with a block that holds this table weakly and passes every event unchanged
// to eventHandlerBlock (dropped when the table or its block is gone), then
// didBindCell. The block is set after the bind, so an event a new cell raises
// inside its first bind is not delivered. A dequeued cell of another family is
// returned as it is. Make the tables with std::make_shared.
#include <memory>
#include <string>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/windows/content/ContentCellClasses.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/TableViewController.h"

namespace gamesdk {

class ZRContentCell;

// Which registry family a table takes its cells from, and its row.
struct ContentTableShape {
  enum class Family { Gifts, Mall };
  Family family;
  platform::DesignOrientation orientation;
  // In design units of the orientation.
  double rowHeight;
};

class ContentTable : public platform::TableViewController {
 public:
  explicit ContentTable(ContentTableShape shape);
  ~ContentTable() override;

  const std::string& eventID() const { return eventID_; }
  const ZRMenuData& data() const { return data_; }
  const std::shared_ptr<const ZRJSuperRoleModel>& userInfo() const { return userInfo_; }
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> userInfo) {
    userInfo_ = std::move(userInfo);
  }
  const SubviewEventBlock& eventHandlerBlock() const { return eventHandlerBlock_; }
  void setEventHandlerBlock(SubviewEventBlock block) { eventHandlerBlock_ = std::move(block); }

  // The activity cell class of the menu id (for gifts, before the menu-9
  // switch).
  std::string cellClassWithEvent(const std::string& menuId) const;

  void viewDidLoad() override;
  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  double estimatedHeightForRowAtIndexPath(platform::TableView&,
                                          const platform::IndexPath&) override;

 protected:
  // Stores the sub-index, the menu id and the map, then reloads the row.
  void bindRow(const std::string& menuId, ZRMenuData data, long subViewIndex);
  long subViewIndex() const { return indexRow_; }
  // Binds a cell of this table's family (after setUserInfo); false for a
  // cell of another family, which is then left as it is.
  virtual bool bindCell(ZRContentCell& cell) = 0;
  // After the event block is set.
  virtual void didBindCell(ZRContentCell&) {}

 private:
  double rowPoints() const;

  ContentTableShape shape_;
  long indexRow_ = 0;
  std::string eventID_;
  ZRMenuData data_;
  std::shared_ptr<const ZRJSuperRoleModel> userInfo_;
  SubviewEventBlock eventHandlerBlock_;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_CONTENTTABLE_H_
