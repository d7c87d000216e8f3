#include "gamesdk/activities/welfare/ZROWMenuView.h"

#include "gamesdk/activities/welfare/WelfareCellSupport.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

namespace gamesdk {

ZROWMenuView::ZROWMenuView(const platform::Rect& frame) : platform::View(frame) {
  marginBg_ = std::make_shared<platform::View>();
  marginBg_->setBackgroundColor(platform::Color::white());
  addSubview(marginBg_);
  menuLabel_ = std::make_shared<platform::Label>();
  menuLabel_->setNumberOfLines(0);
  menuLabel_->setAdjustsFontSizeToFitWidth(true);
  menuLabel_->setMinimumScaleFactor(0.75);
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
  const auto font =
      platform::Font::named("YouSheBiaoTiHei", platform::designScale(o, landscape ? 11 : 10));
  menuLabel_->setFont(font);
  // A heading too low for two lines (the portrait strip) keeps one line and
  // draws a long text smaller instead of cutting it.
  const bool twoLinesFit = 2 * platform::TextMeasurer::lineHeight(font) <= size.height - 2;
  menuLabel_->setNumberOfLines(twoLinesFit ? 0 : 1);
}

}  // namespace gamesdk
