#include "gamesdk/windows/content/ZRPorContentGiftCell.h"

#include "gamesdk/windows/content/ContentLook.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"

namespace gamesdk {
namespace {

using platform::Color;
using platform::Rect;

double giftsP(double designUnits) {
  return platform::scaleForPortrait(designUnits);
}
Rect giftsPRect(double x, double y, double w, double h) {
  return {giftsP(x), giftsP(y), giftsP(w), giftsP(h)};
}

constexpr Color kPorGiftsTipColor = Color::rgb255(101, 80, 46);
constexpr Color kPorGiftsTitleColor = Color::rgb255(85, 53, 61);

}  // namespace

ZRPorContentGiftCell::~ZRPorContentGiftCell() = default;

const std::shared_ptr<platform::Label>& ZRPorContentGiftCell::nosetLabel() {
  if (!nosetLabel_) {
    nosetLabel_ = std::make_shared<platform::Label>();
    styleActivityEndedLabel(*nosetLabel_, giftsP);
  }
  return nosetLabel_;
}

const std::shared_ptr<platform::Label>& ZRPorContentGiftCell::bottomTipLabel() {
  if (!bottomTipLabel_)
    bottomTipLabel_ = makeContentLabel("Helvetica", 10, giftsP, kPorGiftsTipColor,
                                       platform::TextAlignment::Center, 0);
  return bottomTipLabel_;
}

const std::shared_ptr<platform::Label>& ZRPorContentGiftCell::titleLabel() {
  if (!titleLabel_)
    titleLabel_ = makeContentLabel("YouSheBiaoTiHei", 20, giftsP, kPorGiftsTitleColor,
                                   platform::TextAlignment::Center);
  return titleLabel_;
}

const std::shared_ptr<platform::Label>& ZRPorContentGiftCell::ruleLabel() {
  if (!ruleLabel_)
    ruleLabel_ = makeContentLabel("Helvetica", 11, giftsP, kPorGiftsTipColor,
                                  platform::TextAlignment::Left, 0);
  return ruleLabel_;
}

const std::shared_ptr<platform::Button>& ZRPorContentGiftCell::dayGiftImage() {
  if (!dayGiftImage_) {
    dayGiftImage_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    dayGiftImage_->addTarget(platform::ControlEvents::TouchUpInside,
                             [weak = platform::weakSelf(this)](platform::Control&) {
                               if (auto self = weak.lock()) self->dayGiftImageClick();
                             });
  }
  return dayGiftImage_;
}

void ZRPorContentGiftCell::sendSelect(long index) {
  if (!selectBlock_) return;
  auto block = selectBlock_;
  block(index);
}

void ZRPorContentGiftCell::sendDaySelect(long index) {
  if (!daySelectBlock_) return;
  auto block = daySelectBlock_;
  block(index);
}

void ZRPorContentGiftCell::binDataWithEvent(const std::string&, const ZRMenuData&, long) {}

void ZRPorContentGiftCell::drawIt() {
  const auto& content = contentView();
  // The content view still has the cell's initial size here; the scale
  // applies to the differences, the button's size is in points.
  const platform::Size contentSize = content->bounds().size;
  dayGiftImage()->setFrame(
      {giftsP(contentSize.width - 62), giftsP(contentSize.height - 60), 62, 60});
  content->addSubview(dayGiftImage());

  bottomTipLabel()->setFrame(giftsPRect(22, 484, 320, 22));
  content->addSubview(bottomTipLabel());

  titleLabel()->setFrame(giftsPRect(30, 15, 150, 30));
  content->addSubview(titleLabel());

  const Rect title = titleLabel()->frame();
  ruleLabel()->setFrame({title.x(), title.maxY() + giftsP(12), giftsP(220), giftsP(40)});
  content->addSubview(ruleLabel());

  nosetLabel()->setFrame(giftsPRect(80, 220, 260, 46));
  content->addSubview(nosetLabel());
}

}  // namespace gamesdk
