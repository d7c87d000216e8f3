#ifndef GAMESDK_WINDOWS_SHARED_FLOATTIPPRESENTATION_H_
#define GAMESDK_WINDOWS_SHARED_FLOATTIPPRESENTATION_H_
// How a host shows a floating tip once it has bound one and worked out
// where it goes (its own container, offsets and clamps): at most one tip per
// container, gone after 3 seconds. Main queue only.
//
//   auto tip = std::make_shared<ZRFloatTipView>();
//   tip->setModel(button->model());
//   platform::Rect frame = tip->frame();
//   frame.origin = ...;                  // the host's placement and clamp
//   showFloatTip(container, tip, frame);
#include <chrono>
#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace gamesdk {

class ZRFloatTipView;

// How long a tip stays.
inline constexpr std::chrono::seconds kFloatTipLifetime{3};

// Removes every ZRFloatTipView that is a direct subview of `container`.
void removeFloatTips(platform::View& container);

// Removes the tips already in `container`, adds `tip` there at `frame` and,
// kFloatTipLifetime later on the main queue, removes that tip from its
// superview (which does nothing to a later tip, nor to this one when a
// later tap took it away already).
void showFloatTip(const std::shared_ptr<platform::View>& container,
                  const std::shared_ptr<ZRFloatTipView>& tip, const platform::Rect& frame);

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_SHARED_FLOATTIPPRESENTATION_H_
