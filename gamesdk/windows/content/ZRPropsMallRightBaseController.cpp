#include "gamesdk/windows/content/ZRPropsMallRightBaseController.h"

#include "gamesdk/windows/content/ContentCellClasses.h"
#include "gamesdk/windows/content/ContentLook.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/DesignScale.h"

namespace gamesdk {
namespace {
constexpr double kMallRowHeight = 375;
}  // namespace

ZRPropsMallRightBaseController::ZRPropsMallRightBaseController() = default;
ZRPropsMallRightBaseController::~ZRPropsMallRightBaseController() = default;

void ZRPropsMallRightBaseController::bindViewWithEvent(const std::string& menuId, ZRMenuData data) {
  eventID_ = menuId;
  data_ = std::move(data);
  tableView()->reloadData();
}

std::string ZRPropsMallRightBaseController::cellClassWithEvent(const std::string& menuId) const {
  return mallCellClassName(menuId, ContentOrientation::Landscape);
}

void ZRPropsMallRightBaseController::viewDidLoad() {
  auto table = tableView();
  setUpContentList(*table, platform::scaleForLandscape(kMallRowHeight));
  for (const auto& name : mallCellClassNames(ContentOrientation::Landscape))
    table->registerCellFactory(name, [](const std::string& className) {
      return ZRContentCellRegistry::shared().mallLandscape().make(className);
    });
}

long ZRPropsMallRightBaseController::numberOfRowsInSection(platform::TableView&, long) {
  return 1;
}

double ZRPropsMallRightBaseController::heightForRowAtIndexPath(platform::TableView&,
                                                               const platform::IndexPath&) {
  return platform::scaleForLandscape(kMallRowHeight);
}

double ZRPropsMallRightBaseController::estimatedHeightForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath&) {
  return platform::scaleForLandscape(kMallRowHeight);
}

std::shared_ptr<platform::TableViewCell> ZRPropsMallRightBaseController::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto plain = table.dequeueReusableCellWithIdentifier(cellClassWithEvent(eventID_), indexPath);
  auto cell = std::dynamic_pointer_cast<ZRPropsRightBaseCell>(plain);
  if (!cell) return plain;
  cell->setUserInfo(userInfo_);
  cell->binDataWithEvent(eventID_, data_);
  cell->setEventHandlerBlock(
      [weak = platform::weakSelf(this)](long type, const SubviewEventData& data) {
        auto self = weak.lock();
        if (!self || !self->eventHandlerBlock_) return;
        auto block = self->eventHandlerBlock_;
        block(type, data);
      });
  return cell;
}

}  // namespace gamesdk
