/*
 * Draws a horizontal line whose strokeEnd, from 0 to 1, stands for the loading progress. create
 * makes the step timer in a paused state, startLoad sets it going, and finishedLoad ends it for
 * good, so one layer serves one page load.
 */
#include "channel/ui/VLWebProgressLayer.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"

#include <chrono>

namespace channel {

namespace {

constexpr double kWebProgressStepSeconds = 0.03;

}  // namespace

VLWebProgressLayer::VLWebProgressLayer() = default;

VLWebProgressLayer::~VLWebProgressLayer() {
  if (timer_) timer_->invalidate();
}

std::shared_ptr<VLWebProgressLayer> VLWebProgressLayer::create() {
  auto layer = std::shared_ptr<VLWebProgressLayer>(new VLWebProgressLayer());
  const double width = platform::Screen::main().bounds().width();
  layer->setFrame({0, 0, width, 4});
  layer->setAnchorPoint({0, 0.5});
  layer->setLineWidth(2);
  layer->setStrokeColor(platform::Color(1, 127.0 / 255, 0));
  platform::BezierPath path;
  // Halfway down the 4-point frame, so the 2-point stroke covers 1 to 3 and is not cut off.
  path.moveTo({0, 2});
  path.lineTo({width, 2});
  layer->setPath(std::move(path));
  layer->setStrokeEnd(0);
  layer->timer_ = VLTimer::wy_scheduledTimerWithTimeInterval(
      kWebProgressStepSeconds, true,
      platform::bindWeak(std::weak_ptr<VLWebProgressLayer>(layer),
                         [](VLWebProgressLayer& self, VLTimer&) { self.step(); }));
  layer->timer_->pause();
  return layer;
}

void VLWebProgressLayer::startLoad() {
  if (timer_) timer_->resumeWithTimeInterval(kWebProgressStepSeconds);
}

void VLWebProgressLayer::step() {
  const double end = strokeEnd();
  if (end >= 0.97) return;  // waits for the page
  // One step each 0.03 s: about 80 steps, or 2.4 s, to reach 0.8, then about 170 smaller ones, or
  // 5.1 s, to 0.97.
  setStrokeEnd(end + (end > 0.8 ? 0.001 : 0.01));
}

void VLWebProgressLayer::finishedLoad() {
  // Stopped first, so that no further step changes the full line.
  if (timer_) timer_->invalidate();
  platform::View::performWithoutAnimation([&] { setStrokeEnd(1); });
  removal_.start(
      platform::mainQueue(), std::chrono::milliseconds(250),
      platform::bindWeak(this, [](VLWebProgressLayer& self) { self.removeFromSuperview(); }));
}

}  // namespace channel
