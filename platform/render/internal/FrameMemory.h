#ifndef PLATFORM_RENDER_INTERNAL_FRAMEMEMORY_H_
#define PLATFORM_RENDER_INTERNAL_FRAMEMEMORY_H_
#include "platform/ui/Geometry.h"

#include <optional>

namespace platform {

// The whole pixels of a frame of `points` at `scale` pixels a point, as
// width and height; none when it has no area or is larger than a frame may
// be (a broken size must not take all memory).
struct FramePixels {
  int width = 0, height = 0;
};
std::optional<FramePixels> framePixelsOf(Size points, double scale);

// Keeps the large pixel buffers a frame allocates and frees (the frame
// itself, the group surfaces of translucent views) in the heap instead of a
// fresh mapping each time. A fresh mapping costs a page fault on every page
// the frame first touches: on a virtual machine that made one window frame
// at scale 2 take 10 to 50 ms instead of 3. Process-wide; done once, on the
// first frame drawn.
void keepFrameBuffersInHeap();

}  // namespace platform

#endif  // PLATFORM_RENDER_INTERNAL_FRAMEMEMORY_H_
