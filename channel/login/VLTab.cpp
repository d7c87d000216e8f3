/*
 * Builds a strip of equally wide buttons with separators between them and keeps one selected index
 * that decides the title colours. setTitles makes the views and layoutSubviews places them. A tap
 * runs selectItem first and the delegate second, so the delegate already sees the new selection.
 */
#include "channel/login/VLTab.h"

#include <algorithm>

#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"

namespace channel {

VLTab::VLTab(const platform::Rect& frame) : View(frame) {}

void VLTab::setTitles(const std::vector<std::string>& titles) {
  for (auto& b : buttons_) b->removeFromSuperview();
  for (auto& l : lines_) l->removeFromSuperview();
  buttons_.clear();
  lines_.clear();
  for (std::size_t i = 0; i < titles.size(); ++i) {
    auto button = std::make_shared<platform::Button>();
    button->setTitle(titles[i], platform::ControlState::Normal);
    // The tag carries the index to the handler, which captures nothing: the third button gets
    // 1002, and its tap yields 1002 - 1000 = 2.
    button->setTag(kFirstTag + static_cast<int>(i));
    button->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](VLTab& tab, platform::Control& sender) {
                        tab.selectItem(sender.tag() - kFirstTag);
                        if (auto d = tab.delegate.lock()) d->tab(tab, sender.tag() - kFirstTag);
                      }));
    addSubview(button);
    buttons_.push_back(button);
    if (i + 1 < titles.size()) {
      auto line = std::make_shared<platform::View>();
      addSubview(line);
      lines_.push_back(line);
    }
  }
  // Keeps the old selection where it still fits: index 4 with three new titles becomes 2. The
  // inner max holds the upper bound at 0 for an empty list, as clamp needs low <= high.
  selectItem(std::clamp(selected_, 0, std::max(0, static_cast<int>(titles.size()) - 1)));
  setNeedsLayout();
}

// Doesn't call the delegate. The colours are read here, so a changed selectedColor shows only
// after the next call.
void VLTab::selectItem(int index) {
  selected_ = index;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const bool on = static_cast<int>(i) == index;
    buttons_[i]->setSelected(on);
    buttons_[i]->setTitleColor(on ? selectedColor : normalColor, platform::ControlState::Normal);
  }
}

void VLTab::layoutSubviews() {
  View::layoutSubviews();
  if (buttons_.empty()) return;
  const double w = bounds().width() / static_cast<double>(buttons_.size());
  const double h = bounds().height();
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setFrame(platform::Rect(w * static_cast<double>(i), 0, w, h));
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    lines_[i]->setBackgroundColor(lineColor);
    lines_[i]->setFrame(
        platform::Rect(w * static_cast<double>(i + 1) - lineWidth / 2, h / 4, lineWidth, h / 2));
  }
}

}  // namespace channel
