#ifndef PLATFORM_UI_FONT_H_
#define PLATFORM_UI_FONT_H_
// A font as the product names it: a family (or the system font), a size in
// points and a weight. Fonts are small values; which installed face draws
// them is decided by the project's font configuration (FontConfig.h).
#include <string>
#include <string_view>

namespace platform {

// The platform's weights, with their CSS-style numeric values.
enum class FontWeight {
  UltraLight = 100,
  Thin = 200,
  Light = 300,
  Regular = 400,
  Medium = 500,
  Semibold = 600,
  Bold = 700,
  Heavy = 800,
  Black = 900,
};

class Font {
 public:
  // The system font of size 17 (the platform's default label font).
  Font();

  static Font systemFont(double size, FontWeight weight = FontWeight::Regular);
  static Font boldSystemFont(double size);
  // A font by the product's name: a family ("FZCuYuan-M03S", "Helvetica")
  // or a face name with a style suffix ("PingFangSC-Medium",
  // "Helvetica-Bold"), whose suffix sets the weight. An empty name gives
  // the system font. Never fails: an unknown family falls back when drawn.
  static Font named(std::string_view name, double size);

  // The name the font was made with ("PingFangSC-Medium"), or the system
  // font's name.
  const std::string& fontName() const { return name_; }
  // The family handed to the font configuration ("PingFangSC").
  const std::string& familyName() const { return family_; }
  double pointSize() const { return size_; }
  FontWeight weight() const { return weight_; }
  bool isSystemFont() const { return system_; }

  Font withSize(double size) const;

  // Typographic measures of the font's face, in points (the text engine
  // reads them from the resolved face).
  double lineHeight() const;
  double ascender() const;
  // Negative: below the baseline.
  double descender() const;

  friend bool operator==(const Font&, const Font&) = default;

 private:
  std::string name_;
  std::string family_;
  double size_ = 17;
  FontWeight weight_ = FontWeight::Regular;
  bool system_ = true;
};

// The family name the font configuration maps the system font onto.
inline constexpr std::string_view kSystemFontFamily = "system-ui";

}  // namespace platform

#endif  // PLATFORM_UI_FONT_H_
