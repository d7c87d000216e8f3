#include "gamesdk/windows/content/ZRJHRightBaseController.h"

#include "gamesdk/windows/content/ContentCellClasses.h"
#include "gamesdk/windows/content/ContentLook.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/DesignScale.h"
#include "platform/values/TextNumbers.h"

namespace gamesdk {
namespace {
constexpr double kGiftsRowHeight = 367;
}  // namespace

ZRJHRightBaseController::ZRJHRightBaseController() = default;
ZRJHRightBaseController::~ZRJHRightBaseController() = default;

void ZRJHRightBaseController::bindViewWithEvent(const std::string& menuId, ZRMenuData data,
                                                long subViewIndex) {
  indexRow_ = subViewIndex;
  eventID_ = menuId;
  data_ = std::move(data);
  tableView()->reloadData();
}

std::string ZRJHRightBaseController::cellClassWithEvent(const std::string& menuId) const {
  return giftsCellClassName(menuId, ContentOrientation::Landscape);
}

void ZRJHRightBaseController::viewDidLoad() {
  auto table = tableView();
  setUpContentList(*table, platform::scaleForLandscape(kGiftsRowHeight));
  for (const auto& name : giftsCellClassNames(ContentOrientation::Landscape))
    table->registerCellFactory(name, [](const std::string& className) {
      return ZRContentCellRegistry::shared().giftsLandscape().make(className);
    });
}

long ZRJHRightBaseController::numberOfRowsInSection(platform::TableView&, long) {
  return 1;
}

double ZRJHRightBaseController::heightForRowAtIndexPath(platform::TableView&,
                                                        const platform::IndexPath&) {
  return platform::scaleForLandscape(kGiftsRowHeight);
}

double ZRJHRightBaseController::estimatedHeightForRowAtIndexPath(platform::TableView&,
                                                                 const platform::IndexPath&) {
  return platform::scaleForLandscape(kGiftsRowHeight);
}

std::shared_ptr<platform::TableViewCell> ZRJHRightBaseController::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  std::string identifier = cellClassWithEvent(eventID_);
  if (platform::integerValue(eventID_) == 9)
    identifier = menuNineCellClassName(indexRow_, ContentOrientation::Landscape);
  auto plain = table.dequeueReusableCellWithIdentifier(identifier, indexPath);
  auto cell = std::dynamic_pointer_cast<ZRRightViewCell>(plain);
  if (!cell) return plain;
  cell->setUserInfo(userInfo_);
  cell->binDataWithEvent(eventID_, data_, indexRow_);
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
