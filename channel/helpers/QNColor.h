#ifndef CHANNEL_HELPERS_QNCOLOR_H_
#define CHANNEL_HELPERS_QNCOLOR_H_
// The channel's colour parsers, from numbers and texts.
#include <cstdint>
#include <string_view>

#include "platform/ui/Color.h"

namespace channel {

class QNColor {
 public:
  QNColor() = delete;

  // 0xAARRGGBB, or 0xRRGGBB (opaque) when the top byte is zero.
  static platform::Color fromHexValue(std::uint32_t value);
  // 0xRRGGBB with the given alpha.
  static platform::Color fromHexValue(std::uint32_t value, double alpha);
  // 0xRGB, each digit out of 15.
  static platform::Color fromShortHexValue(std::uint32_t value);
  static platform::Color fromShortHexValue(std::uint32_t value, double alpha);
  // Trimmed and upper-cased; a leading "0X", then a leading "#", dropped;
  // exactly six hex digits give the opaque colour, anything else clear.
  static platform::Color colorWithHexString(std::string_view text);
};

}  // namespace channel

#endif  // CHANNEL_HELPERS_QNCOLOR_H_
