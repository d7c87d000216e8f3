#include "gamesdk/windows/content/ZRPorMallContentController.h"

#include "gamesdk/windows/content/ContentCellClasses.h"
#include "gamesdk/windows/content/ContentLook.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/DesignScale.h"

namespace gamesdk {
namespace {
constexpr double kPorMallRowHeight = 440;
}  // namespace

ZRPorMallContentController::ZRPorMallContentController() = default;
ZRPorMallContentController::~ZRPorMallContentController() = default;

void ZRPorMallContentController::bindViewWithEvent(const std::string& menuId, ZRMenuData data) {
  eventID_ = menuId;
  data_ = std::move(data);
  tableView()->reloadData();
}

std::string ZRPorMallContentController::cellClassWithEvent(const std::string& menuId) const {
  return mallCellClassName(menuId, ContentOrientation::Portrait);
}

void ZRPorMallContentController::viewDidLoad() {
  auto table = tableView();
  setUpContentList(*table, platform::scaleForPortrait(kPorMallRowHeight));
  for (const auto& name : mallCellClassNames(ContentOrientation::Portrait))
    table->registerCellFactory(name, [](const std::string& className) {
      return ZRContentCellRegistry::shared().mallPortrait().make(className);
    });
}

long ZRPorMallContentController::numberOfRowsInSection(platform::TableView&, long) {
  return 1;
}

double ZRPorMallContentController::heightForRowAtIndexPath(platform::TableView&,
                                                           const platform::IndexPath&) {
  return platform::scaleForPortrait(kPorMallRowHeight);
}

double ZRPorMallContentController::estimatedHeightForRowAtIndexPath(platform::TableView&,
                                                                    const platform::IndexPath&) {
  return platform::scaleForPortrait(kPorMallRowHeight);
}

std::shared_ptr<platform::TableViewCell> ZRPorMallContentController::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto plain = table.dequeueReusableCellWithIdentifier(cellClassWithEvent(eventID_), indexPath);
  auto cell = std::dynamic_pointer_cast<ZRPorContentMallCell>(plain);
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
