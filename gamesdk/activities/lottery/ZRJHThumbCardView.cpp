#include "gamesdk/activities/lottery/ZRJHThumbCardView.h"

#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace gamesdk {

std::shared_ptr<ZRJHThumbCardView> ZRJHThumbCardView::create() {
  auto view = std::make_shared<ZRJHThumbCardView>(Key{});
  view->drawIt();
  return view;
}

ZRJHThumbCardView::ZRJHThumbCardView(Key) : View(platform::Rect::zero()) {}
ZRJHThumbCardView::~ZRJHThumbCardView() = default;

void ZRJHThumbCardView::drawIt() {}
void ZRJHThumbCardView::startWithType(int type) {
  cardtype_ = type;
}
void ZRJHThumbCardView::show() {}
void ZRJHThumbCardView::startAnimation() {}
void ZRJHThumbCardView::animationWithView(const std::shared_ptr<platform::View>&,
                                          const std::string&) {}
void ZRJHThumbCardView::cardStart() {}
void ZRJHThumbCardView::cardButtonClick(platform::Button&) {}
void ZRJHThumbCardView::restartButtonClick() {}
void ZRJHThumbCardView::dissmiss() {}
void ZRJHThumbCardView::setCardsEnabled(bool) {}
void ZRJHThumbCardView::takeReply(const std::string&, const std::shared_ptr<platform::Button>&,
                                  std::vector<Items>) {}
std::string ZRJHThumbCardView::backImageName() const {
  return {};
}
std::string ZRJHThumbCardView::faceImageName() const {
  return {};
}
std::string ZRJHThumbCardView::emptyImageName() const {
  return {};
}

}  // namespace gamesdk
