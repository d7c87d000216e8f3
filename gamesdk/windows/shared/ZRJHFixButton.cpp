/*
 * Draws a reward item as a button: a framed icon with an amount badge and a mask, and the name
 * below. The constructor fixes the orientation and lays out the empty parts; setModel fills them,
 * fits the name and badge to their text, and lets the item's state pick the frame picture and what
 * is hidden. bindModel is a second layout pass with its own sizes, scaled for portrait. It sets
 * neither icon, name text nor state, so it relies on setModel having run with the same item.
 */
#include "gamesdk/windows/shared/ZRJHFixButton.h"

#include <string>
#include <utility>

#include "gamesdk/windows/shared/internal/PropButtonParts.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"

namespace gamesdk {
namespace {

using platform::DesignOrientation;
using platform::Rect;

// The layout when built, in design units, by orientation.
struct FixButtonLayout {
  // The icon, badge and mask rectangles count from the corner of iconBg; iconBg and name count
  // from the button's corner.
  Rect iconBg;
  Rect icon;
  Rect num;
  Rect mask;
  Rect name;
  double nameFont;
  double numFont;
};

// Where a bound item's name and amount badge go, in design units: the name
// at the top given, as wide as given; the badge ending at `badgeRight`, as
// wide as its amount within `badgeMax`.
struct FixBoundLayout {
  double nameTop;
  double nameWidth;
  // Counted inside iconBg, like the badge's top: 46 in a frame 48 wide leaves 2 units at the
  // right.
  double badgeRight;
  double badgeTop;
  double badgeMax;
};

constexpr FixButtonLayout kFixLandscapeLayout{
    {0, 0, 48, 48}, {8, 8, 32, 32}, {0, 38, 48, 10}, {0, 0, 48, 48}, {0, 50, 50, 10}, 8, 8};
constexpr FixButtonLayout kFixPortraitLayout{
    {2, 0, 36, 36}, {3, 2, 30, 30}, {0, 28, 36, 10}, {0, 0, 36, 36}, {0, 36, 36, 10}, 8, 6};
constexpr FixBoundLayout kFixLandscapeBound{50, 50, 46, 35, 44};
constexpr FixBoundLayout kFixPortraitBound{40, 40, 34, 26, 40};
// The portrait layout of bindModel.
constexpr FixButtonLayout kFixRelaidLayout{
    {0, 0, 48, 48}, {8, 8, 32, 32}, {}, {0, 0, 48, 48}, {}, 8, 8};
// The same numbers as the landscape bound, but bindModel scales them with the portrait factor.
constexpr FixBoundLayout kFixRelaidBound{50, 50, 46, 35, 44};

DesignOrientation orientationOfNow() {
  return platform::popup::isLandscape() ? DesignOrientation::Landscape
                                        : DesignOrientation::Portrait;
}

// Places the name label (measured for `nameText`) and the amount badge
// (`amountWidth` points of text) of a bound item.
void placeNameAndBadge(platform::Label& name, platform::Label& num, DesignOrientation orientation,
                       const FixBoundLayout& bound, const std::string& nameText,
                       double amountWidth) {
  // Scales for the orientation passed in, not for the status bar of the moment, so a button bound
  // after a rotation still fits the frames it was built with.
  const auto s = [orientation](double units) { return platform::designScale(orientation, units); };
  // One extra point, not scaled, on top of the rounded text height.
  const double nameHeight = propbutton::nameHeight(nameText, name.font(), s(bound.nameWidth)) + 1;
  const double badge = propbutton::badgeWidth(amountWidth, s(6), s(bound.badgeMax));
  name.setFrame({0, s(bound.nameTop), s(bound.nameWidth), nameHeight});
  // The right edge stays put and the badge grows to the left. In landscape with a factor of 1, a
  // text 20 wide gives a badge of 26 from x 20 to 46; a text 60 wide is held at 44 and starts at x
  // 2.
  num.setFrame({s(bound.badgeRight) - badge, s(bound.badgeTop), badge, s(10)});
}

}  // namespace

ZRJHFixButton::ZRJHFixButton() : ZRJHFixButton(Rect::zero()) {}

// `frame` places only the button itself; the parts inside take their sizes from the layout tables,
// whatever size is passed.
ZRJHFixButton::ZRJHFixButton(const Rect& frame) : Button(frame), orientation_(orientationOfNow()) {
  drawIt();
}

ZRJHFixButton::~ZRJHFixButton() = default;

void ZRJHFixButton::drawIt() {
  const FixButtonLayout& layout =
      orientation_ == DesignOrientation::Landscape ? kFixLandscapeLayout : kFixPortraitLayout;

  iconBg_ = std::make_shared<platform::ImageView>();
  iconBg_->setUserInteractionEnabled(false);
  icon_ = std::make_shared<platform::ImageView>();
  maskingIcon_ = std::make_shared<platform::ImageView>();
  maskingIcon_->setImageNamed(propbutton::kMask);
  num_ = std::make_shared<platform::Label>();
  propbutton::styleBadge(*num_, platform::designScale(orientation_, layout.numFont));
  name_ = std::make_shared<platform::Label>();
  propbutton::styleName(*name_, platform::designScale(orientation_, layout.nameFont));

  addSubview(iconBg_);
  addSubview(name_);
  iconBg_->addSubview(icon_);
  iconBg_->addSubview(num_);
  // Added last, so that the mask covers both the icon and the badge when it is visible.
  iconBg_->addSubview(maskingIcon_);

  iconBg_->setFrame(platform::designRect(orientation_, layout.iconBg));
  icon_->setFrame(platform::designRect(orientation_, layout.icon));
  num_->setFrame(platform::designRect(orientation_, layout.num));
  maskingIcon_->setFrame(platform::designRect(orientation_, layout.mask));
  name_->setFrame(platform::designRect(orientation_, layout.name));
}

void ZRJHFixButton::setModel(AnyRewardItem model) {
  PLATFORM_ASSERT_MAIN_THREAD();
  model_ = std::move(model);
  maskingIcon_->setHidden(true);
  num_->setHidden(false);
  propbutton::loadIcon(*icon_, model_.icon());
  name_->setText(model_.name());
  // The text must be set before the width is measured, because the measuring reads it back from
  // the label.
  num_->setText(propbutton::badgeText(model_));

  const double amountWidth =
      propbutton::textWidth(num_->text(), num_->font(), platform::popup::scaled(44));
  placeNameAndBadge(
      *name_, *num_, orientation_,
      orientation_ == DesignOrientation::Landscape ? kFixLandscapeBound : kFixPortraitBound,
      model_.name(), amountWidth);
  // Comes last because the state has the final say on the badge and the mask, whatever was set
  // above.
  applyState(model_.state());
}

// States 1, 2 and 4 show the normal frame with the amount, and 4 adds the mask. Other values, such
// as 0 or 3, get the add-frame picture with badge and mask hidden; the icon and the name are left
// as they are.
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

// Does not store `model`: its name and amount serve to set the badge text and to measure, and
// model() keeps answering the item from setModel.
void ZRJHFixButton::bindModel(const AnyRewardItem& model) {
  PLATFORM_ASSERT_MAIN_THREAD();
  constexpr auto portrait = DesignOrientation::Portrait;
  num_->setText(propbutton::badgeText(model));
  const double amountWidth = propbutton::textWidth(num_->text(), num_->font(), 44);
  placeNameAndBadge(*name_, *num_, portrait, kFixRelaidBound, model.name(), amountWidth);
  iconBg_->setFrame(platform::designRect(portrait, kFixRelaidLayout.iconBg));
  icon_->setFrame(platform::designRect(portrait, kFixRelaidLayout.icon));
  maskingIcon_->setFrame(platform::designRect(portrait, kFixRelaidLayout.mask));
  name_->setFont(
      name_->font().withSize(platform::designScale(portrait, kFixRelaidLayout.nameFont)));
  // Keeps the typeface and changes the size: a badge built for portrait goes from 6 to 8 design
  // units.
  num_->setFont(num_->font().withSize(platform::designScale(portrait, kFixRelaidLayout.numFont)));
}

}  // namespace gamesdk
