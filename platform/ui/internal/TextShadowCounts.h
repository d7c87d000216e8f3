#pragma once
// Text shadows are drawn once into pixels, kept per thread and laid again
// while nothing they are made from changes (TextDrawing.cpp): how many of
// each this thread did. Private to platform/ui and its tests.
#include <cstdint>

namespace platform::text {

struct ShadowCacheCounts {
  std::uint64_t made = 0;
  std::uint64_t reused = 0;
};
ShadowCacheCounts shadowCacheCounts();

}  // namespace platform::text
