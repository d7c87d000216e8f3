/*
 * Builds the portrait mall base cell: a picture panel near the foot with a tip label inside it, a
 * day gift picture over the panel's right end, and a notice label higher up. The panel and tip are
 * created on first use and kept, and drawIt places everything from one layout table in design
 * units.
 */
#include "gamesdk/windows/content/ZRPorContentMallCell.h"

#include "gamesdk/windows/content/ContentLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace gamesdk {
namespace {

// Design units of the portrait mall canvas.
struct PorContentMallLayout {
  platform::Rect bottomBg;
  // In the bottom panel.
  platform::Rect bottomTips;
  // In the content view, not the panel. The tip ends at 8 + 32 + 270 = 310, just left of this x of
  // 313, and both this and the panel end at y 445.
  platform::Rect dayGift;
  platform::Rect noset;
};

constexpr PorContentMallLayout kPorContentMallLayout{
    .bottomBg = {8, 361, 365, 84},
    .bottomTips = {32, 25, 270, 40},
    .dayGift = {313, 390, 52, 55},
    .noset = {80, 180, 260, 46},
};

constexpr platform::Color kMallBottomTipsColor = platform::Color::rgb255(184, 93, 53);

}  // namespace

ZRPorContentMallCell::~ZRPorContentMallCell() = default;

const std::shared_ptr<platform::Label>& ZRPorContentMallCell::bottomTips() {
  if (!bottomTips_)
    bottomTips_ = makeContentLabel("FZCuYuan-M03S", 9, kDesignOrientation, kMallBottomTipsColor,
                                   platform::TextAlignment::Left, 0);
  return bottomTips_;
}

const std::shared_ptr<platform::ImageView>& ZRPorContentMallCell::bottomBg() {
  if (!bottomBg_) {
    // The picture is set once, at creation; drawIt only gives the view its frame.
    bottomBg_ = std::make_shared<platform::ImageView>();
    bottomBg_->setImageNamed("ZRDAXSDK.bundle/portrait/bg_mallbottom");
  }
  return bottomBg_;
}

void ZRPorContentMallCell::drawIt() {
  const PorContentMallLayout& layout = kPorContentMallLayout;
  const auto& content = contentView();
  bottomBg()->setFrame(platform::designRect(kDesignOrientation, layout.bottomBg));
  content->addSubview(bottomBg());
  bottomTips()->setFrame(platform::designRect(kDesignOrientation, layout.bottomTips));
  // The tip is a child of the panel, so its frame counts from the panel's corner: y 25 lies at 361
  // + 25 = 386 in the content view.
  bottomBg()->addSubview(bottomTips());
  dayGiftImage()->setFrame(platform::designRect(kDesignOrientation, layout.dayGift));
  content->addSubview(dayGiftImage());
  nosetLabel()->setFrame(platform::designRect(kDesignOrientation, layout.noset));
  content->addSubview(nosetLabel());
}

}  // namespace gamesdk
