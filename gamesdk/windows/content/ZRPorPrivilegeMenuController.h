#ifndef GAMESDK_WINDOWS_CONTENT_ZRPORPRIVILEGEMENUCONTROLLER_H_
#define GAMESDK_WINDOWS_CONTENT_ZRPORPRIVILEGEMENUCONTROLLER_H_
// The left list of the portrait privilege and cumulative-recharge cells: the
// entries of the record's menu_info.list (privilege entries for types 3 to
// 5, recharge tiers for type 6), one of them highlighted. Rows are
// ZRPorPrivilegeMenuCell, 50 portrait design units high.
//
// The owning cell calls setDataType with the menu id's integer value, then
// setPropsModel or setTotalChargeModel with the record and the chosen index.
// One main-queue turn later the list reloads and highlights that row
// (scrolled to the top) without calling selectBlock; a record with an empty
// list is only stored. Only a tap calls selectBlock, also a tap on the
// highlighted row. Make it with std::make_shared.
#include <functional>
#include <memory>
#include <optional>

#include "gamesdk/service/records/WelfareRecords.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "platform/ui/TableViewController.h"

namespace gamesdk {

class ZRPorPrivilegeMenuController : public platform::TableViewController {
 public:
  ZRPorPrivilegeMenuController();
  ~ZRPorPrivilegeMenuController() override;

  // The row last tapped.
  const std::optional<platform::IndexPath>& selectedIndexPath() const { return selectedIndexPath_; }
  const std::optional<ZRJHPropsModel>& propsmodel() const { return propsmodel_; }
  const std::optional<ZRTotalChargeModel>& tcmodel() const { return tcmodel_; }
  long type() const { return type_; }

  void setDataType(long type) { type_ = type; }
  void setPropsModel(const ZRJHPropsModel& record, long index);
  void setTotalChargeModel(const ZRTotalChargeModel& record, long index);
  const SubviewIndexBlock& selectBlock() const { return selectBlock_; }
  void setSelectBlock(SubviewIndexBlock block) { selectBlock_ = std::move(block); }

  void viewDidLoad() override;
  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  double estimatedHeightForRowAtIndexPath(platform::TableView&,
                                          const platform::IndexPath&) override;
  void didSelectRowAtIndexPath(platform::TableView& table,
                               const platform::IndexPath& indexPath) override;

 private:
  void highlightOnNextTurn(long index);

  std::optional<platform::IndexPath> selectedIndexPath_;
  std::optional<ZRJHPropsModel> propsmodel_;
  std::optional<ZRTotalChargeModel> tcmodel_;
  long type_ = 0;
  SubviewIndexBlock selectBlock_;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_ZRPORPRIVILEGEMENUCONTROLLER_H_
