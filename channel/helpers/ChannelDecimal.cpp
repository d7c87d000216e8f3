/*
 * Does exact decimal arithmetic on a scaled integer: the value is the mantissa divided by ten to
 * the power of the scale. Texts are parsed into that form, subtraction first brings both operands
 * to one scale, and multiplication adds the scales. Overflow turns into the not-a-number value,
 * which later operations pass on, so callers can chain calls and look at the end result.
 */
#include "channel/helpers/ChannelDecimal.h"

#include <algorithm>
#include <cctype>

namespace channel {
namespace {

// Ten to the power of 18 still fits a signed 64-bit integer, while the next power does not.
constexpr int kMaxDigits = 18;

bool powerOfTen(int exponent, std::int64_t& out) {
  out = 1;
  for (int i = 0; i < exponent; ++i)
    if (__builtin_mul_overflow(out, static_cast<std::int64_t>(10), &out)) return false;
  return true;
}

// Brings both to the larger scale; false on overflow.
bool align(std::int64_t& a, int& scaleA, std::int64_t& b, int& scaleB) {
  // For 10 and 0.345 the scales are 0 and 3, so the first mantissa becomes 10000 and the second
  // stays 345.
  std::int64_t factor = 1;
  if (scaleA < scaleB) {
    if (!powerOfTen(scaleB - scaleA, factor) || __builtin_mul_overflow(a, factor, &a)) return false;
    scaleA = scaleB;
  } else if (scaleB < scaleA) {
    if (!powerOfTen(scaleA - scaleB, factor) || __builtin_mul_overflow(b, factor, &b)) return false;
    scaleB = scaleA;
  }
  return true;
}

}  // namespace

ChannelDecimal ChannelDecimal::notANumber() {
  ChannelDecimal value;
  value.nan_ = true;
  return value;
}

std::optional<ChannelDecimal> ChannelDecimal::parse(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  ChannelDecimal value;
  bool point = false;
  int digits = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    ++digits;
    // Skipped zeros still count as digits, so "0" parses. Zeros after the point must go on to
    // raise the scale: "0.05" becomes mantissa 5 with scale 2.
    if (value.mantissa_ == 0 && c == '0' && !point) continue;  // leading zeros
    if (__builtin_mul_overflow(value.mantissa_, static_cast<std::int64_t>(10), &value.mantissa_) ||
        __builtin_add_overflow(value.mantissa_, static_cast<std::int64_t>(c - '0'),
                               &value.mantissa_))
      return notANumber();
    if (point) ++value.scale_;
  }
  if (digits == 0) return std::nullopt;
  if (value.scale_ > kMaxDigits) return notANumber();
  if (negative) value.mantissa_ = -value.mantissa_;
  return value;
}

ChannelDecimal ChannelDecimal::minus(const ChannelDecimal& other) const {
  if (nan_ || other.nan_) return notANumber();
  std::int64_t a = mantissa_, b = other.mantissa_;
  int sa = scale_, sb = other.scale_;
  ChannelDecimal result;
  if (!align(a, sa, b, sb) || __builtin_sub_overflow(a, b, &result.mantissa_)) return notANumber();
  result.scale_ = sa;
  return result;
}

ChannelDecimal ChannelDecimal::times(const ChannelDecimal& other) const {
  if (nan_ || other.nan_) return notANumber();
  ChannelDecimal result;
  if (__builtin_mul_overflow(mantissa_, other.mantissa_, &result.mantissa_)) return notANumber();
  result.scale_ = scale_ + other.scale_;
  // Two factors with up to 18 places each can give 36, so the extra places are cut to keep the
  // scale within the limit.
  if (result.scale_ > kMaxDigits) return result.roundedDown(kMaxDigits);
  return result;
}

ChannelDecimal ChannelDecimal::roundedDown(int places) const {
  if (nan_ || scale_ <= places) return *this;
  std::int64_t divisor = 1;
  if (!powerOfTen(scale_ - places, divisor)) return ChannelDecimal();  // far below one unit
  ChannelDecimal result;
  result.mantissa_ = mantissa_ / divisor;
  // Integer division truncates toward zero, so a negative value with a remainder needs one more
  // step down: -1.005 to two places gives -100, then -101, which is -1.01.
  if (mantissa_ % divisor != 0 && mantissa_ < 0) result.mantissa_ -= 1;  // toward -infinity
  result.scale_ = places;
  return result;
}

std::string ChannelDecimal::text() const {
  if (nan_) return "NaN";
  std::int64_t m = mantissa_;
  int scale = scale_;
  while (scale > 0 && m % 10 == 0) {
    m /= 10;
    --scale;
  }
  const bool negative = m < 0;
  // Negating as unsigned also handles the smallest 64-bit value, whose positive counterpart does
  // not fit the signed type.
  std::uint64_t magnitude = negative ? -static_cast<std::uint64_t>(m) : m;
  std::string digits;
  // Digits come out lowest first. The loop runs at least once so zero prints "0", and the padding
  // below leaves a digit before the point: 5 with scale 2 becomes "500", then "005", then "0.05".
  do {
    digits.push_back(static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  while (static_cast<int>(digits.size()) <= scale) digits.push_back('0');
  std::reverse(digits.begin(), digits.end());
  if (scale > 0) digits.insert(digits.size() - scale, ".");
  return (negative ? "-" : "") + digits;
}

}  // namespace channel
