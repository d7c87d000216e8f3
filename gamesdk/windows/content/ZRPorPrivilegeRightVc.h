#ifndef GAMESDK_WINDOWS_CONTENT_ZRPORPRIVILEGERIGHTVC_H_
#define GAMESDK_WINDOWS_CONTENT_ZRPORPRIVILEGERIGHTVC_H_
// The right column of the portrait privilege and cumulative-recharge cells:
// a table with one row, 378 portrait design units high, showing the chosen
// entry. Types 3 to 5 show ZRPorPrivilegeRightCell, any other type
// ZRPorTotalChargeRightCell (whatever was bound before), both taken from the
// cell registry's right-cell family.
//
// Row build, in this order: dequeue by class name, setUserInfo,
// bindViewWithPropsModel with the record of the type and currentindex,
// setEventHandlerBlock with a block that holds this controller weakly and
// passes every event unchanged to eventHandlerBlock. Make it with
// std::make_shared.
#include <memory>
#include <optional>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/records/WelfareRecords.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "platform/ui/TableViewController.h"

namespace gamesdk {

class ZRPorPrivilegeRightVc : public platform::TableViewController {
 public:
  ZRPorPrivilegeRightVc();
  ~ZRPorPrivilegeRightVc() override;

  const std::optional<ZRJHPropsModel>& propsmodel() const { return propsmodel_; }
  const std::optional<ZRTotalChargeModel>& tcmodel() const { return tcmodel_; }
  long currentindex() const { return currentindex_; }
  long type() const { return type_; }
  const std::shared_ptr<const ZRJSuperRoleModel>& userInfo() const { return userInfo_; }
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> userInfo) {
    userInfo_ = std::move(userInfo);
  }
  const SubviewEventBlock& eventHandlerBlock() const { return eventHandlerBlock_; }
  void setEventHandlerBlock(SubviewEventBlock block) { eventHandlerBlock_ = std::move(block); }

  // Types 3 to 5 keep the record as propsmodel, any other type as tcmodel
  // (a record of the other kind leaves that slot empty); then the type and
  // the index are stored and the row reloads.
  void bindViewWithPropsModel(const ZRJHPropsModel& record, long type, long subViewIndex);
  void bindViewWithPropsModel(const ZRTotalChargeModel& record, long type, long subViewIndex);

  void viewDidLoad() override;
  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  double estimatedHeightForRowAtIndexPath(platform::TableView&,
                                          const platform::IndexPath&) override;

 private:
  void storeAndReload(long type, long subViewIndex);

  std::optional<ZRJHPropsModel> propsmodel_;
  std::optional<ZRTotalChargeModel> tcmodel_;
  long currentindex_ = 0;
  long type_ = 0;
  std::shared_ptr<const ZRJSuperRoleModel> userInfo_;
  SubviewEventBlock eventHandlerBlock_;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_ZRPORPRIVILEGERIGHTVC_H_
