/*
 * Implements three independent login views: a button that opens an outside address, a tab strip
 * and a dotted progress display. The first picks its address from the session at the moment of the
 * tap. The strip rebuilds its buttons from a list of titles, marks one as selected and reports
 * taps to a delegate. The progress display places its dots once, and then a timer on the main
 * queue advances a step counter that drives both the dots and the title. Callbacks hold their
 * views weakly, so a button or timer does not keep its view alive.
 */
#include "channel/login/VLLoginExtras.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "channel/session/ShareVale.h"
#include "channel/wire/ChannelAddresses.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/URLOpener.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace channel {

// ---- Quick login -----------------------------------------------------------

std::shared_ptr<VLQuickLoginView> VLQuickLoginView::create() {
  auto view = std::make_shared<VLQuickLoginView>(platform::Rect(0, 0, 300, 270));
  view->setBackgroundColor(platform::Color::white());
  view->setAccessibilityIdentifier("VLQuickLoginView");
  auto button = std::make_shared<platform::Button>(platform::Rect(20, 110, 260, 44));
  button->setTitle(std::string("盒子一键登录"), platform::ControlState::Normal);
  button->setTitleColor(platform::Color::white(), platform::ControlState::Normal);
  button->setBackgroundColor(platform::Color::hex(0x6137E7));
  button->setCornerRadius(22);
  button->setAccessibilityIdentifier("quick_login");
  button->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(std::weak_ptr<VLQuickLoginView>(view),
                         [](VLQuickLoginView& v, platform::Control&) { v.doQuickLogin(); }));
  view->addSubview(button);
  return view;
}

std::string VLQuickLoginView::quickLoginAddress() {
  auto& session = ShareVale::sharedInstance();
  const std::string app =
      std::string(addresses::kBoxAppScheme) + "quickLogin&" + session.gameID().value_or("");
  // The app is preferred and receives the game ID; the web page is the fallback and receives the
  // channel ID. An empty result means that neither is available, which the tap handler logs
  // without opening anything.
  if (platform::URLOpener::shared().canOpenURL(app)) return app;
  const auto page = addresses::boxPageAddress();
  if (page.empty()) return {};
  return page + "?ag=" + session.chanelid().value_or("");
}

void VLQuickLoginView::doQuickLogin() {
  const auto address = quickLoginAddress();
  if (address.empty()) {
    platform::log::warn("quick login: no box app and no box page");
    return;
  }
  platform::URLOpener::shared().openURL(address);
}

// ---- Tab strip -------------------------------------------------------------

VLTab::VLTab(const platform::Rect& frame) : View(frame) {}

void VLTab::setTitles(const std::vector<std::string>& titles) {
  // Old buttons and lines must leave the view as well as the lists, or they would stay visible
  // under the new ones.
  for (auto& b : buttons_) b->removeFromSuperview();
  for (auto& l : lines_) l->removeFromSuperview();
  buttons_.clear();
  lines_.clear();
  for (std::size_t i = 0; i < titles.size(); ++i) {
    auto button = std::make_shared<platform::Button>();
    button->setTitle(titles[i], platform::ControlState::Normal);
    // The tag carries the button's position, offset by the first tag; the tap handler subtracts
    // the offset to get the index back.
    button->setTag(kFirstTag + static_cast<int>(i));
    button->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](VLTab& tab, platform::Control& sender) {
                        // The selection changes before the delegate is told, so the delegate sees
                        // the strip in its new state. Calling selectItem directly does not notify
                        // the delegate.
                        tab.selectItem(sender.tag() - kFirstTag);
                        if (auto d = tab.delegate.lock()) d->tab(tab, sender.tag() - kFirstTag);
                      }));
    addSubview(button);
    buttons_.push_back(button);
    // Lines stand between neighbours, so three titles get two lines and a single title gets none.
    if (i + 1 < titles.size()) {
      auto line = std::make_shared<platform::View>();
      addSubview(line);
      lines_.push_back(line);
    }
  }
  // The earlier selection survives a change of titles where it can: index 3 with two new titles
  // becomes 1, and an empty list gives 0.
  selectItem(std::clamp(selected_, 0, std::max(0, static_cast<int>(titles.size()) - 1)));
  setNeedsLayout();
}

void VLTab::selectItem(int index) {
  selected_ = index;
  // Each button is updated, which also clears the previous selection. An index outside the list
  // leaves no button selected.
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const bool on = static_cast<int>(i) == index;
    buttons_[i]->setSelected(on);
    buttons_[i]->setTitleColor(on ? selectedColor : normalColor, platform::ControlState::Normal);
  }
}

void VLTab::layoutSubviews() {
  View::layoutSubviews();
  // Without buttons there is no width to share out, and the division below would be by zero.
  if (buttons_.empty()) return;
  const double w = bounds().width() / static_cast<double>(buttons_.size());
  const double h = bounds().height();
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setFrame(platform::Rect(w * static_cast<double>(i), 0, w, h));
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    lines_[i]->setBackgroundColor(lineColor);
    // Each line is centred on the border between two buttons and takes the middle half of the
    // height: at width 300 with three buttons, the borders lie at 100 and 200.
    lines_[i]->setFrame(
        platform::Rect(w * static_cast<double>(i + 1) - lineWidth / 2, h / 4, lineWidth, h / 2));
  }
}

// ---- Dotted loading view ---------------------------------------------------

VLProgressDP::VLProgressDP(const platform::Rect& frame) : View(frame) {
  // The 24 points held back are the title's 20 plus a gap of 4. A 100 by 124 frame gives a side of
  // 100 and a radius of 44, so dots 8 wide end 2 points inside the edge.
  const double side = std::min(frame.width(), frame.height() - 24);
  const double radius = side / 2 - 6;
  const platform::Point centre(frame.width() / 2, side / 2);
  for (int i = 0; i < kDots; ++i) {
    // The quarter turn back puts the first dot at the top; as y grows downward, the others follow
    // clockwise.
    const double angle = 2 * M_PI * i / kDots - M_PI / 2;
    auto dot = std::make_shared<platform::View>(platform::Rect(0, 0, 8, 8));
    dot->setBackgroundColor(platform::Color::hex(0x999999));
    dot->setCornerRadius(4);
    dot->setCenter(
        platform::Point(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)));
    addSubview(dot);
    dots_.push_back(dot);
  }
  titleL_ = std::make_shared<platform::Label>(platform::Rect(0, side + 4, frame.width(), 20));
  titleL_->setFont(platform::Font::systemFont(13));
  titleL_->setTextColor(platform::Color::hex(0x666666));
  titleL_->setTextAlignment(platform::TextAlignment::Center);
  addSubview(titleL_);
}

void VLProgressDP::setTitle(const std::string& title) {
  title_ = title;
  titleL_->setText(shownTitle());
}

std::string VLProgressDP::shownTitle() const {
  // The number of points cycles through one, two and three: steps 3, 4 and 5 give one, two and
  // three again.
  return title_ + std::string(static_cast<std::size_t>(step_ % 3 + 1), '.');
}

void VLProgressDP::start() {
  // Cancels a running timer first, so a second start does not leave two timers advancing the
  // steps. The step counter is kept, and the animation goes on from where it stopped.
  stop();
  timer_ = platform::RepeatingTimer::start(
      platform::mainQueue(),
      std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(kStepSeconds)),
      platform::bindWeak(this, [](VLProgressDP& v) { v.tick(); }));
}

void VLProgressDP::stop() {
  timer_.cancel();
}

void VLProgressDP::tick() {
  ++step_;
  // One dot at a time is halved, and the loop sets the others back to full size, which restores
  // the dot shrunk by the previous tick.
  const int small = step_ % kDots;
  for (int i = 0; i < kDots; ++i) {
    const double scale = i == small ? 0.5 : 1.0;
    dots_[static_cast<std::size_t>(i)]->setTransform(
        platform::AffineTransform::makeScale(scale, scale));
  }
  titleL_->setText(shownTitle());
}

}  // namespace channel
