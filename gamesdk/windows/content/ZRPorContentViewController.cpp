#include "gamesdk/windows/content/ZRPorContentViewController.h"

#include "gamesdk/windows/content/ContentCellClasses.h"
#include "gamesdk/windows/content/ContentLook.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/DesignScale.h"
#include "platform/values/TextNumbers.h"

namespace gamesdk {
namespace {
constexpr double kPorGiftsRowHeight = 525;
}  // namespace

ZRPorContentViewController::ZRPorContentViewController() = default;
ZRPorContentViewController::~ZRPorContentViewController() = default;

void ZRPorContentViewController::bindViewWithEvent(const std::string& menuId, ZRMenuData data,
                                                   long subViewIndex) {
  indexRow_ = subViewIndex;
  eventID_ = menuId;
  data_ = std::move(data);
  tableView()->reloadData();
}

std::string ZRPorContentViewController::cellClassWithEvent(const std::string& menuId) const {
  return giftsCellClassName(menuId, ContentOrientation::Portrait);
}

void ZRPorContentViewController::viewDidLoad() {
  auto table = tableView();
  setUpContentList(*table, platform::scaleForPortrait(kPorGiftsRowHeight));
  for (const auto& name : giftsCellClassNames(ContentOrientation::Portrait))
    table->registerCellFactory(name, [](const std::string& className) {
      return ZRContentCellRegistry::shared().giftsPortrait().make(className);
    });
}

long ZRPorContentViewController::numberOfRowsInSection(platform::TableView&, long) {
  return 1;
}

double ZRPorContentViewController::heightForRowAtIndexPath(platform::TableView&,
                                                           const platform::IndexPath&) {
  return platform::scaleForPortrait(kPorGiftsRowHeight);
}

double ZRPorContentViewController::estimatedHeightForRowAtIndexPath(platform::TableView&,
                                                                    const platform::IndexPath&) {
  return platform::scaleForPortrait(kPorGiftsRowHeight);
}

std::shared_ptr<platform::TableViewCell> ZRPorContentViewController::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  std::string identifier = cellClassWithEvent(eventID_);
  if (platform::integerValue(eventID_) == 9)
    identifier = menuNineCellClassName(indexRow_, ContentOrientation::Portrait);
  auto plain = table.dequeueReusableCellWithIdentifier(identifier, indexPath);
  auto cell = std::dynamic_pointer_cast<ZRPorContentGiftCell>(plain);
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
  cell->setSelectBlock([weak = platform::weakSelf(this)](long index) {
    auto self = weak.lock();
    if (!self || !self->selectBlock_) return;
    auto block = self->selectBlock_;
    block(index);
  });
  cell->setDay_selectBlock([weak = platform::weakSelf(this)](long index) {
    auto self = weak.lock();
    if (!self || !self->daySelectBlock_) return;
    auto block = self->daySelectBlock_;
    block(index);
  });
  return cell;
}

}  // namespace gamesdk
