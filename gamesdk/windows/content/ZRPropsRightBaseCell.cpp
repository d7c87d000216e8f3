#include "gamesdk/windows/content/ZRPropsRightBaseCell.h"

#include "gamesdk/service/api/ZREventHandleViewModel.h"
#include "gamesdk/windows/content/ContentLook.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace gamesdk {
namespace {

double mallL(double designUnits) {
  return platform::scaleForLandscape(designUnits);
}
platform::Rect mallLRect(double x, double y, double w, double h) {
  return {mallL(x), mallL(y), mallL(w), mallL(h)};
}

constexpr platform::Color kMallTopTipColor = platform::Color::rgb255(218, 214, 211);

}  // namespace

ZRPropsRightBaseCell::~ZRPropsRightBaseCell() = default;

const std::shared_ptr<platform::Label>& ZRPropsRightBaseCell::nosetLabel() {
  if (!nosetLabel_) {
    nosetLabel_ = std::make_shared<platform::Label>();
    styleActivityEndedLabel(*nosetLabel_, mallL);
  }
  return nosetLabel_;
}

const std::shared_ptr<platform::Label>& ZRPropsRightBaseCell::topTipLabel() {
  if (!topTipLabel_)
    topTipLabel_ = makeContentLabel("FZCuYuan-M03S", 8, mallL, kMallTopTipColor,
                                    platform::TextAlignment::Left, 0);
  return topTipLabel_;
}

const std::shared_ptr<platform::Button>& ZRPropsRightBaseCell::dayGiftImage() {
  if (!dayGiftImage_) {
    dayGiftImage_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    dayGiftImage_->addTarget(platform::ControlEvents::TouchUpInside,
                             [weak = platform::weakSelf(this)](platform::Control&) {
                               if (auto self = weak.lock()) self->dayGiftImageClick();
                             });
  }
  return dayGiftImage_;
}

const std::shared_ptr<platform::ImageView>& ZRPropsRightBaseCell::cellContentImage() {
  if (!cellContentImage_) cellContentImage_ = std::make_shared<platform::ImageView>();
  return cellContentImage_;
}

const std::shared_ptr<ZREventHandleViewModel>& ZRPropsRightBaseCell::handleModel() {
  if (!handleModel_) handleModel_ = std::make_shared<ZREventHandleViewModel>();
  return handleModel_;
}

void ZRPropsRightBaseCell::binDataWithEvent(const std::string&, const ZRMenuData&) {}

void ZRPropsRightBaseCell::drawIt() {
  const auto& content = contentView();
  dayGiftImage()->setFrame(mallLRect(456, 305, 52, 55));
  content->addSubview(dayGiftImage());
  topTipLabel()->setFrame(mallLRect(15, 48, 150, 25));
  content->addSubview(topTipLabel());
  cellContentImage()->setFrame(mallLRect(10, 85, 445, 245));
  content->addSubview(cellContentImage());
  nosetLabel()->setFrame(mallLRect(120, 180, 480, 46));
  content->addSubview(nosetLabel());
}

}  // namespace gamesdk
