#pragma once
// The content area of the landscape gifts and discount windows: a table with
// one row, the activity cell of the chosen menu (ZRRightViewCell family,
// taken from the cell registry by class name). Row height 367 landscape
// design units.
//
// Each row build, in this order: dequeue by class name (the same cell object
// comes back for every bind of the same class), setUserInfo, bind,
// setEventHandlerBlock with a block that holds this table weakly and passes
// every event unchanged to eventHandlerBlock (dropped when the table or its
// block is gone). Make it with std::make_shared.
#include <memory>
#include <string>

#include "gamesdk/core/ZRJSuperRoleModel.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "platform/ui/TableViewController.h"

namespace gamesdk {

class ZRJHRightBaseController : public platform::TableViewController {
 public:
  ZRJHRightBaseController();
  ~ZRJHRightBaseController() override;

  long indexRow() const { return indexRow_; }
  const std::string& eventID() const { return eventID_; }
  const ZRMenuData& data() const { return data_; }
  const std::shared_ptr<const ZRJSuperRoleModel>& userInfo() const { return userInfo_; }
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> userInfo) {
    userInfo_ = std::move(userInfo);
  }
  const SubviewEventBlock& eventHandlerBlock() const { return eventHandlerBlock_; }
  void setEventHandlerBlock(SubviewEventBlock block) { eventHandlerBlock_ = std::move(block); }

  // Stores the sub-index, the menu id and the map, then reloads the row.
  void bindViewWithEvent(const std::string& menuId, ZRMenuData data, long subViewIndex);
  // The activity cell class of the menu id (before the menu-9 switch).
  std::string cellClassWithEvent(const std::string& menuId) const;

  void viewDidLoad() override;
  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  double estimatedHeightForRowAtIndexPath(platform::TableView&,
                                          const platform::IndexPath&) override;

 private:
  long indexRow_ = 0;
  std::string eventID_;
  ZRMenuData data_;
  std::shared_ptr<const ZRJSuperRoleModel> userInfo_;
  SubviewEventBlock eventHandlerBlock_;
};

}  // namespace gamesdk
