/*
 * Computes how long an animation runs over its repeats, and gives a copied group its own clones of
 * the children, so that editing one group does not alter the other.
 */
#include "platform/ui/Animation.h"

#include <cmath>

namespace platform {

double Animation::activeDuration() const {
  if (std::isinf(repeatCount)) return kRepeatForever;
  // A count of zero or less means one pass. Three passes of 0.5 seconds with autoreverse last 3
  // seconds.
  const double passes = repeatCount > 0 ? repeatCount : 1;
  return effectiveDuration() * passes * (autoreverses ? 2 : 1);
}

AnimationGroup::AnimationGroup(const AnimationGroup& other) : Animation(other) {
  for (const auto& a : other.animations) animations.push_back(a->clone());
}

AnimationGroup& AnimationGroup::operator=(const AnimationGroup& other) {
  // Clearing first would lose the children on self-assignment.
  if (this != &other) {
    Animation::operator=(other);
    animations.clear();
    for (const auto& a : other.animations) animations.push_back(a->clone());
  }
  return *this;
}

}  // namespace platform
