#include "gamesdk/windows/content/ZRRightViewCell.h"

#include "gamesdk/windows/content/ContentLook.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace gamesdk {
namespace {

using platform::Color;
using platform::Rect;

double giftsL(double designUnits) {
  return platform::scaleForLandscape(designUnits);
}
Rect giftsLRect(double x, double y, double w, double h) {
  return {giftsL(x), giftsL(y), giftsL(w), giftsL(h)};
}

constexpr Color kGiftsTipColor = Color::rgb255(101, 80, 46);
constexpr Color kGiftsTitleColor = Color::rgb255(85, 53, 61);

}  // namespace

ZRRightViewCell::~ZRRightViewCell() = default;

const std::shared_ptr<platform::ImageView>& ZRRightViewCell::titleLeftLine() {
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
    topTipLabel_ = makeContentLabel("FZCuYuan-M03S", 12, giftsL, kGiftsTipColor,
                                    platform::TextAlignment::Left);
  return topTipLabel_;
}

const std::shared_ptr<platform::Label>& ZRRightViewCell::titleLabel() {
  if (!titleLabel_)
    titleLabel_ = makeContentLabel("YouSheBiaoTiHei", 20, giftsL, kGiftsTitleColor,
                                   platform::TextAlignment::Left);
  return titleLabel_;
}

const std::shared_ptr<platform::Label>& ZRRightViewCell::ruleLabel() {
  if (!ruleLabel_)
    ruleLabel_ =
        makeContentLabel("Helvetica", 12, giftsL, kGiftsTipColor, platform::TextAlignment::Left, 0);
  return ruleLabel_;
}

const std::shared_ptr<platform::Label>& ZRRightViewCell::nosetLabel() {
  if (!nosetLabel_) {
    nosetLabel_ = std::make_shared<platform::Label>();
    styleActivityEndedLabel(*nosetLabel_, giftsL);
  }
  return nosetLabel_;
}

const std::shared_ptr<platform::Button>& ZRRightViewCell::dayGiftImage() {
  if (!dayGiftImage_) {
    dayGiftImage_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    dayGiftImage_->addTarget(platform::ControlEvents::TouchUpInside,
                             [weak = platform::weakSelf(this)](platform::Control&) {
                               if (auto self = weak.lock()) self->dayGiftImageClick();
                             });
  }
  return dayGiftImage_;
}

void ZRRightViewCell::binDataWithEvent(const std::string&, const ZRMenuData&, long) {}

void ZRRightViewCell::drawIt() {
  const auto& content = contentView();
  // The content view still has the cell's initial size here.
  const double contentWidth = content->bounds().width();

  dayGiftImage()->setFrame(giftsLRect(483, 307, 62, 60));
  content->addSubview(dayGiftImage());

  topTipLabel()->setFrame(giftsLRect(12, 22, 533, 22));
  content->addSubview(topTipLabel());

  titleLeftLine()->setFrame(giftsLRect(20, 70, 2, 16));
  content->addSubview(titleLeftLine());

  titleLabel()->setFrame({giftsL(28), giftsL(63), contentWidth - giftsL(28), giftsL(25)});
  content->addSubview(titleLabel());

  titleBottomLine()->setFrame(giftsLRect(28, 90, 125, 1));
  content->addSubview(titleBottomLine());

  const Rect title = titleLabel()->frame();
  ruleLabel()->setFrame(
      {title.x(), title.maxY() + giftsL(2), giftsL(545) - title.x() - giftsL(65), giftsL(40)});
  content->addSubview(ruleLabel());

  nosetLabel()->setFrame(giftsLRect(150, 180, 480, 46));
  content->addSubview(nosetLabel());
}

}  // namespace gamesdk
