/*
 * Creates the two views shared by the content cells on first request and hands back the same
 * object afterwards, so subclasses can call the getters freely during layout. The orientation
 * parameter reaches only the notice's styling.
 */
#include "gamesdk/windows/content/ActivityContentCell.h"

#include "gamesdk/windows/content/ContentLook.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace gamesdk {

template <platform::DesignOrientation Orientation>
ActivityContentCell<Orientation>::~ActivityContentCell() = default;

template <platform::DesignOrientation Orientation>
const std::shared_ptr<platform::Label>& ActivityContentCell<Orientation>::nosetLabel() {
  if (!nosetLabel_) {
    nosetLabel_ = std::make_shared<platform::Label>();
    styleActivityEndedLabel(*nosetLabel_, Orientation);
  }
  return nosetLabel_;
}

template <platform::DesignOrientation Orientation>
const std::shared_ptr<platform::Button>& ActivityContentCell<Orientation>::dayGiftImage() {
  if (!dayGiftImage_) {
    dayGiftImage_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    dayGiftImage_->addTarget(
        platform::ControlEvents::TouchUpInside,
        platform::bindWeak(
            this, [](ActivityContentCell& cell, platform::Control&) { cell.dayGiftImageClick(); }));
  }
  return dayGiftImage_;
}

// The member bodies are visible only here, so another orientation would need its own
// instantiation.
template class ActivityContentCell<platform::DesignOrientation::Landscape>;
template class ActivityContentCell<platform::DesignOrientation::Portrait>;

}  // namespace gamesdk
