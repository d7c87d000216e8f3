#include "gamesdk/activities/welfare/ZROWMenuView.h"

#include "gamesdk/activities/welfare/WelfareCellSupport.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace gamesdk {

ZROWMenuView::ZROWMenuView(const platform::Rect& frame) : platform::View(frame) {
  marginBg_ = std::make_shared<platform::View>();
  marginBg_->setBackgroundColor(platform::Color::white());
  addSubview(marginBg_);
  menuLabel_ = std::make_shared<platform::Label>();
  menuLabel_->setNumberOfLines(0);
  menuLabel_->setTextColor(platform::Color::rgb255(122, 91, 64));
  menuLabel_->setTextAlignment(platform::TextAlignment::Center);
  addSubview(menuLabel_);
  layoutSubviews();
}

ZROWMenuView::~ZROWMenuView() = default;

void ZROWMenuView::layoutSubviews() {
  platform::View::layoutSubviews();
  const platform::Size size = bounds().size;
  marginBg_->setFrame(platform::Rect{platform::Point{0, 0}, platform::Size{2, size.height}});
  menuLabel_->setFrame(
      platform::Rect{platform::Point{2, 0}, platform::Size{size.width - 2, size.height - 2}});
  const auto o = welfare::statusBarOrientation();
  const bool landscape = o == platform::DesignOrientation::Landscape;
  menuLabel_->setFont(
      platform::Font::named("YouSheBiaoTiHei", platform::designScale(o, landscape ? 11 : 10)));
}

}  // namespace gamesdk
