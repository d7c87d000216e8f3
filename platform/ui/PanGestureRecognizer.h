#ifndef PLATFORM_UI_PANGESTURERECOGNIZER_H_
#define PLATFORM_UI_PANGESTURERECOGNIZER_H_
// Recognizes a drag: Began once the touch has moved 10 points, Changed on
// every later move, Ended when it lifts. The translation counts from where
// the touch began (or from the last setTranslation).
#include "platform/ui/GestureRecognizer.h"

#include <deque>

namespace platform {

class PanGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;

  // In the coordinates of `v` (its superview's axes when v is nullptr: the window).
  Point translationInView(const View* v) const;
  void setTranslation(Point translation, const View* v);
  // Points per second over the last 0.1 s of movement.
  Point velocityInView(const View* v) const;

  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void touchesCancelled(const TouchSet& touches) override;
  void reset() override;

  static constexpr double kHysteresis = 10;

 private:
  struct Sample {
    Point location;
    TimePoint time;
  };
  Point startInWindow_;
  // Translation origin in window coordinates.
  Point originInWindow_;
  std::deque<Sample> samples_;
};

}  // namespace platform

#endif  // PLATFORM_UI_PANGESTURERECOGNIZER_H_
