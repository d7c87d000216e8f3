#include "gamesdk/activities/service/ZRKefuCenterCell.h"

#include "platform/dispatch/WeakBind.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"

namespace gamesdk {

template <class Base>
KefuCenterBody<Base>::~KefuCenterBody() = default;

template <class Base>
void KefuCenterBody<Base>::drawIt() {
  Base::drawIt();
  this->titleLabel()->setText(activities::KefuCenterPage::kTitle);
  page_ = activities::KefuCenterPage::create(platform::weakSelf<ZRContentCell>(this).lock(),
                                             *this->contentView(), this->dayGiftImage(),
                                             Base::kDesignOrientation);
}

template <class Base>
void KefuCenterBody<Base>::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                            long) {
  // The page reads only the menu id and the daily gift of its record: the
  // header band carries no tip line.
  page_->bind(menuId, data);
}

template <class Base>
void KefuCenterBody<Base>::dayGiftImageClick() {
  page_->dayGiftImageClick();
}

template class KefuCenterBody<ZRRightViewCell>;
template class KefuCenterBody<ZRPorContentGiftCell>;

}  // namespace gamesdk
