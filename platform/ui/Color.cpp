/*
 * Parses colours from hex text, blends them, compares them and prints them. Printing scales the
 * colour channels to 0-255 but leaves alpha as a fraction.
 */
#include "platform/ui/Color.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace platform {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> Color::fromHexText(const std::string& text) {
  std::string digits = text;
  if (!digits.empty() && digits.front() == '#') digits.erase(0, 1);
  // The leading # is optional. In the eight-digit form alpha comes last: #ff000080 has alpha 128 /
  // 255, about 0.502.
  if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return std::nullopt;
  std::vector<int> v;
  for (char c : digits) {
    const int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    v.push_back(d);
  }
  // Multiplying by 17 repeats the digit: 8 becomes 136, which is hex 88.
  if (v.size() == 3) return rgb255(v[0] * 17, v[1] * 17, v[2] * 17);
  const auto byte = [&](size_t i) { return v[i] * 16 + v[i + 1]; };
  const double alpha = v.size() == 8 ? byte(6) / 255.0 : 1.0;
  return rgb255(byte(0), byte(2), byte(4), alpha);
}

// t is not clamped, so values outside 0 to 1 extrapolate beyond the two colours.
Color Color::mix(const Color& from, const Color& to, double t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

bool Color::operator==(const Color& o) const {
  // Less than one 8-bit step (1 / 255, about 0.0039), so neighbouring steps still compare as
  // different.
  constexpr double eps = 1e-3;
  return std::abs(r - o.r) < eps && std::abs(g - o.g) < eps && std::abs(b - o.b) < eps &&
         std::abs(a - o.a) < eps;
}

std::string Color::description() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "rgba(%ld, %ld, %ld, %.3g)", std::lround(r * 255),
                std::lround(g * 255), std::lround(b * 255), a);
  return buf;
}

}  // namespace platform
