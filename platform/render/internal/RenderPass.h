#ifndef PLATFORM_RENDER_INTERNAL_RENDERPASS_H_
#define PLATFORM_RENDER_INTERNAL_RENDERPASS_H_
// What one frame's drawing shares between the painters (private).
#include "platform/dispatch/Clock.h"

namespace platform {

struct RenderPass {
  // The clock's time when the frame began: every animation and animated
  // image of the frame is shown at this one instant.
  TimePoint time = now();
  // Off: labels and text views draw their backgrounds but not their text.
  bool drawsText = true;
};

}  // namespace platform

#endif  // PLATFORM_RENDER_INTERNAL_RENDERPASS_H_
