#ifndef PLATFORM_UI_TAPGESTURERECOGNIZER_H_
#define PLATFORM_UI_TAPGESTURERECOGNIZER_H_
// Recognizes taps: the touch ends within 10 points of where it began; with
// numberOfTapsRequired > 1 each further tap must begin within 0.35 s of the
// last one ending.
#include "platform/dispatch/Timer.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform {

class TapGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;

  int numberOfTapsRequired() const { return tapsRequired_; }
  void setNumberOfTapsRequired(int n) { tapsRequired_ = n < 1 ? 1 : n; }
  int numberOfTouchesRequired() const { return 1; }

  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void touchesCancelled(const TouchSet& touches) override;
  void reset() override;
  bool isWaitingForMoreTouches() const override {
    return tapsSeen_ > 0 && state() == GestureRecognizerState::Possible;
  }

  static constexpr double kAllowableMovement = 10;
  static constexpr double kMaximumTapInterval = 0.35;

 private:
  int tapsRequired_ = 1;
  int tapsSeen_ = 0;
  Point startInWindow_;
  OneShotTimer nextTapTimer_;
};

}  // namespace platform

#endif  // PLATFORM_UI_TAPGESTURERECOGNIZER_H_
