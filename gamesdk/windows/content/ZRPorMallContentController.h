#pragma once
// The content area of the portrait mall window: a table with one row, the
// mall activity cell of the chosen menu (ZRPorContentMallCell family, taken
// from the cell registry by class name; the base cell until the first bind).
// Row height 440 portrait design units.
//
// Each row build, in this order: dequeue by class name, setUserInfo, bind,
// setEventHandlerBlock with a block that holds this table weakly and passes
// every event unchanged to eventHandlerBlock (dropped when the table or its
// block is gone). The block is set after the bind, so an event a new cell
// raises inside its first bind is not delivered. Make it with
// std::make_shared.
#include <memory>
#include <string>

#include "gamesdk/core/ZRJSuperRoleModel.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "platform/ui/TableViewController.h"

namespace gamesdk {

class ZRPorMallContentController : public platform::TableViewController {
 public:
  ZRPorMallContentController();
  ~ZRPorMallContentController() override;

  const std::shared_ptr<const ZRJSuperRoleModel>& userInfo() const { return userInfo_; }
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> userInfo) {
    userInfo_ = std::move(userInfo);
  }
  const SubviewEventBlock& eventHandlerBlock() const { return eventHandlerBlock_; }
  void setEventHandlerBlock(SubviewEventBlock block) { eventHandlerBlock_ = std::move(block); }
  const std::string& eventID() const { return eventID_; }
  const ZRMenuData& data() const { return data_; }

  // Stores the menu id and the map, then reloads the row.
  void bindViewWithEvent(const std::string& menuId, ZRMenuData data);
  std::string cellClassWithEvent(const std::string& menuId) const;

  void viewDidLoad() override;
  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  double estimatedHeightForRowAtIndexPath(platform::TableView&,
                                          const platform::IndexPath&) override;

 private:
  std::shared_ptr<const ZRJSuperRoleModel> userInfo_;
  SubviewEventBlock eventHandlerBlock_;
  std::string eventID_;
  ZRMenuData data_;
};

}  // namespace gamesdk
