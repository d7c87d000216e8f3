#ifndef PLATFORM_UI_LONGPRESSGESTURERECOGNIZER_H_
#define PLATFORM_UI_LONGPRESSGESTURERECOGNIZER_H_
// Recognizes a touch held still for minimumPressDuration on the dispatch
// clock: Began then, Changed as it moves, Ended when it lifts. Moving more
// than allowableMovement before that fails it.
#include "platform/dispatch/Timer.h"
#include "platform/ui/GestureRecognizer.h"

namespace platform {

class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;

  double minimumPressDuration() const { return minimumPressDuration_; }
  void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
  double allowableMovement() const { return allowableMovement_; }
  void setAllowableMovement(double points) { allowableMovement_ = points; }

  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void touchesCancelled(const TouchSet& touches) override;
  void reset() override;

 private:
  double minimumPressDuration_ = 0.5;
  double allowableMovement_ = 10;
  Point startInWindow_;
  OneShotTimer pressTimer_;
};

}  // namespace platform

#endif  // PLATFORM_UI_LONGPRESSGESTURERECOGNIZER_H_
