/*
 * Fills a tooltip with a title and a description and sizes it around them. The constructor builds
 * the picture and its two labels without text or frames; setModel and setCoinmodel store their
 * record and pass two strings to fill(), which sets fonts, measures, and lays everything out from
 * top to bottom. The last bind decides what is shown. The view's own frame is an outcome of
 * fill(), so a host must position the tip after binding.
 */
#include "gamesdk/windows/shared/ZRFloatTipView.h"

#include <cmath>
#include <utility>

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/TextMeasurer.h"

namespace gamesdk {
namespace {

using platform::popup::scaled;

constexpr const char* kFloatTipBackground = "ZRDAXSDK.bundle/gifts/props_tool_tips";
constexpr const char* kFloatTipFont = "FZCuYuan-M03S";
constexpr double kFloatTipTitleFontSize = 12;
constexpr double kFloatTipDescFontSize = 10;
constexpr platform::Color kFloatTipTextColor = platform::Color::rgb255(164, 70, 56);
// Design units: the labels' inset and width, the background's width, and
// what each measured height gets on top.
constexpr double kFloatTipInset = 10;
constexpr double kFloatTipTextWidth = 137;
// The text width plus the inset on both sides: 10 + 137 + 10.
constexpr double kFloatTipWidth = 157;
constexpr double kFloatTipLinePadding = 5;

// The height of the text wrapped at `width` points in `font`, rounded up
// to a whole point, plus the padding.
double floatTipTextHeight(const std::string& text, const platform::Font& font, double width) {
  const platform::Rect box = platform::TextMeasurer::boundingRect(text, font, {width, 0});
  return std::ceil(box.height()) + kFloatTipLinePadding;
}

}  // namespace

ZRFloatTipView::ZRFloatTipView() : ZRFloatTipView(platform::Rect::zero()) {}

// The frame given here lasts only until the first bind, which replaces it with the measured size
// at 0, 0.
ZRFloatTipView::ZRFloatTipView(const platform::Rect& frame) : View(frame) {
  drawIt();
}

ZRFloatTipView::~ZRFloatTipView() = default;

void ZRFloatTipView::drawIt() {
  floatBg_ = std::make_shared<platform::ImageView>();
  floatBg_->setImageNamed(kFloatTipBackground);
  titleLabel_ = std::make_shared<platform::Label>();
  descLabel_ = std::make_shared<platform::Label>();
  for (const auto& label : {titleLabel_, descLabel_}) {
    label->setNumberOfLines(0);
    label->setTextAlignment(platform::TextAlignment::Left);
    label->setTextColor(kFloatTipTextColor);
    // The labels sit inside the picture, so their frames count from its corner and they move with
    // it.
    floatBg_->addSubview(label);
  }
  addSubview(floatBg_);
}

std::string ZRFloatTipView::titleText(const AnyRewardItem& item, std::int64_t type) {
  if (type == kNameOnlyType) return item.name();
  return item.name() + " * " + std::to_string(item.amount());
}

void ZRFloatTipView::setModel(AnyRewardItem model) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Stored first, because the argument is empty of use after the move; the title is then made from
  // the stored item and the type set at this moment.
  model_ = std::move(model);
  fill(titleText(model_, type_), model_.desc());
}

void ZRFloatTipView::setCoinmodel(ZRJHShopCoinModel coinmodel) {
  PLATFORM_ASSERT_MAIN_THREAD();
  coinmodel_ = std::move(coinmodel);
  // The optional was filled just above, so reading through it is valid. model_ keeps an earlier
  // item, though the labels no longer show it.
  fill(coinmodel_->gift_title, coinmodel_->gift_desc);
}

void ZRFloatTipView::fill(const std::string& title, const std::string& desc) {
  titleLabel_->setText(title);
  descLabel_->setText(desc);
  // Fonts come before measuring, because the heights below are taken with the labels' own fonts.
  // They are set on each bind so that their size follows the current orientation.
  titleLabel_->setFont(platform::Font::named(kFloatTipFont, scaled(kFloatTipTitleFontSize)));
  descLabel_->setFont(platform::Font::named(kFloatTipFont, scaled(kFloatTipDescFontSize)));

  // Measured in points, then scaled once more as design units (neutral
  // where the factor is 1), as the tip has always been laid out.
  const double textWidth = scaled(kFloatTipTextWidth);
  const double titleHeight = floatTipTextHeight(title, titleLabel_->font(), textWidth);
  const double descHeight = floatTipTextHeight(desc, descLabel_->font(), textWidth);

  titleLabel_->setFrame(
      {scaled(kFloatTipInset), scaled(kFloatTipInset), textWidth, scaled(titleHeight)});
  descLabel_->setFrame(
      {scaled(kFloatTipInset), titleLabel_->frame().maxY(), textWidth, scaled(descHeight)});
  // With a factor of 1, a title measured at 13.2 gives 14 + 5 = 19 and a description at 35.5 gives
  // 36 + 5 = 41. The title runs from 10 to 29, the description from 29 to 70, and the picture is
  // 19 + 20 + 41 = 80 high, which leaves the inset of 10 at the bottom.
  floatBg_->setFrame(
      {0, 0, scaled(kFloatTipWidth), scaled(titleHeight + 2 * kFloatTipInset + descHeight)});
  setFrame({0, 0, floatBg_->frame().width(), floatBg_->frame().height()});
}

}  // namespace gamesdk
