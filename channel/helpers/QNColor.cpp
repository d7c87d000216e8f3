/*
 * Converts packed integers and hex texts to colours by dividing each channel by its largest value.
 * The forms without an alpha argument pass one on to the fuller overloads, and the text parser
 * ends in the same path after checking its input.
 */
#include "channel/helpers/QNColor.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "channel/helpers/URLEncode.h"

namespace channel {

platform::Color QNColor::fromHexValue(std::uint32_t value) {
  const std::uint32_t alphaBits = (value >> 24) & 0xFF;
  return fromHexValue(value, alphaBits != 0 ? alphaBits / 255.0 : 1.0);
}

platform::Color QNColor::fromHexValue(std::uint32_t value, double alpha) {
  return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0,
          alpha};
}

platform::Color QNColor::fromShortHexValue(std::uint32_t value) {
  return fromShortHexValue(value, 1.0);
}

platform::Color QNColor::fromShortHexValue(std::uint32_t value, double alpha) {
  // Dividing by 15 matches doubling the digit: 8 gives 8/15, the same as 0x88 out of 255.
  return {((value >> 8) & 0xF) / 15.0, ((value >> 4) & 0xF) / 15.0, (value & 0xF) / 15.0, alpha};
}

platform::Color QNColor::colorWithHexString(std::string_view text) {
  std::string hex = URLEncode::trimmedWhitespaceAndNewlineString(text);
  std::transform(hex.begin(), hex.end(), hex.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // The length is tested before the prefix is dropped, so "#FFF" stops here, while "0x1234" passes
  // and fails the later six-digit test.
  if (hex.size() < 6) return platform::Color::clear();
  if (hex.starts_with("0X")) hex.erase(0, 2);
  if (hex.starts_with("#")) hex.erase(0, 1);
  if (hex.size() != 6 ||
      !std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
    return platform::Color::clear();
  // The digit check above guarantees that the conversion neither throws nor overflows.
  const auto value = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
  return fromHexValue(value & 0xFFFFFF, 1.0);
}

}  // namespace channel
