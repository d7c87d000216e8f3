#ifndef PLATFORM_UI_TIMINGFUNCTION_H_
#define PLATFORM_UI_TIMINGFUNCTION_H_
// The pacing of an animation: maps elapsed fraction (0..1) to progress.
// The named curves are the platform's cubic Béziers; a spring overshoots and
// settles by the end.
namespace platform {

class TimingFunction {
 public:
  // Linear pacing (what a layer animation uses when none is given).
  TimingFunction() = default;

  static TimingFunction linear() { return {}; }
  static TimingFunction easeIn() { return bezier(0.42, 0, 1, 1); }
  static TimingFunction easeOut() { return bezier(0, 0, 0.58, 1); }
  static TimingFunction easeInEaseOut() { return bezier(0.42, 0, 0.58, 1); }
  // The platform's "default" curve.
  static TimingFunction systemDefault() { return bezier(0.25, 0.1, 0.25, 1); }
  static TimingFunction bezier(double c1x, double c1y, double c2x, double c2y);
  // A damped spring that is at rest at t = 1; dampingRatio 1 does not
  // overshoot; initialVelocity is in total distances per duration.
  static TimingFunction spring(double dampingRatio, double initialVelocity);

  double evaluate(double t) const;

  bool operator==(const TimingFunction&) const = default;

 private:
  enum class Kind { Linear, Bezier, Spring };
  Kind kind_ = Kind::Linear;
  double p1x_ = 0, p1y_ = 0, p2x_ = 1, p2y_ = 1;
  double damping_ = 1, velocity_ = 0;
};

}  // namespace platform

#endif  // PLATFORM_UI_TIMINGFUNCTION_H_
