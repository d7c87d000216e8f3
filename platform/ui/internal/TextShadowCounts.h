#ifndef PLATFORM_UI_INTERNAL_TEXTSHADOWCOUNTS_H_
#define PLATFORM_UI_INTERNAL_TEXTSHADOWCOUNTS_H_
// Text shadows and outlines are drawn once into pixels, kept per thread
// and laid again while nothing they are made from changes
// (TextDrawing.cpp): how many of each this thread made and reused. Private
// to platform/ui and the tests of it and of the renderer.
#include <cstdint>

namespace platform::text {

struct ShadowCacheCounts {
  std::uint64_t made = 0;
  std::uint64_t reused = 0;
};
ShadowCacheCounts shadowCacheCounts();
ShadowCacheCounts outlineCacheCounts();

}  // namespace platform::text

#endif  // PLATFORM_UI_INTERNAL_TEXTSHADOWCOUNTS_H_
