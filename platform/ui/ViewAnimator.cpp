/*
 * Animates view properties by keeping timed animations beside each view's own values and computing
 * what shows on demand. A block records the shown value of a property before it changes, then
 * starts an animation from that value to the new one, while the view already holds the new one.
 * Reading the presentation copies the view's own values and lets the running animations overwrite
 * parts of the copy in list order. End timers, replacement, removal, leaving the window and
 * destruction of the state stop animations and report to their stop callbacks. Recording state,
 * ids and the active count are shared through the application context, and adding needs the main
 * thread.
 */
#include "platform/ui/internal/ViewAnimator.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {

namespace {

// One property's starting point within a block. The raw pointer serves for comparing identity,
// while the weak one is locked when the block ends, so a view destroyed meanwhile is skipped.
struct PendingChange {
  const View* view;
  std::weak_ptr<View> weak;
  AnimatedProperty property;
  AnimationValue from;
};

// Lives in runBlock's own frame; the global stack holds a plain pointer to it, so it has to be
// popped before that frame goes.
struct BlockContext {
  ViewAnimator::BlockParameters params;
  std::vector<PendingChange> changes;
};

// The stack's last entry is the innermost block, and changes are recorded there alone.
// withoutAnimationDepth is a counter rather than a flag so that nested calls do not switch
// recording back on too soon.
struct Globals {
  std::vector<BlockContext*> stack;
  int withoutAnimationDepth = 0;
  bool enabled = true;
  size_t activeCount = 0;
  std::uint64_t nextId = 1;
};

Globals& globals() {
  return ApplicationContext::current().service<Globals>();
}

Duration seconds(double s) {
  return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(s));
}

// Negative when `to` lies before `from`, which passProgress reads as an animation still in its
// delay.
double secondsBetween(TimePoint from, TimePoint to) {
  return std::chrono::duration<double>(to - from).count();
}

// These strings have to match the key paths valueOf and applyValue test for, or a recorded change
// would read as empty and animate nothing.
const char* keyOf(AnimatedProperty p) {
  switch (p) {
    case AnimatedProperty::Position: return "position";
    case AnimatedProperty::Bounds: return "bounds";
    case AnimatedProperty::Transform: return "transform";
    case AnimatedProperty::Opacity: return "opacity";
    case AnimatedProperty::BackgroundColor: return "backgroundColor";
    case AnimatedProperty::CornerRadius: return "cornerRadius";
  }
  return "";
}

// ---- Transforms as scale, rotation and translation -------------------------

struct Decomposed {
  double sx = 1, sy = 1, angle = 0, tx = 0, ty = 0;
};

// Takes the length of (a, b) as the x scale and its direction as the angle. The y scale comes from
// the determinant, so a mirror shows as a negative sy: a = -1, d = 1, b = c = 0 gives sx = 1,
// angle = pi and sy = -1. Shear has no field here and is lost. When sx is close to zero the
// division and the angle mean nothing, so the angle becomes 0 and sy is the length of (c, d).
Decomposed decompose(const AffineTransform& t) {
  Decomposed d;
  d.sx = std::sqrt(t.a * t.a + t.b * t.b);
  d.angle = d.sx > 1e-12 ? std::atan2(t.b, t.a) : 0;
  const double det = t.a * t.d - t.b * t.c;
  d.sy = d.sx > 1e-12 ? det / d.sx : std::sqrt(t.c * t.c + t.d * t.d);
  d.tx = t.tx;
  d.ty = t.ty;
  return d;
}

// Scale, rotation, translation is the order decompose assumes when it reads tx and ty straight
// from the matrix; changing it here would break the round trip.
AffineTransform compose(const Decomposed& d) {
  return AffineTransform::makeScale(d.sx, d.sy)
      .concat(AffineTransform::makeRotation(d.angle))
      .concat(AffineTransform::makeTranslation(d.tx, d.ty));
}

// ---- Values -------------------------------------------------------------------

double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

// Blends two values of the same kind. Kinds that differ cannot be blended, so the start holds
// until t reaches 1 and then the end takes over. The std::get calls below rely on this first
// check, since they throw on a different kind.
AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t) {
  if (from.index() != to.index()) return t < 1 ? from : to;
  if (auto* a = std::get_if<double>(&from)) return lerp(*a, std::get<double>(to), t);
  if (auto* a = std::get_if<Point>(&from)) {
    const Point& b = std::get<Point>(to);
    return Point{lerp(a->x, b.x, t), lerp(a->y, b.y, t)};
  }
  if (auto* a = std::get_if<Size>(&from)) {
    const Size& b = std::get<Size>(to);
    return Size{lerp(a->width, b.width, t), lerp(a->height, b.height, t)};
  }
  if (auto* a = std::get_if<Rect>(&from)) {
    const Rect& b = std::get<Rect>(to);
    return Rect{lerp(a->x(), b.x(), t), lerp(a->y(), b.y(), t), lerp(a->width(), b.width(), t),
                lerp(a->height(), b.height(), t)};
  }
  if (auto* a = std::get_if<Color>(&from)) return Color::mix(*a, std::get<Color>(to), t);
  if (auto* a = std::get_if<AffineTransform>(&from)) {
    // Blending the parts instead of the matrix entries keeps the size during a turn. Halfway from
    // no rotation to half a turn the entries would average to zero and the view would vanish,
    // while the parts give a quarter turn at scale 1.
    const Decomposed x = decompose(*a);
    const Decomposed y = decompose(std::get<AffineTransform>(to));
    return compose({lerp(x.sx, y.sx, t), lerp(x.sy, y.sy, t), lerp(x.angle, y.angle, t),
                    lerp(x.tx, y.tx, t), lerp(x.ty, y.ty, t)});
  }
  return from;
}

// Adds `by` to a base for sign 1 and takes it away for sign -1, so that an animation given by one
// end and an offset can find its other end. A differing kind leaves the base as it is.
AnimationValue addValues(const AnimationValue& base, const AnimationValue& by, double sign) {
  if (base.index() != by.index()) return base;
  if (auto* a = std::get_if<double>(&base)) return *a + sign * std::get<double>(by);
  if (auto* a = std::get_if<Point>(&base)) {
    const Point& b = std::get<Point>(by);
    return Point{a->x + sign * b.x, a->y + sign * b.y};
  }
  if (auto* a = std::get_if<Size>(&base)) {
    const Size& b = std::get<Size>(by);
    return Size{a->width + sign * b.width, a->height + sign * b.height};
  }
  if (auto* a = std::get_if<Rect>(&base)) {
    const Rect& b = std::get<Rect>(by);
    return Rect{a->x() + sign * b.x(), a->y() + sign * b.y(), a->width() + sign * b.width(),
                a->height() + sign * b.height()};
  }
  if (auto* a = std::get_if<Color>(&base)) {
    const Color& b = std::get<Color>(by);
    return Color{a->r + sign * b.r, a->g + sign * b.g, a->b + sign * b.b, a->a + sign * b.a};
  }
  if (auto* a = std::get_if<AffineTransform>(&base)) {
    const AffineTransform& b = std::get<AffineTransform>(by);
    // Transforms combine by concatenation, not by adding entries, so taking one away means
    // concatenating its inverse; only the sign of `sign` matters here.
    return sign > 0 ? b.concat(*a) : b.inverted().concat(*a);
  }
  return base;
}

// Numbers read leniently: a point or size given for a number key is not used.
bool asNumber(const AnimationValue& v, double& out) {
  if (auto* d = std::get_if<double>(&v)) {
    out = *d;
    return true;
  }
  return false;
}

// Reads one key path out of a set of values. An unknown key gives an empty value with index 0, the
// same index applyAnimation takes to mean that an end was not set.
AnimationValue valueOf(const PresentationValues& pv, const std::string& keyPath) {
  const Decomposed d = decompose(pv.transform);
  if (keyPath == "position") return pv.position;
  if (keyPath == "position.x") return pv.position.x;
  if (keyPath == "position.y") return pv.position.y;
  if (keyPath == "bounds") return pv.bounds;
  if (keyPath == "bounds.size") return pv.bounds.size;
  if (keyPath == "bounds.origin") return pv.bounds.origin;
  if (keyPath == "bounds.size.width") return pv.bounds.size.width;
  if (keyPath == "bounds.size.height") return pv.bounds.size.height;
  if (keyPath == "opacity") return pv.alpha;
  if (keyPath == "backgroundColor") return pv.backgroundColor;
  if (keyPath == "cornerRadius") return pv.cornerRadius;
  if (keyPath == "borderWidth") return pv.borderWidth;
  if (keyPath == "borderColor") return pv.borderColor;
  if (keyPath == "shadowOpacity") return pv.shadowOpacity;
  if (keyPath == "transform") return pv.transform;
  if (keyPath == "transform.rotation" || keyPath == "transform.rotation.z") return d.angle;
  // One number has to stand for both axes, so this is their mean: scales 2 and 4 read as 3.
  if (keyPath == "transform.scale") return (d.sx + d.sy) / 2;
  if (keyPath == "transform.scale.x") return d.sx;
  if (keyPath == "transform.scale.y") return d.sy;
  if (keyPath == "transform.translation") return Point{d.tx, d.ty};
  if (keyPath == "transform.translation.x") return d.tx;
  if (keyPath == "transform.translation.y") return d.ty;
  return {};
}

// Writes one key path into the values and is the counterpart of valueOf. A value of the wrong kind
// or an unknown key changes nothing, so a badly typed animation has no effect on what shows.
void applyValue(PresentationValues& pv, const std::string& keyPath, const AnimationValue& v) {
  double n = 0;
  const bool isNumber = asNumber(v, n);
  if (keyPath == "position") {
    if (auto* p = std::get_if<Point>(&v)) pv.position = *p;
  } else if (keyPath == "position.x" && isNumber) {
    pv.position.x = n;
  } else if (keyPath == "position.y" && isNumber) {
    pv.position.y = n;
  } else if (keyPath == "bounds") {
    if (auto* r = std::get_if<Rect>(&v)) pv.bounds = *r;
  } else if (keyPath == "bounds.size") {
    if (auto* s = std::get_if<Size>(&v)) pv.bounds.size = *s;
  } else if (keyPath == "bounds.origin") {
    if (auto* p = std::get_if<Point>(&v)) pv.bounds.origin = *p;
  } else if (keyPath == "bounds.size.width" && isNumber) {
    pv.bounds.size.width = n;
  } else if (keyPath == "bounds.size.height" && isNumber) {
    pv.bounds.size.height = n;
  } else if (keyPath == "opacity" && isNumber) {
    pv.alpha = n;
  } else if (keyPath == "backgroundColor") {
    if (auto* c = std::get_if<Color>(&v)) pv.backgroundColor = *c;
  } else if (keyPath == "cornerRadius" && isNumber) {
    pv.cornerRadius = n;
  } else if (keyPath == "borderWidth" && isNumber) {
    pv.borderWidth = n;
  } else if (keyPath == "borderColor") {
    if (auto* c = std::get_if<Color>(&v)) pv.borderColor = *c;
  } else if (keyPath == "shadowOpacity" && isNumber) {
    pv.shadowOpacity = n;
  } else if (keyPath == "transform") {
    if (auto* t = std::get_if<AffineTransform>(&v)) pv.transform = *t;
  } else if (keyPath.rfind("transform.", 0) == 0) {
    // Only one part is replaced and the rest is put back, starting from what earlier animations
    // already wrote. A rotation and a scale running together therefore both show.
    Decomposed d = decompose(pv.transform);
    if ((keyPath == "transform.rotation" || keyPath == "transform.rotation.z") && isNumber) {
      d.angle = n;
    } else if (keyPath == "transform.scale" && isNumber) {
      d.sx = d.sy = n;
    } else if (keyPath == "transform.scale.x" && isNumber) {
      d.sx = n;
    } else if (keyPath == "transform.scale.y" && isNumber) {
      d.sy = n;
    } else if (keyPath == "transform.translation") {
      if (auto* p = std::get_if<Point>(&v)) {
        d.tx = p->x;
        d.ty = p->y;
      } else if (auto* s = std::get_if<Size>(&v)) {
        // A size is accepted as an offset too, its width moving x and its height moving y.
        d.tx = s->width;
        d.ty = s->height;
      }
    } else if (keyPath == "transform.translation.x" && isNumber) {
      d.tx = n;
    } else if (keyPath == "transform.translation.y" && isNumber) {
      d.ty = n;
    } else {
      // Leaves before composing, because composing again would drop any shear from a transform
      // this key does not touch.
      return;
    }
    pv.transform = compose(d);
  }
}

// The values the view itself holds, with no running animation applied. They are the base of the
// presentation and the default for ends an animation leaves out.
PresentationValues modelValues(const View& view) {
  PresentationValues pv;
  pv.position = view.center();
  pv.bounds = view.bounds();
  pv.anchorPoint = view.anchorPoint();
  pv.transform = view.transform();
  pv.alpha = view.alpha();
  pv.backgroundColor = view.backgroundColor();
  pv.cornerRadius = view.cornerRadius();
  pv.borderWidth = view.borderWidth();
  pv.borderColor = view.borderColor();
  pv.shadowOpacity = view.shadow().opacity;
  return pv;
}

// ---- Timing -------------------------------------------------------------------

// Progress within one pass (0..1, before the timing function) at `elapsed`
// seconds after the start; nothing when the animation shows nothing then.
std::optional<double> passProgress(const Animation& a, double elapsed, bool ended, bool forceFill) {
  const double dur = a.effectiveDuration();
  const double active = a.activeDuration();
  const bool fillsBackwards =
      a.fillMode == FillMode::Backwards || a.fillMode == FillMode::Both || forceFill;
  // An animation kept after completion holds its last value just as a forward fill does; otherwise
  // it would stay in the list and show nothing.
  const bool fillsForwards = a.fillMode == FillMode::Forwards || a.fillMode == FillMode::Both ||
                             !a.removedOnCompletion || forceFill;
  // Tested before any division, as a negative elapsed time means the delay is still running.
  // Without a backward fill the view's own value shows until the start.
  if (!ended && elapsed < 0) return fillsBackwards ? std::optional<double>(0.0) : std::nullopt;
  if (ended || elapsed >= active) {
    if (!fillsForwards) return std::nullopt;
    // A repeat count of zero means a single pass.
    const double passes = a.repeatCount > 0 ? a.repeatCount : 1;
    // The part of a pass left at the end decides the final value. Without reversing, 2.5 passes
    // stop at 0.5, while 3 passes leave 0, which stands for a completed pass and so becomes 1. A
    // single reversing pass ends back at 0.
    const double fraction = passes - std::floor(passes);
    if (a.autoreverses) return fraction == 0 ? 0.0 : fraction;
    return fraction == 0 ? 1.0 : fraction;
  }
  const double pass = elapsed / dur;
  if (a.autoreverses) {
    // Folds time into there and back: pass 1.25 gives 2 - 1.25 = 0.75 on the way back, and pass
    // 2.25 gives 0.25 on the way out again.
    const double cycle = std::fmod(pass, 2.0);
    return cycle <= 1 ? cycle : 2 - cycle;
  }
  return std::fmod(pass, 1.0);
}

// Writes what one animation shows at `elapsed` into pv, or leaves pv alone when nothing shows
// then. The timing function is applied after repeats and reversal are folded in, so the way back
// follows the same curve in reverse.
void applyAnimation(const Animation& a, double elapsed, bool ended, bool forceFill,
                    const View& view, PresentationValues& pv) {
  const auto progress = passProgress(a, elapsed, ended, forceFill);
  if (!progress) return;
  const double t = a.timingFunction.evaluate(*progress);

  if (auto* basic = dynamic_cast<const BasicAnimation*>(&a)) {
    // Read from the view and not from pv, so another animation of the same key does not shift the
    // missing ends of this one.
    const AnimationValue model = ViewAnimator::modelValue(view, basic->keyPath);
    const bool hasFrom = basic->fromValue.index() != 0;
    const bool hasTo = basic->toValue.index() != 0;
    const bool hasBy = basic->byValue.index() != 0;
    // An end that is not given falls back to the view's own value. To 10 by 4 runs from 6 to 10,
    // and by 4 alone runs from the view's value to 4 above it. When from and to are both given, by
    // is ignored.
    AnimationValue from = model, to = model;
    if (hasFrom && hasTo) {
      from = basic->fromValue;
      to = basic->toValue;
    } else if (hasFrom && hasBy) {
      from = basic->fromValue;
      to = addValues(from, basic->byValue, 1);
    } else if (hasTo && hasBy) {
      to = basic->toValue;
      from = addValues(to, basic->byValue, -1);
    } else if (hasFrom) {
      from = basic->fromValue;
    } else if (hasTo) {
      to = basic->toValue;
    } else if (hasBy) {
      to = addValues(model, basic->byValue, 1);
    }
    // A number animating a key whose model value is not a number.
    if (from.index() != to.index()) {
      // The given end is copied to the other one, so the value is held steady for the whole
      // animation.
      if (hasFrom && !hasTo) to = from;
      if (hasTo && !hasFrom) from = to;
    }
    applyValue(pv, basic->keyPath, interpolate(from, to, t));
    return;
  }
  if (auto* keyframes = dynamic_cast<const KeyframeAnimation*>(&a)) {
    const auto& values = keyframes->values;
    if (values.empty()) return;
    if (values.size() == 1) {
      applyValue(pv, keyframes->keyPath, values.front());
      return;
    }
    std::vector<double> times = keyframes->keyTimes;
    // Times that do not pair up with the values are replaced by even spacing: five values get 0,
    // 0.25, 0.5, 0.75 and 1. The single value case has returned above, so the divisor is at least
    // 1.
    if (times.size() != values.size()) {
      times.clear();
      for (size_t i = 0; i < values.size(); ++i)
        times.push_back(double(i) / double(values.size() - 1));
    }
    // Finds the segment holding t and stops one short of the last time so that i + 1 stays valid.
    // With the five even times, t = 0.6 gives i = 2 and a local progress of (0.6 - 0.5) / 0.25 =
    // 0.4.
    size_t i = 0;
    while (i + 2 < times.size() && t >= times[i + 1]) ++i;
    if (keyframes->calculationMode == KeyframeAnimation::CalculationMode::Discrete) {
      // Needs its own search, as a discrete animation has to reach the last value, which the
      // segment search above cannot select.
      size_t j = 0;
      while (j + 1 < times.size() && t >= times[j + 1]) ++j;
      applyValue(pv, keyframes->keyPath, values[j]);
      return;
    }
    const double span = times[i + 1] - times[i];
    // Clamping holds the first value before the first time and the last one after the last time. A
    // segment of no length takes its later value instead of dividing by zero.
    const double local = span > 0 ? std::clamp((t - times[i]) / span, 0.0, 1.0) : 1.0;
    applyValue(pv, keyframes->keyPath, interpolate(values[i], values[i + 1], local));
    return;
  }
  if (auto* group = dynamic_cast<const AnimationGroup*>(&a)) {
    // The group's eased progress becomes a clock for its children, and a child's beginTime counts
    // from the group's start. Halfway through a 2 second group with linear timing, a child
    // beginning at 0.25 is 0.75 seconds in.
    const double groupTime = t * a.effectiveDuration();
    for (const auto& child : group->animations)
      applyAnimation(*child, groupTime - child->beginTime, false, false, view, pv);
    return;
  }
  if (auto* transition = dynamic_cast<const Transition*>(&a)) {
    pv.transition = TransitionProgress{transition->type, transition->subtype, t};
    if (transition->type == "oglFlip" || transition->type == "flip") {
      // A flip is drawn as a squeeze: full size at 0, flat at 0.5 and full size again at 1. Flips
      // from the top or bottom squeeze the height, the others the width.
      const double squeeze = std::abs(std::cos(kPi * t));
      const bool vertical = transition->subtype == "fromTop" || transition->subtype == "fromBottom";
      pv.transform = AffineTransform::makeScale(vertical ? 1 : squeeze, vertical ? squeeze : 1)
                         .concat(pv.transform);
    }
  }
}

// ---- Running animations ---------------------------------------------------------

void postStop(const std::shared_ptr<Animation>& animation) {
  if (animation && animation->didStop) {
    mainQueue()->async([stop = animation->didStop] { stop(false); });
  }
}

// Takes a running animation out of the active count.
void uncount(RunningAnimation& r) {
  if (!r.counted) return;
  r.counted = false;
  --globals().activeCount;
}

// The moment an animation shows: now, or where it was paused.
TimePoint shownAt(const RunningAnimation& r, TimePoint now) {
  return r.pausedAt ? *r.pausedAt : now;
}

}  // namespace

View::AnimationState* ViewAnimator::stateIfAny(const View& view) {
  return view.animations_.get();
}

// Creates the state on first use. Readers call stateIfAny instead, so that looking at a view that
// was never animated allocates nothing.
View::AnimationState& ViewAnimator::state(View& view) {
  if (!view.animations_) view.animations_ = std::make_unique<View::AnimationState>();
  return *view.animations_;
}

// Animations cut off with their state are reported as not finished. Those marked ended already had
// their callback from the end timer and must not get a second one.
View::AnimationState::~AnimationState() {
  for (auto& r : running) {
    uncount(*r);
    if (!r->ended) postStop(r->animation);
  }
}

bool ViewAnimator::isRecording() {
  const auto& g = globals();
  return !g.stack.empty() && g.withoutAnimationDepth == 0 && g.enabled;
}

// Has to be called before the view stores its new value, since it reads the old one. Starting from
// what shows, not from the stored value, lets a block take over a running animation without a
// jump: a fade seen at 0.5 continues from 0.5.
void ViewAnimator::willChange(View& view, AnimatedProperty property) {
  if (!isRecording()) return;
  auto weak = view.weak_from_this();
  if (weak.expired()) return;  // a view being built inside the block: nothing shown yet
  BlockContext& ctx = *globals().stack.back();
  for (const auto& c : ctx.changes) {
    // The first change in a block fixes the start; setting the property again only moves the end,
    // which runBlock reads once the block is over.
    if (c.view == &view && c.property == property) return;
  }
  const PresentationValues shown = presentation(view, clock().now());
  ctx.changes.push_back({&view, std::move(weak), property, valueOf(shown, keyOf(property))});
}

AnimationValue ViewAnimator::modelValue(const View& view, const std::string& keyPath) {
  return valueOf(modelValues(view), keyPath);
}

// Applies the animations in the order they were added, so for the same key path the later one
// wins.
PresentationValues ViewAnimator::presentation(const View& view, TimePoint now) {
  PresentationValues pv = modelValues(view);
  const auto* slot = stateIfAny(view);
  if (!slot) return pv;
  for (const auto& r : slot->running)
    applyAnimation(*r->animation, secondsBetween(r->begin, shownAt(*r, now)), r->ended, false, view,
                   pv);
  return pv;
}

// Starts a copy of the animation under a key, replacing the one that has this key. The caller may
// reuse or drop its own object afterwards. An empty key becomes \"transition\" for transitions, so
// just one of those runs, and otherwise a name made from the next id, which keeps unnamed
// animations side by side.
void ViewAnimator::add(View& view, const Animation& animation, const std::string& key) {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto& g = globals();
  std::string k = key;
  if (k.empty())
    k = dynamic_cast<const Transition*>(&animation) ? "transition"
                                                    : "animation-" + std::to_string(g.nextId);
  remove(view, k);

  auto& running = state(view).running;
  auto r = std::make_unique<RunningAnimation>();
  r->id = g.nextId++;
  r->key = k;
  r->animation = std::shared_ptr<Animation>(animation.clone());
  const TimePoint now = clock().now();
  // A negative beginTime counts as no delay.
  r->begin = now + seconds(std::max(0.0, animation.beginTime));
  const double active = r->animation->activeDuration();
  View* target = &view;
  const auto id = r->id;
  // An endless animation gets no end timer and runs until something removes it.
  if (!std::isinf(active)) {
    r->endTimer.start(mainQueue(), (r->begin - now) + seconds(active), [target, id] {
      auto* slot = stateIfAny(*target);
      if (!slot) return;
      auto& list = slot->running;
      // Looked up by id, not by key or position: the list may have changed, and the key may by now
      // belong to a newer animation.
      auto it = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e->id == id; });
      if (it == list.end() || (*it)->ended) return;
      // Holds the animation past the erase below, which destroys its entry. The callback comes
      // last, when the list is no longer in use, so it may add or remove animations itself.
      const auto animation = (*it)->animation;
      uncount(**it);
      if (animation->removedOnCompletion)
        list.erase(it);
      else
        (*it)->ended = true;
      View::noteChange();
      if (animation->didStop) animation->didStop(true);
    });
  }
  if (r->animation->didStart) {
    auto start = r->animation->didStart;
    // Without a delay the start callback still goes through the queue, so it does not run inside
    // this call.
    if (animation.beginTime > 0)
      r->startTimer.start(mainQueue(), r->begin - now, start);
    else
      mainQueue()->async(start);
  }
  // Outside a window the animation is kept but not counted; windowChanged counts it once the view
  // enters one.
  r->counted = view.window() != nullptr;
  if (r->counted) ++g.activeCount;
  running.push_back(std::move(r));
  View::noteChange();
}

void ViewAnimator::remove(View& view, const std::string& key) {
  auto* slot = stateIfAny(view);
  if (!slot) return;
  auto& list = slot->running;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->key == key; });
  if (it == list.end()) return;
  // Taken out of the list before it is erased, so the entry is still there for the count and the
  // stop report.
  std::unique_ptr<RunningAnimation> gone = std::move(*it);
  list.erase(it);
  uncount(*gone);
  if (!gone->ended) postStop(gone->animation);
  View::noteChange();
}

void ViewAnimator::removeAll(View& view) {
  auto* slot = stateIfAny(view);
  if (!slot) return;
  auto list = std::move(slot->running);
  slot->running.clear();
  for (auto& r : list) {
    uncount(*r);
    if (!r->ended) postStop(r->animation);
  }
  View::noteChange();
}

// Entering a window resumes and counts the animations. Leaving it pauses endless ones and stops
// the others, which are reported as not finished. Ended ones kept for their last value are left
// alone.
void ViewAnimator::windowChanged(View& view, bool inWindow) {
  auto* slot = stateIfAny(view);
  if (!slot) return;
  auto& g = globals();
  const TimePoint now = clock().now();
  std::vector<std::unique_ptr<RunningAnimation>> stopped;
  auto& list = slot->running;
  for (auto it = list.begin(); it != list.end();) {
    RunningAnimation& r = **it;
    if (r.ended) {
      ++it;
      continue;
    }
    if (inWindow) {
      if (r.pausedAt) {
        // Moves the start forward by the time spent paused, so progress goes on where it stood.
        // Begun at 10, paused at 12 and resumed at 20, it now begins at 18 and is still 2 seconds
        // in.
        r.begin += now - *r.pausedAt;
        r.pausedAt.reset();
      }
      if (!r.counted) {
        r.counted = true;
        ++g.activeCount;
      }
      ++it;
    } else if (std::isinf(r.animation->activeDuration())) {
      uncount(r);
      // Keeps the first pause time if the view is reported as outside a window twice.
      if (!r.pausedAt) r.pausedAt = now;
      ++it;
    } else {
      uncount(r);
      stopped.push_back(std::move(*it));
      it = list.erase(it);
    }
  }
  for (const auto& r : stopped) postStop(r->animation);
  View::noteChange();
}

size_t ViewAnimator::activeCount() {
  return globals().activeCount;
}
bool ViewAnimator::enabled() {
  return globals().enabled;
}
void ViewAnimator::setEnabled(bool enabled) {
  globals().enabled = enabled;
}

// Changes made inside are not recorded, even within an animation block. The depth is restored on
// an exception too, or recording would stay off from then on.
void ViewAnimator::withoutAnimation(const std::function<void()>& changes) {
  ++globals().withoutAnimationDepth;
  try {
    if (changes) changes();
  } catch (...) {
    --globals().withoutAnimationDepth;
    throw;
  }
  --globals().withoutAnimationDepth;
}

namespace {

// One completion shared by the animations a block started.
struct BlockGroup {
  int pending = 0;
  bool finished = true;
  View::Completion completion;

  void stopped(bool ok) {
    finished = finished && ok;
    if (--pending == 0 && completion) {
      // Moved out before the call, so the completion runs once and its captures are released
      // afterwards.
      auto done = std::move(completion);
      completion = nullptr;
      done(finished);
    }
  }
};

// Reports success through the queue even without a delay, so a caller sees its completion after
// its own call has returned.
void completeLater(View::Completion completion, double delay) {
  if (!completion) return;
  auto task = [completion = std::move(completion)] { completion(true); };
  if (delay > 0)
    mainQueue()->after(seconds(delay), std::move(task));
  else
    mainQueue()->async(std::move(task));
}

}  // namespace

void ViewAnimator::runBlock(const BlockParameters& params, const std::function<void()>& animations,
                            View::Completion completion) {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto& g = globals();
  // With nothing to animate the changes apply at once. The completion still waits for the delay,
  // unless animations are switched off altogether.
  if (!g.enabled || params.duration <= 0) {
    withoutAnimation(animations);
    completeLater(std::move(completion), g.enabled ? params.delay : 0);
    return;
  }
  BlockContext ctx{params, {}};
  g.stack.push_back(&ctx);
  try {
    if (animations) animations();
  } catch (...) {
    // The context is a local of this frame, so its pointer must leave the stack on an exception as
    // well.
    g.stack.pop_back();
    throw;
  }
  g.stack.pop_back();

  auto group = std::make_shared<BlockGroup>();
  group->completion = std::move(completion);
  // Count first, so an animation replaced by a later one of the same block
  // cannot complete the group early.
  std::vector<std::pair<std::shared_ptr<View>, BasicAnimation>> toAdd;
  for (const auto& change : ctx.changes) {
    auto view = change.weak.lock();
    if (!view) continue;
    const char* key = keyOf(change.property);
    // Read after the block has run, so it is the final value however often the property was set.
    // An unchanged one needs no animation.
    AnimationValue to = modelValue(*view, key);
    if (to == change.from) continue;
    BasicAnimation a(key);
    a.fromValue = change.from;
    a.toValue = to;
    a.duration = params.duration;
    a.beginTime = params.delay;
    a.timingFunction = params.timing;
    // The view already holds the new value, so without this fill it would show the end during the
    // delay and then jump back to the start.
    a.fillMode = FillMode::Backwards;
    a.autoreverses = hasOption(params.options, AnimationOptions::Autoreverse);
    a.repeatCount =
        hasOption(params.options, AnimationOptions::Repeat) ? Animation::kRepeatForever : 0;
    a.didStop = [group](bool finished) { group->stopped(finished); };
    toAdd.emplace_back(std::move(view), std::move(a));
  }
  // No change is left to animate, so the completion is reported on the queue without waiting for
  // the duration or the delay.
  if (toAdd.empty()) {
    completeLater(std::move(group->completion), 0);
    return;
  }
  group->pending = int(toAdd.size());
  // Using the key path as the key makes a new block replace an earlier one's animation of the same
  // property, whose completion then receives false.
  for (auto& [view, animation] : toAdd) add(*view, animation, animation.keyPath);
}

// The changes are made at once and unanimated, even without a view. The transition itself only
// adds a progress, and for flips a squeeze, to what the view shows.
void ViewAnimator::runTransition(const std::shared_ptr<View>& view, double duration,
                                 AnimationOptions options, const std::function<void()>& animations,
                                 View::Completion completion) {
  withoutAnimation(animations);
  if (!view || !globals().enabled || duration <= 0) {
    completeLater(std::move(completion), 0);
    return;
  }
  Transition t;
  // Options that name none of these transitions fall back to a fade.
  switch (transitionOf(options)) {
    case AnimationOptions::TransitionFlipFromLeft: t = Transition("oglFlip", "fromLeft"); break;
    case AnimationOptions::TransitionFlipFromRight: t = Transition("oglFlip", "fromRight"); break;
    case AnimationOptions::TransitionFlipFromTop: t = Transition("oglFlip", "fromTop"); break;
    case AnimationOptions::TransitionFlipFromBottom: t = Transition("oglFlip", "fromBottom"); break;
    case AnimationOptions::TransitionCurlUp: t = Transition("pageCurl", "fromBottom"); break;
    case AnimationOptions::TransitionCurlDown: t = Transition("pageUnCurl", "fromBottom"); break;
    default: t = Transition("fade"); break;
  }
  t.duration = duration;
  t.timingFunction = TimingFunction::easeInEaseOut();
  if (completion)
    t.didStop = [completion = std::move(completion)](bool finished) { completion(finished); };
  add(*view, t, "transition");
}

}  // namespace platform
