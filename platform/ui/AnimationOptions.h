#ifndef PLATFORM_UI_ANIMATIONOPTIONS_H_
#define PLATFORM_UI_ANIMATIONOPTIONS_H_
// Options of the block animations (View::animate), with the platform's
// meanings; combinable with |.
#include <cstdint>

namespace platform {

enum class AnimationOptions : std::uint32_t {
  None = 0,
  // Accepted for source compatibility: touches reach animating views
  // whether or not it is given.
  AllowUserInteraction = 1 << 1,
  // Starts from the presented value (block animations always do).
  BeginFromCurrentState = 1 << 2,
  Repeat = 1 << 3,
  Autoreverse = 1 << 4,

  CurveEaseInOut = 0 << 16,  // the default curve
  CurveEaseIn = 1 << 16,
  CurveEaseOut = 2 << 16,
  CurveLinear = 3 << 16,

  // View::transition styles.
  TransitionNone = 0 << 20,
  TransitionFlipFromLeft = 1 << 20,
  TransitionFlipFromRight = 2 << 20,
  TransitionCurlUp = 3 << 20,
  TransitionCurlDown = 4 << 20,
  TransitionCrossDissolve = 5 << 20,
  TransitionFlipFromTop = 6 << 20,
  TransitionFlipFromBottom = 7 << 20,
};

constexpr AnimationOptions operator|(AnimationOptions l, AnimationOptions r) {
  return static_cast<AnimationOptions>(static_cast<std::uint32_t>(l) |
                                       static_cast<std::uint32_t>(r));
}
constexpr AnimationOptions operator&(AnimationOptions l, AnimationOptions r) {
  return static_cast<AnimationOptions>(static_cast<std::uint32_t>(l) &
                                       static_cast<std::uint32_t>(r));
}
constexpr bool hasOption(AnimationOptions set, AnimationOptions flag) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}
constexpr AnimationOptions curveOf(AnimationOptions set) {
  return static_cast<AnimationOptions>(static_cast<std::uint32_t>(set) & (0xFu << 16));
}
constexpr AnimationOptions transitionOf(AnimationOptions set) {
  return static_cast<AnimationOptions>(static_cast<std::uint32_t>(set) & (0xFu << 20));
}

}  // namespace platform

#endif  // PLATFORM_UI_ANIMATIONOPTIONS_H_
