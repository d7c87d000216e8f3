/*
 * Builds the portrait gifts base cell from labels made on demand: each getter creates its label on
 * first use and returns the same object afterwards. drawIt takes sizes from one constant layout
 * table, scales them to the portrait design and adds the parts to the content view. A chosen index
 * leaves the cell through two replaceable blocks, and binding data changes nothing at this level.
 */
#include "gamesdk/windows/content/ZRPorContentGiftCell.h"

#include "gamesdk/windows/content/ContentLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace gamesdk {
namespace {

using platform::Color;
using platform::Rect;

// Design units of the portrait gifts canvas.
struct PorContentGiftLayout {
  // The daily gift's size in points, its origin the content's size less it
  // (scaled).
  platform::Size dayGift;
  // In the content view; ends at 484 + 22 = 506, inside the 525-unit row that
  // ZRPorContentViewController asks for.
  Rect bottomTip;
  Rect title;
  // Below the title by `ruleGap`.
  double ruleGap;
  // The left edge is taken from the title, so the label spans 30 to 30 + 220 = 250.
  double ruleWidth;
  double ruleHeight;
  Rect noset;
};

// Designated initialisers must follow the order in which the struct declares its fields, so move
// both together.
constexpr PorContentGiftLayout kPorContentGiftLayout{
    .dayGift = {62, 60},
    .bottomTip = {22, 484, 320, 22},
    .title = {30, 15, 150, 30},
    .ruleGap = 12,
    .ruleWidth = 220,
    .ruleHeight = 40,
    .noset = {80, 220, 260, 46},
};

constexpr Color kPorGiftsTipColor = Color::rgb255(101, 80, 46);
constexpr Color kPorGiftsTitleColor = Color::rgb255(85, 53, 61);

}  // namespace

ZRPorContentGiftCell::~ZRPorContentGiftCell() = default;

const std::shared_ptr<platform::Label>& ZRPorContentGiftCell::bottomTipLabel() {
  if (!bottomTipLabel_)
    bottomTipLabel_ = makeContentLabel("Helvetica", 10, kDesignOrientation, kPorGiftsTipColor,
                                       platform::TextAlignment::Center, 0);
  return bottomTipLabel_;
}

const std::shared_ptr<platform::Label>& ZRPorContentGiftCell::titleLabel() {
  if (!titleLabel_)
    titleLabel_ = makeContentLabel("YouSheBiaoTiHei", 20, kDesignOrientation, kPorGiftsTitleColor,
                                   platform::TextAlignment::Center);
  return titleLabel_;
}

const std::shared_ptr<platform::Label>& ZRPorContentGiftCell::ruleLabel() {
  if (!ruleLabel_)
    ruleLabel_ = makeContentLabel("Helvetica", 11, kDesignOrientation, kPorGiftsTipColor,
                                  platform::TextAlignment::Left, 0);
  return ruleLabel_;
}

void ZRPorContentGiftCell::sendSelect(long index) {
  // An unset block is an empty function, and calling it would throw or crash, hence the test.
  if (!selectBlock_) return;
  // Runs a copy, because the block may call setSelectBlock and so destroy the stored function
  // while it is still running.
  auto block = selectBlock_;
  block(index);
}

void ZRPorContentGiftCell::sendDaySelect(long index) {
  if (!daySelectBlock_) return;
  // Copied for the same reason as in sendSelect: the call may replace daySelectBlock_.
  auto block = daySelectBlock_;
  block(index);
}

void ZRPorContentGiftCell::binDataWithEvent(const std::string&, const ZRMenuData&, long) {}

void ZRPorContentGiftCell::drawIt() {
  const PorContentGiftLayout& layout = kPorContentGiftLayout;
  const auto& content = contentView();
  // The content view still has the cell's initial size here; the scale
  // applies to the differences, the button's size is in points.
  const platform::Size contentSize = content->bounds().size;
  // Only the origin is scaled: with a content width of 320, x is the scaled value of 320 - 62 =
  // 258, while the width stays 62 points.
  dayGiftImage()->setFrame(
      {platform::designScale(kDesignOrientation, contentSize.width - layout.dayGift.width),
       platform::designScale(kDesignOrientation, contentSize.height - layout.dayGift.height),
       layout.dayGift.width, layout.dayGift.height});
  content->addSubview(dayGiftImage());

  bottomTipLabel()->setFrame(platform::designRect(kDesignOrientation, layout.bottomTip));
  content->addSubview(bottomTipLabel());

  titleLabel()->setFrame(platform::designRect(kDesignOrientation, layout.title));
  content->addSubview(titleLabel());

  // The title's frame must be set before this, as it is already scaled and only the gap and size
  // still need scaling. In design units the rule starts at 15 + 30 + 12 = 57 and ends at 97.
  const Rect title = titleLabel()->frame();
  ruleLabel()->setFrame({title.x(),
                         title.maxY() + platform::designScale(kDesignOrientation, layout.ruleGap),
                         platform::designScale(kDesignOrientation, layout.ruleWidth),
                         platform::designScale(kDesignOrientation, layout.ruleHeight)});
  content->addSubview(ruleLabel());

  nosetLabel()->setFrame(platform::designRect(kDesignOrientation, layout.noset));
  content->addSubview(nosetLabel());
}

}  // namespace gamesdk
