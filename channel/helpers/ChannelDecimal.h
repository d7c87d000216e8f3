#ifndef CHANNEL_HELPERS_CHANNELDECIMAL_H_
#define CHANNEL_HELPERS_CHANNELDECIMAL_H_
// A small decimal number for money texts: an integer of up to 18 digits and
// a count of decimal places, so "0.57" × "100" is exactly 57. Arithmetic
// never throws: a result that does not fit is not a number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace channel {

class ChannelDecimal {
 public:
  // Leading white space, an optional sign, digits with at most one point;
  // what follows is ignored. Nothing when no digit comes first.
  static std::optional<ChannelDecimal> parse(std::string_view text);
  static ChannelDecimal notANumber();

  bool isNaN() const { return nan_; }

  ChannelDecimal minus(const ChannelDecimal& other) const;
  ChannelDecimal times(const ChannelDecimal& other) const;
  // Rounded toward negative infinity to `places` decimal places.
  ChannelDecimal roundedDown(int places) const;

  // The shortest text: no trailing zeros after the point, no point for a
  // whole number ("12.5", "57", "-0.01"); "NaN" for not a number.
  std::string text() const;

 private:
  std::int64_t mantissa_ = 0;
  int scale_ = 0;  // decimal places
  bool nan_ = false;
};

}  // namespace channel

#endif  // CHANNEL_HELPERS_CHANNELDECIMAL_H_
