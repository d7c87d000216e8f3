#ifndef PLATFORM_RENDER_INTERNAL_FRAMEMEMORY_H_
#define PLATFORM_RENDER_INTERNAL_FRAMEMEMORY_H_
#include "platform/ui/Geometry.h"

#include <cairo.h>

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

// Brings in at once the memory of a new image surface's pixels that the
// caller is about to write in full: one call instead of a page fault on
// each page first written (a large picture kept at its device size is
// several hundred pages; on a virtual machine, their faults cost as much
// as drawing it). Does nothing where the system cannot.
void populatePixels(cairo_surface_t* image);

// A new transparent 32-bit image surface of width x height pixels with its
// memory brought in (populatePixels), or null when it cannot be made.
cairo_surface_t* newPopulatedSurface(int width, int height);

// A new transparent 32-bit image surface of width x height pixels whose
// every page has been written once, or null. On a virtual machine the
// first write to a page brought in costs several times the drawing of it
// (a full-screen fill at scale 2 took 8 ms instead of 0.3): a surface made
// so, off the main queue, is then drawn into at memory speed.
cairo_surface_t* newWrittenSurface(int width, int height);

}  // namespace platform

#endif  // PLATFORM_RENDER_INTERNAL_FRAMEMEMORY_H_
