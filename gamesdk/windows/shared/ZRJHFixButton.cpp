#include "gamesdk/windows/shared/ZRJHFixButton.h"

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
using platform::scaleForLandscape;
using platform::scaleForPortrait;

Rect scaledByRule(const Rect& design, double (*rule)(double)) {
  return {rule(design.x()), rule(design.y()), rule(design.width()), rule(design.height())};
}

// The layout when built, in design units, by orientation.
struct FixButtonLayout {
  Rect iconBg;
  Rect icon;
  Rect num;
  Rect mask;
  Rect name;
  double nameFont;
  double numFont;
};

constexpr FixButtonLayout kFixLandscapeLayout{
    {0, 0, 48, 48}, {8, 8, 32, 32}, {0, 38, 48, 10}, {0, 0, 48, 48}, {0, 50, 50, 10}, 8, 8};
constexpr FixButtonLayout kFixPortraitLayout{
    {2, 0, 36, 36}, {3, 2, 30, 30}, {0, 28, 36, 10}, {0, 0, 36, 36}, {0, 36, 36, 10}, 8, 6};
// The portrait layout of bindModel.
constexpr FixButtonLayout kFixRelaidLayout{
    {0, 0, 48, 48}, {8, 8, 32, 32}, {}, {0, 0, 48, 48}, {}, 8, 8};

}  // namespace

ZRJHFixButton::ZRJHFixButton() : ZRJHFixButton(Rect::zero()) {}

ZRJHFixButton::ZRJHFixButton(const Rect& frame) : Button(frame) {
  drawIt();
}

ZRJHFixButton::~ZRJHFixButton() = default;

void ZRJHFixButton::drawIt() {
  const bool landscape = platform::popup::isLandscape();
  const FixButtonLayout& layout = landscape ? kFixLandscapeLayout : kFixPortraitLayout;
  const auto rule = landscape ? &scaleForLandscape : &scaleForPortrait;

  iconBg_ = std::make_shared<platform::ImageView>();
  iconBg_->setUserInteractionEnabled(false);
  icon_ = std::make_shared<platform::ImageView>();
  maskingIcon_ = std::make_shared<platform::ImageView>();
  maskingIcon_->setImageNamed(propbutton::kMask);
  num_ = std::make_shared<platform::Label>();
  propbutton::styleBadge(*num_, rule(layout.numFont));
  name_ = std::make_shared<platform::Label>();
  propbutton::styleName(*name_, rule(layout.nameFont));

  addSubview(iconBg_);
  addSubview(name_);
  iconBg_->addSubview(icon_);
  iconBg_->addSubview(num_);
  iconBg_->addSubview(maskingIcon_);

  iconBg_->setFrame(scaledByRule(layout.iconBg, rule));
  icon_->setFrame(scaledByRule(layout.icon, rule));
  num_->setFrame(scaledByRule(layout.num, rule));
  maskingIcon_->setFrame(scaledByRule(layout.mask, rule));
  name_->setFrame(scaledByRule(layout.name, rule));
}

void ZRJHFixButton::setModel(AnyRewardItem model) {
  PLATFORM_ASSERT_MAIN_THREAD();
  model_ = std::move(model);
  maskingIcon_->setHidden(true);
  num_->setHidden(false);
  propbutton::loadIcon(*icon_, model_.icon());
  name_->setText(model_.name());
  num_->setText(propbutton::badgeText(model_));

  const bool landscape = platform::popup::isLandscape();
  const double nameWidth = landscape ? scaleForLandscape(50) : scaleForPortrait(40);
  const double nameHeight = propbutton::textHeight(model_.name(), name_->font(), nameWidth) + 1;
  const double amountWidth =
      propbutton::textWidth(num_->text(), num_->font(), platform::popup::scaled(44));
  if (landscape) {
    const double badge =
        propbutton::badgeWidth(amountWidth, scaleForLandscape(6), scaleForLandscape(44));
    name_->setFrame({0, scaleForLandscape(50), scaleForLandscape(50), nameHeight});
    num_->setFrame(
        {scaleForLandscape(46) - badge, scaleForLandscape(35), badge, scaleForLandscape(10)});
  } else {
    const double badge =
        propbutton::badgeWidth(amountWidth, scaleForPortrait(6), scaleForPortrait(40));
    name_->setFrame({0, scaleForPortrait(40), scaleForPortrait(40), nameHeight});
    num_->setFrame(
        {scaleForPortrait(34) - badge, scaleForPortrait(26), badge, scaleForPortrait(10)});
  }
  applyState(model_.state());
}

void ZRJHFixButton::applyState(std::int64_t state) {
  switch (state) {
    case 1:
    case 2:
    case 4:
      iconBg_->setImageNamed(propbutton::kFrame);
      num_->setHidden(false);
      maskingIcon_->setHidden(state != 4);
      break;
    default:
      iconBg_->setImageNamed(propbutton::kAddFrame);
      num_->setHidden(true);
      maskingIcon_->setHidden(true);
      break;
  }
}

void ZRJHFixButton::bindModel(const AnyRewardItem& model) {
  PLATFORM_ASSERT_MAIN_THREAD();
  const double nameHeight =
      propbutton::textHeight(model.name(), name_->font(), scaleForPortrait(50)) + 1;
  num_->setText(propbutton::badgeText(model));
  const double amountWidth = propbutton::textWidth(num_->text(), num_->font(), 44);
  const double badge =
      propbutton::badgeWidth(amountWidth, scaleForPortrait(6), scaleForPortrait(44));
  name_->setFrame({0, scaleForPortrait(50), scaleForPortrait(50), nameHeight});
  num_->setFrame({scaleForPortrait(46) - badge, scaleForPortrait(35), badge, scaleForPortrait(10)});
  iconBg_->setFrame(scaledByRule(kFixRelaidLayout.iconBg, &scaleForPortrait));
  icon_->setFrame(scaledByRule(kFixRelaidLayout.icon, &scaleForPortrait));
  maskingIcon_->setFrame(scaledByRule(kFixRelaidLayout.mask, &scaleForPortrait));
  name_->setFont(name_->font().withSize(scaleForPortrait(kFixRelaidLayout.nameFont)));
  num_->setFont(num_->font().withSize(scaleForPortrait(kFixRelaidLayout.numFont)));
}

}  // namespace gamesdk
