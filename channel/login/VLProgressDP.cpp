/*
 * Draws a ring of dots with a title below and animates both from one counter. The constructor
 * places the views, start sets a repeating timer, and each tick advances step_, from which the
 * shrunken dot and the dots after the title are derived. stop leaves step_ alone, so a later start
 * carries on from the same position.
 */
#include "channel/login/VLProgressDP.h"

#include <chrono>
#include <cmath>

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace channel {

VLProgressDP::VLProgressDP(const platform::Rect& frame) : View(frame) {
  // Keeps 24 points for the title, which starts at side + 4 and is 20 high. A frame of 100 by 124
  // gives side 100, radius 44 and centre (50, 50).
  const double side = std::min(frame.width(), frame.height() - 24);
  const double radius = side / 2 - 6;
  const platform::Point centre(frame.width() / 2, side / 2);
  for (int i = 0; i < kDots; ++i) {
    // Taking off a quarter turn puts dot 0 at the top; the others follow 360 / 9 = 40 degrees
    // apart.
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
  // Steps 0, 1 and 2 give one, two and three dots; step 3 is back to one.
  return title_ + std::string(static_cast<std::size_t>(step_ % 3 + 1), '.');
}

void VLProgressDP::start() {
  // Cancels a running timer first, so that calling start twice does not advance the ring at double
  // speed.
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
  // The first tick makes step_ 1, so dot 1 shrinks first, and step 9 returns to dot 0. The loop
  // sets every dot's scale, which brings the previous one back to full size.
  const int small = step_ % kDots;
  for (int i = 0; i < kDots; ++i) {
    const double scale = i == small ? 0.5 : 1.0;
    dots_[static_cast<std::size_t>(i)]->setTransform(
        platform::AffineTransform::makeScale(scale, scale));
  }
  titleL_->setText(shownTitle());
}

}  // namespace channel
