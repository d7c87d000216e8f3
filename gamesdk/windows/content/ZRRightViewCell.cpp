/*
 * Builds the frame shared by the landscape gifts cells: daily gift picture, tip, title with its
 * two ornament lines, rule text and noset label. The accessors here create their view on first use
 * and return the same object afterwards, so drawIt and the subclasses work on one set of views.
 * The title's width comes from the content view and the rule text's place from the title, while
 * the other frames are scaled straight from the layout table. The bind is empty, so a plain cell
 * shows just what drawIt put in place.
 */
#include "gamesdk/windows/content/ZRRightViewCell.h"

#include "gamesdk/windows/content/ContentLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace gamesdk {
namespace {

using platform::Color;
using platform::Rect;

// Design units of the landscape gifts canvas.
struct RightViewLayout {
  Rect dayGift;
  Rect topTip;
  Rect titleLeftLine;
  // The title runs from (x, y) to the content's right edge.
  Rect title;
  Rect titleBottomLine;
  // Below the title by `ruleGap`, as wide as `ruleEdge` less the title's x
  // and `ruleInset`.
  double ruleGap;
  double ruleEdge;
  double ruleInset;
  double ruleHeight;
  Rect noset;
};

constexpr RightViewLayout kRightViewLayout{
    .dayGift = {483, 307, 62, 60},
    .topTip = {12, 22, 533, 22},
    .titleLeftLine = {20, 70, 2, 16},
    .title = {28, 63, 0, 25},
    .titleBottomLine = {28, 90, 125, 1},
    .ruleGap = 2,
    .ruleEdge = 545,
    .ruleInset = 65,
    .ruleHeight = 40,
    .noset = {150, 180, 480, 46},
};

constexpr Color kGiftsTipColor = Color::rgb255(101, 80, 46);
constexpr Color kGiftsTitleColor = Color::rgb255(85, 53, 61);

}  // namespace

ZRRightViewCell::~ZRRightViewCell() = default;

const std::shared_ptr<platform::ImageView>& ZRRightViewCell::titleLeftLine() {
  // The picture is set only once, together with the view, so a later call doesn't overwrite one
  // that a subclass has put in its place.
  if (!titleLeftLine_) {
    titleLeftLine_ = std::make_shared<platform::ImageView>();
    titleLeftLine_->setImageNamed("ZRDAXSDK.bundle/gifts/title_left_line");
  }
  return titleLeftLine_;
}

const std::shared_ptr<platform::ImageView>& ZRRightViewCell::titleBottomLine() {
  if (!titleBottomLine_) {
    titleBottomLine_ = std::make_shared<platform::ImageView>();
    titleBottomLine_->setImageNamed("ZRDAXSDK.bundle/gifts/title_bottom_line");
  }
  return titleBottomLine_;
}

const std::shared_ptr<platform::Label>& ZRRightViewCell::topTipLabel() {
  if (!topTipLabel_)
    topTipLabel_ = makeContentLabel("FZCuYuan-M03S", 12, kDesignOrientation, kGiftsTipColor,
                                    platform::TextAlignment::Left);
  return topTipLabel_;
}

const std::shared_ptr<platform::Label>& ZRRightViewCell::titleLabel() {
  if (!titleLabel_)
    titleLabel_ = makeContentLabel("YouSheBiaoTiHei", 20, kDesignOrientation, kGiftsTitleColor,
                                   platform::TextAlignment::Left);
  return titleLabel_;
}

const std::shared_ptr<platform::Label>& ZRRightViewCell::ruleLabel() {
  if (!ruleLabel_)
    ruleLabel_ = makeContentLabel("Helvetica", 12, kDesignOrientation, kGiftsTipColor,
                                  platform::TextAlignment::Left, 0);
  return ruleLabel_;
}

void ZRRightViewCell::binDataWithEvent(const std::string&, const ZRMenuData&, long) {}

void ZRRightViewCell::drawIt() {
  const RightViewLayout& layout = kRightViewLayout;
  const auto& content = contentView();
  // The content view still has the cell's initial size here.
  const double contentWidth = content->bounds().width();

  dayGiftImage()->setFrame(platform::designRect(kDesignOrientation, layout.dayGift));
  content->addSubview(dayGiftImage());

  topTipLabel()->setFrame(platform::designRect(kDesignOrientation, layout.topTip));
  content->addSubview(topTipLabel());

  titleLeftLine()->setFrame(platform::designRect(kDesignOrientation, layout.titleLeftLine));
  content->addSubview(titleLeftLine());

  const double titleX = platform::designScale(kDesignOrientation, layout.title.x());
  // The width in the layout table is 0 and isn't read: the title fills what is left of the content
  // view. At scale 1 with a content width of 545, that is 545 - 28 = 517.
  titleLabel()->setFrame({titleX, platform::designScale(kDesignOrientation, layout.title.y()),
                          contentWidth - titleX,
                          platform::designScale(kDesignOrientation, layout.title.height())});
  content->addSubview(titleLabel());

  titleBottomLine()->setFrame(platform::designRect(kDesignOrientation, layout.titleBottomLine));
  content->addSubview(titleBottomLine());

  // Read back from the label, so the rule text follows the title's real frame; the title therefore
  // has to be placed first.
  const Rect title = titleLabel()->frame();
  // At scale 1 the rule text starts at x 28 and y 63 + 25 + 2 = 90, and is 545 - 28 - 65 = 452
  // wide.
  ruleLabel()->setFrame({title.x(),
                         title.maxY() + platform::designScale(kDesignOrientation, layout.ruleGap),
                         platform::designScale(kDesignOrientation, layout.ruleEdge) - title.x() -
                             platform::designScale(kDesignOrientation, layout.ruleInset),
                         platform::designScale(kDesignOrientation, layout.ruleHeight)});
  content->addSubview(ruleLabel());

  nosetLabel()->setFrame(platform::designRect(kDesignOrientation, layout.noset));
  content->addSubview(nosetLabel());
}

}  // namespace gamesdk
