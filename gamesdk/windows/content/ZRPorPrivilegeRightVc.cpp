/*
 * Shows the details of one privilege or recharge entry as a single-row table. A bind stores the
 * record, type and sub-index and reloads; the table then asks for the cell, which is picked by
 * type and filled from the matching record. Events from the cell return through a weakly bound
 * block to the handler set on this controller.
 */
#include "gamesdk/windows/content/ZRPorPrivilegeRightVc.h"

#include "gamesdk/windows/content/ContentCellClasses.h"
#include "gamesdk/windows/content/ContentLook.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/DesignScale.h"

namespace gamesdk {
namespace {

constexpr double kPrivilegeRightRowHeight = 378;

bool isPrivilegeRightType(long type) {
  return type >= 3 && type <= 5;
}

}  // namespace

ZRPorPrivilegeRightVc::ZRPorPrivilegeRightVc() = default;
ZRPorPrivilegeRightVc::~ZRPorPrivilegeRightVc() = default;

void ZRPorPrivilegeRightVc::bindViewWithPropsModel(const ZRJHPropsModel& record, long type,
                                                   long subViewIndex) {
  // The type, not the record's class, picks the slot. A privilege record bound with type 6 is not
  // stored but clears tcmodel_, so the cell gets an empty recharge record rather than an old one.
  if (isPrivilegeRightType(type))
    propsmodel_ = record;
  else
    tcmodel_.reset();
  storeAndReload(type, subViewIndex);
}

void ZRPorPrivilegeRightVc::bindViewWithPropsModel(const ZRTotalChargeModel& record, long type,
                                                   long subViewIndex) {
  // The mirror case: a recharge record under types 3 to 5 only clears propsmodel_.
  if (isPrivilegeRightType(type))
    propsmodel_.reset();
  else
    tcmodel_ = record;
  storeAndReload(type, subViewIndex);
}

void ZRPorPrivilegeRightVc::storeAndReload(long type, long subViewIndex) {
  // Both values must be in place before the reload, because cellForRowAtIndexPath reads them to
  // choose and fill the cell.
  type_ = type;
  currentindex_ = subViewIndex;
  tableView()->reloadData();
}

void ZRPorPrivilegeRightVc::viewDidLoad() {
  auto table = tableView();
  setUpContentList(*table, platform::designScale(platform::DesignOrientation::Portrait,
                                                 kPrivilegeRightRowHeight));
  // Cells are later requested by the class name for type_, so that name has to be one of the two
  // registered here.
  for (const long type : {3L, 6L})
    table->registerCellFactory(privilegeRightCellClassName(type), [](const std::string& className) {
      return ZRContentCellRegistry::shared().privilegeRight().make(className);
    });
}

long ZRPorPrivilegeRightVc::numberOfRowsInSection(platform::TableView&, long) {
  // The row exists even before the first bind; cellForRowAtIndexPath then works with empty
  // records.
  return 1;
}

double ZRPorPrivilegeRightVc::heightForRowAtIndexPath(platform::TableView&,
                                                      const platform::IndexPath&) {
  return platform::designScale(platform::DesignOrientation::Portrait, kPrivilegeRightRowHeight);
}

double ZRPorPrivilegeRightVc::estimatedHeightForRowAtIndexPath(platform::TableView&,
                                                               const platform::IndexPath&) {
  return platform::designScale(platform::DesignOrientation::Portrait, kPrivilegeRightRowHeight);
}

std::shared_ptr<platform::TableViewCell> ZRPorPrivilegeRightVc::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto plain =
      table.dequeueReusableCellWithIdentifier(privilegeRightCellClassName(type_), indexPath);
  auto cell = std::dynamic_pointer_cast<ZRPorRightContentCell>(plain);
  // A cell of another class, or none, is returned as it came, with no data or event block.
  if (!cell) return plain;
  cell->setUserInfo(userInfo_);
  // The same test as in the bind methods, so the record read here is the one they stored. value_or
  // supplies a default record when the slot is empty.
  if (isPrivilegeRightType(type_))
    cell->bindViewWithPropsModel(propsmodel_.value_or(ZRJHPropsModel{}), currentindex_);
  else
    cell->bindViewWithPropsModel(tcmodel_.value_or(ZRTotalChargeModel{}), currentindex_);
  // Set again on each request, as a cell may be reused. The handler is looked up when an event
  // arrives, so one set after the bind still receives it.
  cell->setEventHandlerBlock(platform::bindWeak(
      this, [](ZRPorPrivilegeRightVc& self, long type, const SubviewEventData& data) {
        if (!self.eventHandlerBlock_) return;
        // A copy: the block may set another one.
        auto block = self.eventHandlerBlock_;
        block(type, data);
      }));
  return cell;
}

}  // namespace gamesdk
