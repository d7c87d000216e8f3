// A downloaded picture (menu images, prop icons, avatars), whatever its
// bytes: decoded under a small pixel budget, so a file declaring a huge
// picture must fail before any pixel is made; every frame it answers has
// the size its pixels say.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/ui/ImageDecoder.h"

namespace {

constexpr std::int64_t kFuzzMaxPixels = 1024 * 1024;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  platform::log::setLevel(platform::log::Level::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto decoded = platform::decodeImage(bytes, kFuzzMaxPixels);
  if (!decoded.has_value()) return 0;
  if (decoded->frames.empty()) std::abort();
  for (const auto& frame : decoded->frames) {
    const std::int64_t pixels = static_cast<std::int64_t>(frame.width) * frame.height;
    if (pixels > kFuzzMaxPixels || pixels != static_cast<std::int64_t>(frame.argb.size()))
      std::abort();
  }
  return 0;
}
