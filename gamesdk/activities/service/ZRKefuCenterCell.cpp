#include "gamesdk/activities/service/ZRKefuCenterCell.h"

#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Label.h"

namespace gamesdk {

ZRKefuCenterCell::~ZRKefuCenterCell() = default;

void ZRKefuCenterCell::drawIt() {
  ZRRightViewCell::drawIt();
  titleLabel()->setText(activities::KefuCenterPage::kTitle);
  page_ = activities::KefuCenterPage::create(platform::weakSelf<ZRContentCell>(this).lock(),
                                             *contentView(), dayGiftImage(), false);
}

void ZRKefuCenterCell::binDataWithEvent(const std::string& menuId, const ZRMenuData& data, long) {
  page_->bind(menuId, data);
}

void ZRKefuCenterCell::dayGiftImageClick() {
  page_->dayGiftImageClick();
}

ZRPorKefuCenterCell::~ZRPorKefuCenterCell() = default;

void ZRPorKefuCenterCell::drawIt() {
  ZRPorContentGiftCell::drawIt();
  titleLabel()->setText(activities::KefuCenterPage::kTitle);
  page_ = activities::KefuCenterPage::create(platform::weakSelf<ZRContentCell>(this).lock(),
                                             *contentView(), dayGiftImage(), true);
}

void ZRPorKefuCenterCell::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                           long) {
  page_->bind(menuId, data);
}

void ZRPorKefuCenterCell::dayGiftImageClick() {
  page_->dayGiftImageClick();
}

}  // namespace gamesdk
