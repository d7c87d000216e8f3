/*
 * Builds one prize slot from fixed frames and opens its floating tip. Construction lays out the
 * subviews once; setItem and setSelectedLook later change only what they show. tapTurnView, the
 * tip button's action, fills a tip from the stored type and item and passes it to one of two free
 * functions, chosen by orientation. These convert the button's bounds to the host's coordinates,
 * limit the position and show the tip there.
 */
#include "gamesdk/activities/lottery/ZRPieceTurnView.h"

#include "gamesdk/windows/base/ActivityWindowBase.h"
#include "gamesdk/windows/shared/FloatTipPresentation.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"

namespace gamesdk {

namespace {

using platform::Rect;
using platform::popup::scaled;

constexpr Rect kPieceMaskingFrame{30, 38, 32, 32};
constexpr Rect kPieceIconBgFrame{26, 34, 40, 40};
// Relative to the icon's frame picture, not to the piece: 6 + 28 + 6 makes up that picture's 40
// units of width.
constexpr Rect kPieceIconFrame{6, 5, 28, 28};
constexpr Rect kPieceNameFrame{18, 15, 60, 13};
constexpr Rect kPieceSelectFrame{0, 0, 95, 118};
constexpr Rect kPieceArrowFrame{36, 68, 21, 45};
constexpr Rect kPieceTipsFrame{26, 0, 40, 74};
constexpr const char* kPieceChosenPicture = "ZRDAXSDK.bundle/mall/frame_turnable_choose";

// One clear picture of zero size, built on the first call and shared by all pieces;
// setSelectedLook puts it in place of the highlight frame.
platform::ImageRef emptyPieceImage() {
  static const platform::ImageRef kEmpty =
      platform::Image::filled(platform::Color::clear(), platform::Size{0, 0});
  return kEmpty;
}

}  // namespace

ZRPieceTurnView::ZRPieceTurnView(const Rect& frame) : View(frame) {
  drawIt();
}
ZRPieceTurnView::~ZRPieceTurnView() = default;

void ZRPieceTurnView::drawIt() {
  maskingBg_ = std::make_shared<platform::ImageView>(scaled(kPieceMaskingFrame));
  maskingBg_->setImageNamed("ZRDAXSDK.bundle/mall/bg_item_bug");
  iconBg_ = std::make_shared<platform::ImageView>(scaled(kPieceIconBgFrame));
  iconBg_->setImageNamed("ZRDAXSDK.bundle/mall/frame_item");
  icon_ = std::make_shared<platform::ImageView>(scaled(kPieceIconFrame));
  iconBg_->addSubview(icon_);
  name_ = std::make_shared<platform::Label>(scaled(kPieceNameFrame));
  name_->setTextColor(platform::Color::rgb255(235, 247, 244));
  name_->setTextAlignment(platform::TextAlignment::Center);
  name_->setFont(platform::Font::boldSystemFont(scaled(9)));
  selectBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  selectBtn_->setFrame(scaled(kPieceSelectFrame));
  arrow_ = std::make_shared<platform::ImageView>(scaled(kPieceArrowFrame));
  arrow_->setImageNamed("ZRDAXSDK.bundle/mall/arrow_lottery_bug");
  selectBtn_->addSubview(arrow_);
  tipsBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  tipsBtn_->setFrame(scaled(kPieceTipsFrame));
  tipsBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](ZRPieceTurnView& self, platform::Control&) {
                        self.tapTurnView();
                      }));
  // Later subviews lie on top. The 95 by 118 selectBtn_ covers the whole tip area (26 to 66
  // across, 0 to 74 down), so tipsBtn_ has to come after it to get the taps there.
  addSubview(maskingBg_);
  addSubview(iconBg_);
  addSubview(name_);
  addSubview(selectBtn_);
  addSubview(tipsBtn_);
}

void ZRPieceTurnView::setItem(AnyRewardItem item) {
  item_ = std::move(item);
  icon_->setImageURL(item_.icon(), nullptr);
  name_->setText(item_.name());
}

void ZRPieceTurnView::setSelectedLook(bool selected) {
  selectBtn_->setSelected(selected);
  const platform::ImageRef picture =
      selected ? platform::Image::named(kPieceChosenPicture) : emptyPieceImage();
  // Both states get the same picture, so pressing the button does not change the slot's look.
  selectBtn_->setBackgroundImage(picture, platform::ControlState::Normal);
  selectBtn_->setBackgroundImage(picture, platform::ControlState::Highlighted);
  arrow_->setHidden(!selectBtn_->isSelected());
}

void ZRPieceTurnView::tapTurnView() {
  // The turntable cell: tip button, piece, ring, content view, cell.
  std::shared_ptr<platform::View> cell;
  if (platform::popup::isLandscape()) {
    platform::View* up = tipsBtn_.get();
    // If the chain ends early, cell stays null and showTurnTableTipOnCell shows nothing. The count
    // depends on the nesting: one more view between piece and cell would make the climb stop a
    // level short.
    for (int level = 0; level < 4 && up != nullptr; ++level) up = up->superview();
    if (up != nullptr) cell = up->shared_from_this();
  }
  auto tip = std::make_shared<ZRFloatTipView>();
  tip->setType(type_);
  tip->setModel(item_);
  if (platform::popup::isLandscape())
    showTurnTableTipOnCell(cell, *tipsBtn_, tip);
  else
    showTurnTableTipOnMallWindow(*tipsBtn_, tip);
}

void showTurnTableTipOnCell(const std::shared_ptr<platform::View>& cell,
                            const platform::View& anchor,
                            const std::shared_ptr<ZRFloatTipView>& tip) {
  if (!cell || !tip) return;
  const platform::Size size = tip->frame().size;
  const Rect inCell = anchor.convertRect(anchor.bounds(), cell.get());
  double y = inCell.origin.y;
  const double bottom = scaled(367);
  // Only the lower edge is limited. At a scale of 1, a tip 100 high at y 300 would end at 400, so
  // y becomes 267; a tip higher than 367 would start above the cell's top.
  if (y + size.height > bottom) y = bottom - size.height;
  showFloatTip(cell, tip, Rect{platform::Point{inCell.origin.x + scaled(55), y}, size});
}

void showTurnTableTipOnMallWindow(const platform::View& anchor,
                                  const std::shared_ptr<ZRFloatTipView>& tip) {
  if (!tip) return;
  const platform::Size size = tip->frame().size;
  const auto open = openWindowsOfClass(ActivityWindowClass::ZRPorPropsMallView);
  if (open.empty()) return;
  std::shared_ptr<platform::View> host = open.back();
  const Rect inHost = anchor.convertRect(anchor.bounds(), host.get());
  double x = inHost.origin.x;
  double y = inHost.origin.y;
  // The portrait mall window's canvas.
  constexpr auto kMallCanvas = platform::DesignOrientation::Portrait;
  const double bottom = platform::designScale(kMallCanvas, 667);
  const double right = platform::designScale(kMallCanvas, 375);
  // The limits apply before the shift. At a scale of 1, a 120 by 100 tip at (300, 600) is first
  // pulled back to (255, 567) and then shown at (235, 547). An anchor less than 20 units from the
  // left or top edge gives a negative origin.
  if (y + size.height > bottom) y = bottom - size.height;
  if (x + size.width > right) x = right - size.width;
  const double moved = platform::designScale(kMallCanvas, 20);
  showFloatTip(host, tip, Rect{platform::Point{x - moved, y - moved}, size});
}

}  // namespace gamesdk
