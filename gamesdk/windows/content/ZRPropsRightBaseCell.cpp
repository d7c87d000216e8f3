/*
 * Builds the views that the landscape mall cells share and places them in the content view. The
 * tip label and the content picture are created on first access and then kept, so drawIt and a
 * subclass that fills them later reach the same objects.
 */
#include "gamesdk/windows/content/ZRPropsRightBaseCell.h"

#include "gamesdk/windows/content/ContentLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace gamesdk {
namespace {

// Design units of the landscape mall canvas.
struct PropsRightBaseLayout {
  platform::Rect dayGift;
  platform::Rect topTip;
  platform::Rect contentImage;
  platform::Rect noset;
};

// The gift picture starts at x 456, just past the content picture's right edge at 10 + 445 = 455,
// so the two don't overlap.
constexpr PropsRightBaseLayout kPropsRightBaseLayout{
    .dayGift = {456, 305, 52, 55},
    .topTip = {15, 48, 150, 25},
    .contentImage = {10, 85, 445, 245},
    .noset = {120, 180, 480, 46},
};

constexpr platform::Color kMallTopTipColor = platform::Color::rgb255(218, 214, 211);

}  // namespace

ZRPropsRightBaseCell::~ZRPropsRightBaseCell() = default;

const std::shared_ptr<platform::Label>& ZRPropsRightBaseCell::topTipLabel() {
  if (!topTipLabel_)
    topTipLabel_ = makeContentLabel("FZCuYuan-M03S", 8, kDesignOrientation, kMallTopTipColor,
                                    platform::TextAlignment::Left, 0);
  return topTipLabel_;
}

const std::shared_ptr<platform::ImageView>& ZRPropsRightBaseCell::cellContentImage() {
  if (!cellContentImage_) cellContentImage_ = std::make_shared<platform::ImageView>();
  return cellContentImage_;
}

void ZRPropsRightBaseCell::drawIt() {
  const PropsRightBaseLayout& layout = kPropsRightBaseLayout;
  const auto& content = contentView();
  dayGiftImage()->setFrame(platform::designRect(kDesignOrientation, layout.dayGift));
  content->addSubview(dayGiftImage());
  topTipLabel()->setFrame(platform::designRect(kDesignOrientation, layout.topTip));
  content->addSubview(topTipLabel());
  cellContentImage()->setFrame(platform::designRect(kDesignOrientation, layout.contentImage));
  content->addSubview(cellContentImage());
  // Added last, so it lies above the content picture, whose area it partly overlaps.
  nosetLabel()->setFrame(platform::designRect(kDesignOrientation, layout.noset));
  content->addSubview(nosetLabel());
}

}  // namespace gamesdk
