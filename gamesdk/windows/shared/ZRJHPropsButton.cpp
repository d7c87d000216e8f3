/*
 * Draws one reward item as a framed icon with an amount badge and a name below. The view tree is
 * built once, in the constructor; each bind then refills it and moves only the name and the badge.
 * Both public bind calls store the record and set the texts first, because the measuring that
 * follows reads them back from the labels and model_.
 */
#include "gamesdk/windows/shared/ZRJHPropsButton.h"

#include <utility>

#include "gamesdk/windows/shared/internal/PropButtonParts.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"

namespace gamesdk {
namespace {

using platform::Rect;
using platform::popup::scaled;

// Design units, scaled by orientation.
constexpr Rect kPropsIconBgFrame{8, 0, 40, 40};
constexpr Rect kPropsIconFrame{4, 4, 32, 32};
constexpr Rect kPropsNumFrame{0, 28, 37, 10};
constexpr Rect kPropsMaskFrame{0, 0, 40, 40};
constexpr Rect kPropsNameFrame{0, 40, 50, 10};
constexpr double kPropsFontSize = 8;

}  // namespace

ZRJHPropsButton::ZRJHPropsButton() : ZRJHPropsButton(Rect::zero()) {}

// The children take their frames from the constants above, not from `frame`, so a button built
// with a zero rect still lays them out.
ZRJHPropsButton::ZRJHPropsButton(const Rect& frame) : Button(frame) {
  drawIt();
}

ZRJHPropsButton::~ZRJHPropsButton() = default;

void ZRJHPropsButton::drawIt() {
  iconBg_ = std::make_shared<platform::ImageView>();
  iconBg_->setImageNamed(propbutton::kFrame);
  iconBg_->setUserInteractionEnabled(false);
  icon_ = std::make_shared<platform::ImageView>();
  num_ = std::make_shared<platform::Label>();
  propbutton::styleBadge(*num_, scaled(kPropsFontSize));
  maskingIcon_ = std::make_shared<platform::ImageView>();
  maskingIcon_->setImageNamed(propbutton::kMask);
  maskingIcon_->setHidden(true);
  name_ = std::make_shared<platform::Label>();
  propbutton::styleName(*name_, scaled(kPropsFontSize));

  addSubview(iconBg_);
  addSubview(name_);
  // Icon, badge and mask are placed relative to the frame picture. The mask goes in last so that
  // it covers the other two.
  iconBg_->addSubview(icon_);
  iconBg_->addSubview(num_);
  iconBg_->addSubview(maskingIcon_);

  iconBg_->setFrame(scaled(kPropsIconBgFrame));
  icon_->setFrame(scaled(kPropsIconFrame));
  num_->setFrame(scaled(kPropsNumFrame));
  maskingIcon_->setFrame(scaled(kPropsMaskFrame));
  name_->setFrame(scaled(kPropsNameFrame));
}

void ZRJHPropsButton::bind(AnyRewardItem model) {
  model_ = std::move(model);
  num_->setHidden(false);
  // Reads model_, since the parameter has been moved from by now.
  propbutton::loadIcon(*icon_, model_.icon());
  name_->setText(model_.name());
  num_->setText(propbutton::badgeText(model_));
}

void ZRJHPropsButton::setModel(AnyRewardItem model) {
  PLATFORM_ASSERT_MAIN_THREAD();
  bind(std::move(model));
  const bool landscape = platform::popup::isLandscape();
  const double nameHeight =
      propbutton::nameHeight(model_.name(), name_->font(), landscape ? scaled(50) : scaled(56)) + 1;
  const double amountWidth = propbutton::textWidth(num_->text(), num_->font(), scaled(44));
  const double badge = propbutton::badgeWidth(amountWidth, scaled(6), scaled(40));
  name_->setFrame({0, scaled(40), scaled(56), nameHeight});
  // The badge grows leftwards: at scale 1 an amount 10 wide gives x 24 and width 16, so the right
  // edge stays at 40, the picture's own width, until the cap applies.
  num_->setFrame({scaled(34) - amountWidth, scaled(28), badge, scaled(10)});
}

void ZRJHPropsButton::bindModel(AnyRewardItem model) {
  PLATFORM_ASSERT_MAIN_THREAD();
  bind(std::move(model));
  const auto p = [](double units) {
    return platform::designScale(platform::DesignOrientation::Portrait, units);
  };
  const double nameHeight = propbutton::nameHeight(model_.name(), name_->font(), p(48)) + 5;
  // The 44 here and the badge height of 10 below are plain points; the other sizes go through p.
  const double amountWidth = propbutton::textWidth(num_->text(), num_->font(), 44);
  const double badge = propbutton::badgeWidth(amountWidth, p(6), p(40));
  name_->setFrame({p(2), p(40), p(48), nameHeight});
  num_->setFrame({p(34) - amountWidth, p(28), badge, 10});
}

}  // namespace gamesdk
