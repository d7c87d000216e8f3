#ifndef PLATFORM_UI_ANIMATION_H_
#define PLATFORM_UI_ANIMATION_H_
// Layer animations in the manner of Core Animation, added to a view under a
// key (View::addAnimation). They never change the model value: the view's
// presentation() shows the animated value while the animation runs, on the
// dispatch clock. When the clock passes the end, the animation is removed
// (unless removedOnCompletion is false) and didStop(true) runs on the main
// queue; removing or replacing it first reports didStop(false).
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TimingFunction.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A value of an animated key path: a number ("opacity", "position.x",
// "transform.rotation.z", "transform.scale", "cornerRadius"), a point
// ("position", "transform.translation"), a size ("bounds.size"), a rectangle
// ("bounds"), a colour ("backgroundColor", "borderColor") or a transform
// ("transform"). monostate means "not given".
using AnimationValue =
    std::variant<std::monostate, double, Point, Size, Rect, Color, AffineTransform>;

enum class FillMode { Removed, Forwards, Backwards, Both };

class Animation {
 public:
  static constexpr double kRepeatForever = std::numeric_limits<double>::infinity();

  virtual ~Animation() = default;
  virtual std::unique_ptr<Animation> clone() const = 0;

  // Seconds of one pass; 0 means the platform's 0.25.
  double duration = 0;
  // Seconds after being added before it starts.
  double beginTime = 0;
  // Passes to run (fractions allowed); 0 runs once; kRepeatForever never ends.
  double repeatCount = 0;
  bool autoreverses = false;
  TimingFunction timingFunction;
  bool removedOnCompletion = true;
  FillMode fillMode = FillMode::Removed;

  std::function<void()> didStart;
  std::function<void(bool finished)> didStop;

  double effectiveDuration() const { return duration > 0 ? duration : 0.25; }
  // Seconds from start to end, all passes included (infinite when repeating forever).
  double activeDuration() const;
};

// Animates one key path from a value to another.
class BasicAnimation : public Animation {
 public:
  BasicAnimation() = default;
  explicit BasicAnimation(std::string keyPath) : keyPath(std::move(keyPath)) {}
  static BasicAnimation animationWithKeyPath(std::string keyPath) {
    return BasicAnimation(std::move(keyPath));
  }
  std::unique_ptr<Animation> clone() const override {
    return std::make_unique<BasicAnimation>(*this);
  }

  std::string keyPath;
  // Missing ends come from the model value:
  // from..to, from..from+by, to-by..to, from..model, model..to, model..model+by.
  AnimationValue fromValue;
  AnimationValue toValue;
  AnimationValue byValue;
};

// Animates one key path through a list of values.
class KeyframeAnimation : public Animation {
 public:
  enum class CalculationMode { Linear, Discrete, Paced };

  KeyframeAnimation() = default;
  explicit KeyframeAnimation(std::string keyPath) : keyPath(std::move(keyPath)) {}
  static KeyframeAnimation animationWithKeyPath(std::string keyPath) {
    return KeyframeAnimation(std::move(keyPath));
  }
  std::unique_ptr<Animation> clone() const override {
    return std::make_unique<KeyframeAnimation>(*this);
  }

  std::string keyPath;
  std::vector<AnimationValue> values;
  // Fractions (0..1) of the duration at which each value is reached;
  // evenly spread when empty or of another length.
  std::vector<double> keyTimes;
  CalculationMode calculationMode = CalculationMode::Linear;
};

// Runs several animations together on one timeline; the group's duration
// bounds them (their own beginTime counts from the group's start).
class AnimationGroup : public Animation {
 public:
  AnimationGroup() = default;
  AnimationGroup(const AnimationGroup& other);
  AnimationGroup& operator=(const AnimationGroup& other);
  std::unique_ptr<Animation> clone() const override {
    return std::make_unique<AnimationGroup>(*this);
  }

  std::vector<std::unique_ptr<Animation>> animations;
  template <class A>
  void add(A animation) {
    animations.push_back(std::make_unique<A>(std::move(animation)));
  }
};

// A transition of the whole layer (new content replacing old): "fade",
// "moveIn", "push", "reveal", or the private types "oglFlip", "cube",
// "pageCurl", "rippleEffect"... with a subtype "fromLeft", "fromRight",
// "fromTop", "fromBottom". Added without a key it goes under "transition".
class Transition : public Animation {
 public:
  Transition() = default;
  Transition(std::string type, std::string subtype = {})
      : type(std::move(type)), subtype(std::move(subtype)) {}
  std::unique_ptr<Animation> clone() const override { return std::make_unique<Transition>(*this); }

  std::string type = "fade";
  std::string subtype;
};

}  // namespace platform

#endif  // PLATFORM_UI_ANIMATION_H_
