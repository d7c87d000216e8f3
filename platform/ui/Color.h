#ifndef PLATFORM_UI_COLOR_H_
#define PLATFORM_UI_COLOR_H_
// An RGBA colour with components from 0 to 1 (sRGB), as the platform's colour
// objects hold them. A value type: "no colour" is std::optional<Color> where
// the difference matters, a clear colour (alpha 0) elsewhere.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct Color {
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 0;  // alpha

  constexpr Color() = default;
  constexpr Color(double r_, double g_, double b_, double a_ = 1.0) : r(r_), g(g_), b(b_), a(a_) {}

  // Components out of 255 (what design tables give), alpha 0..1.
  static constexpr Color rgb255(double red, double green, double blue, double alpha = 1.0) {
    return {red / 255.0, green / 255.0, blue / 255.0, alpha};
  }
  // 0xRRGGBB.
  static constexpr Color hex(std::uint32_t rgb, double alpha = 1.0) {
    return rgb255((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha);
  }
  // "#RRGGBB", "RRGGBB", "#RRGGBBAA", "#RGB"; nullopt for anything else.
  static std::optional<Color> fromHexText(const std::string& text);
  // A grey level 0..1.
  static constexpr Color fromWhite(double w, double alpha = 1.0) { return {w, w, w, alpha}; }

  // The platform's named colours.
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color darkGray() { return fromWhite(1.0 / 3.0); }
  static constexpr Color lightGray() { return fromWhite(2.0 / 3.0); }
  static constexpr Color gray() { return fromWhite(0.5); }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color cyan() { return {0, 1, 1, 1}; }
  static constexpr Color yellow() { return {1, 1, 0, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color orange() { return {1, 0.5, 0, 1}; }
  static constexpr Color purple() { return {0.5, 0, 0.5, 1}; }
  static constexpr Color brown() { return {0.6, 0.4, 0.2, 1}; }

  constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
  constexpr bool isClear() const { return a <= 0; }

  // Linear interpolation of every component (t from 0 to 1).
  static Color mix(const Color& from, const Color& to, double t);

  // Components compared within 1/1000 (colours made from 255ths and from
  // single-precision values compare equal).
  bool operator==(const Color& o) const;
  // "rgba(r, g, b, a)" with 0..255 components, for tree dumps and tests.
  std::string description() const;
};

}  // namespace platform

#endif  // PLATFORM_UI_COLOR_H_
