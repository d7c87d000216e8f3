/*
 * Maps elapsed time to progress for linear, Bézier and spring pacing. The factories fill in the
 * kind and its parameters, limiting those that evaluate() could not work with, and evaluate()
 * picks the formula by kind.
 */
#include "platform/ui/TimingFunction.h"

#include <algorithm>
#include <cmath>

namespace platform {

TimingFunction TimingFunction::bezier(double c1x, double c1y, double c2x, double c2y) {
  TimingFunction f;
  f.kind_ = Kind::Bezier;
  // With both x values in 0..1, x(s) does not run backwards, so a time has one progress. The y
  // values stay free, so progress may leave 0..1.
  f.p1x_ = std::clamp(c1x, 0.0, 1.0);
  f.p1y_ = c1y;
  f.p2x_ = std::clamp(c2x, 0.0, 1.0);
  f.p2y_ = c2y;
  return f;
}

TimingFunction TimingFunction::spring(double dampingRatio, double initialVelocity) {
  TimingFunction f;
  f.kind_ = Kind::Spring;
  // The lower limit keeps the division by the ratio in evaluate() finite; ratios above 1 act as 1.
  f.damping_ = std::clamp(dampingRatio, 0.05, 1.0);
  f.velocity_ = initialVelocity;
  return f;
}

namespace {

double bezierAt(double t, double p1, double p2) {
  // B(t) with P0 = 0 and P3 = 1.
  const double u = 1 - t;
  return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

// The derivative of bezierAt with respect to t, for the Newton steps.
double bezierSlope(double t, double p1, double p2) {
  const double u = 1 - t;
  return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}

}  // namespace

double TimingFunction::evaluate(double t) const {
  if (t <= 0) return 0;
  // A spring's formula still leaves a small remainder at 1, so the end is returned exactly.
  if (t >= 1) return 1;
  switch (kind_) {
    case Kind::Linear: return t;
    case Kind::Bezier: {
      // Solve x(s) = t for s (Newton, then bisection as a fallback).
      double s = t;
      for (int i = 0; i < 8; ++i) {
        const double x = bezierAt(s, p1x_, p2x_) - t;
        if (std::abs(x) < 1e-9) return bezierAt(s, p1y_, p2y_);
        const double d = bezierSlope(s, p1x_, p2x_);
        // A nearly flat slope would throw the next step far off, so bisection takes over.
        if (std::abs(d) < 1e-9) break;
        s -= x / d;
      }
      double lo = 0, hi = 1;
      s = t;
      for (int i = 0; i < 60; ++i) {
        const double x = bezierAt(s, p1x_, p2x_);
        if (std::abs(x - t) < 1e-9) break;
        (x < t ? lo : hi) = s;
        s = (lo + hi) / 2;
      }
      return bezierAt(s, p1y_, p2y_);
    }
    case Kind::Spring: {
      // Tuned so the motion has died down (to 1/1000) at t = 1.
      const double zeta = damping_;
      const double v0 = velocity_;
      // Near 1 the frequency wd approaches 0 and would be a divisor below, so the critically
      // damped form is used.
      if (zeta >= 0.999) {
        const double w0 = 10.0;
        return 1 - std::exp(-w0 * t) * (1 + (w0 - v0) * t);
      }
      // zeta * w0 is then ln 1000 for any ratio, so the decay factor at t = 1 is 1/1000; a ratio
      // of 0.5 gives w0 of about 13.8.
      const double w0 = std::log(1000.0) / zeta;
      const double wd = w0 * std::sqrt(1 - zeta * zeta);
      return 1 - std::exp(-zeta * w0 * t) *
                     (std::cos(wd * t) + ((zeta * w0 - v0) / wd) * std::sin(wd * t));
    }
  }
  return t;
}

}  // namespace platform
