/*
 * Builds font descriptions as plain values: a name, a family, a size and a weight. No font is
 * looked up while one is made; only the line measures ask the text engine, each time they are
 * called. System fonts all share one name and family and differ just in size and weight.
 */
#include "platform/ui/Font.h"

#include "platform/ui/internal/PangoLayoutBuilder.h"

#include <array>
#include <utility>

namespace platform {
namespace {

// Face-name suffixes ("PingFangSC-Medium") and the weights they name.
constexpr std::array<std::pair<std::string_view, FontWeight>, 14> kStyleSuffixes{{
    {"UltraLight", FontWeight::UltraLight},
    {"Ultralight", FontWeight::UltraLight},
    {"Thin", FontWeight::Thin},
    {"Light", FontWeight::Light},
    {"Regular", FontWeight::Regular},
    {"Roman", FontWeight::Regular},
    {"Medium", FontWeight::Medium},
    {"Semibold", FontWeight::Semibold},
    {"SemiBold", FontWeight::Semibold},
    {"Bold", FontWeight::Bold},
    {"BoldMT", FontWeight::Bold},
    {"Heavy", FontWeight::Heavy},
    {"Black", FontWeight::Black},
    {"Book", FontWeight::Regular},
}};

constexpr std::string_view kSystemFontName = ".SFUI";

}  // namespace

Font::Font() : name_(kSystemFontName), family_(kSystemFontFamily) {}

Font Font::systemFont(double size, FontWeight weight) {
  Font font;
  font.size_ = size;
  font.weight_ = weight;
  return font;
}

Font Font::boldSystemFont(double size) {
  return systemFont(size, FontWeight::Bold);
}

Font Font::named(std::string_view name, double size) {
  if (name.empty()) return systemFont(size);
  Font font;
  font.name_ = std::string(name);
  font.family_ = std::string(name);
  font.size_ = size;
  font.system_ = false;
  // Only an exact, case-sensitive match with the table splits the name. "PingFangSC-Medium"
  // becomes family "PingFangSC" with Medium weight, while "FZCuYuan-M03S" keeps its whole name as
  // the family and stays Regular. Requiring dash > 0 keeps a name such as "-Bold" from ending up
  // with an empty family.
  if (const auto dash = name.rfind('-'); dash != std::string_view::npos && dash > 0) {
    const auto suffix = name.substr(dash + 1);
    for (const auto& [style, weight] : kStyleSuffixes) {
      if (suffix == style) {
        font.family_ = std::string(name.substr(0, dash));
        font.weight_ = weight;
        break;
      }
    }
  }
  return font;
}

Font Font::withSize(double size) const {
  Font font = *this;
  font.size_ = size;
  return font;
}

double Font::lineHeight() const {
  const auto metrics = text::fontMetrics(*this);
  return metrics.ascent + metrics.descent;
}

double Font::ascender() const {
  return text::fontMetrics(*this).ascent;
}

double Font::descender() const {
  // The engine's descent is a distance below the baseline, as lineHeight's sum shows, so the sign
  // is turned here.
  return -text::fontMetrics(*this).descent;
}

}  // namespace platform
