#ifndef PLATFORM_UI_INTERNAL_VIEWANIMATOR_H_
#define PLATFORM_UI_INTERNAL_VIEWANIMATOR_H_
// Private to the view kit: the animation engine behind View::animate and the
// keyed layer animations. Each view keeps its running animations in order of
// adding; presentation values are computed from clock().now() when asked, and
// only each animation's end is scheduled (a one-shot timer on the main queue),
// so a manual clock drives animations exactly and nothing ticks at 60 Hz.
//
// Only animations on views in a window count as active (the shell redraws
// while any are). A view leaving its window stops its finite animations
// (they report didStop(false)) and pauses those that repeat for ever, which
// go on where they stopped when it is back in a window.
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The model properties that block animations record.
enum class AnimatedProperty { Position, Bounds, Transform, Opacity, BackgroundColor, CornerRadius };

struct RunningAnimation {
  std::uint64_t id = 0;
  std::string key;
  std::shared_ptr<Animation> animation;
  TimePoint begin{};
  bool ended = false;                 // finished, kept for a forwards fill
  bool counted = false;               // running on a view in a window: one of activeCount()
  std::optional<TimePoint> pausedAt;  // repeating for ever on a view in no window
  OneShotTimer startTimer;
  OneShotTimer endTimer;
};

struct View::AnimationState {
  std::vector<std::unique_ptr<RunningAnimation>> running;
  ~AnimationState();
};

class ViewAnimator {
 public:
  // Before a setter changes a model property: inside an animation block,
  // remembers the value shown now as the animation's start.
  static void willChange(View& view, AnimatedProperty property);
  static bool isRecording();

  // The view's presentation values at `now`.
  static PresentationValues presentation(const View& view, TimePoint now);

  static void add(View& view, const Animation& animation, const std::string& key);
  static void remove(View& view, const std::string& key);
  static void removeAll(View& view);

  struct BlockParameters {
    double duration = 0;
    double delay = 0;
    AnimationOptions options = AnimationOptions::None;
    TimingFunction timing;
  };
  static void runBlock(const BlockParameters& params, const std::function<void()>& animations,
                       View::Completion completion);
  static void runTransition(const std::shared_ptr<View>& view, double duration,
                            AnimationOptions options, const std::function<void()>& animations,
                            View::Completion completion);
  static void withoutAnimation(const std::function<void()>& changes);
  static bool enabled();
  static void setEnabled(bool enabled);
  // Animations running on views in a window.
  static size_t activeCount();
  // The view entered a window or left the last one (View calls it for each
  // view of the subtree that moved).
  static void windowChanged(View& view, bool inWindow);

  // The model value of a key path, for the missing ends of an animation.
  static AnimationValue modelValue(const View& view, const std::string& keyPath);

 private:
  static View::AnimationState* stateIfAny(const View& view);
  static View::AnimationState& state(View& view);
};

}  // namespace platform

#endif  // PLATFORM_UI_INTERNAL_VIEWANIMATOR_H_
