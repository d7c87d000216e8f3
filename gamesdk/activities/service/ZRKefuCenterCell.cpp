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
  page_->bind(menuId, data);
  // The landscape header band carries the menu's tip line.
  if constexpr (Base::kDesignOrientation == platform::DesignOrientation::Landscape) {
    if (menuId == activities::KefuCenterPage::kMenuId) {
      const auto& model = page_->model();
      this->topTipLabel()->setText(model ? model->rule_1 : std::string());
    }
  }
}

template <class Base>
void KefuCenterBody<Base>::dayGiftImageClick() {
  page_->dayGiftImageClick();
}

template class KefuCenterBody<ZRRightViewCell>;
template class KefuCenterBody<ZRPorContentGiftCell>;

}  // namespace gamesdk
