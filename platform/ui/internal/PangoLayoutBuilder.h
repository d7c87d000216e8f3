#ifndef PLATFORM_UI_INTERNAL_PANGOLAYOUTBUILDER_H_
#define PLATFORM_UI_INTERNAL_PANGOLAYOUTBUILDER_H_
// The pango side of the text engine, private to platform/ui and
// platform/render (it keeps pango out of the public headers). Measuring and
// drawing both lay text out here, so what a test measures is what is drawn.
//
// Pango font maps are not thread-safe: each thread gets its own font map
// over the one font configuration, and a layout stays on the thread that
// built it.
#include "platform/ui/TextLayoutOptions.h"
#include "platform/ui/Utf16Index.h"

#include <pango/pango.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

struct GObjectUnref {
  void operator()(void* object) const;
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct FontDescriptionFree {
  void operator()(PangoFontDescription* description) const;
};
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;

// The calling thread's font map, over the project's font configuration
// (installed on first use, see FontConfig.h).
PangoFontMap* fontMap();
// A fresh context of that font map: sizes in points (one point one unit),
// no hinting and unrounded glyph positions, so a layout has the same
// extents at any drawing scale; Chinese as the default language.
GObjectPtr<PangoContext> createContext();

FontDescriptionPtr fontDescription(const Font& font);

struct FontMetrics {
  double ascent = 0;   // above the baseline, positive
  double descent = 0;  // below the baseline, positive
};
FontMetrics fontMetrics(const Font& font);

// Text laid out with some options.
struct TextLayout {
  GObjectPtr<PangoLayout> layout;
  // The text as laid out: every run carries its font and colour (the
  // options' defaults filled in) and the link look where it has a link.
  AttributedString text;
  Utf16Index index{""};
  // How many of the layout's first lines are shown.
  int lineCount = 0;
  // The shown lines' logical extents in points, from the layout's top left
  // corner (x is where the leftmost line starts).
  Rect usedRect;

  // The character under `point` (layout coordinates, points) among the
  // shown lines, in UTF-16 units; nothing when no glyph box holds it.
  std::optional<size_t> characterIndexAt(Point point) const;
  // The character nearest to `point`.
  size_t closestCharacterIndex(Point point) const;
  // The box of the character at a UTF-16 index (layout coordinates).
  Rect characterRect(size_t index) const;
  // Family names of the faces that draw the shown text, in order of first use.
  std::vector<std::string> resolvedFamilies() const;
};

TextLayout buildLayout(const AttributedString& text, const TextLayoutOptions& options);
// The same for plain text in one set of attributes. A text limited to its
// first lines is read, and copied, only as far as those lines need.
TextLayout buildLayout(std::string_view text, const TextAttributes& attributes,
                       const TextLayoutOptions& options);

// Shows only the first `lines` lines of a layout built without line or
// height limits (lineCount and usedRect then cover those); answers the
// byte index in its text where the next line starts (the text's length
// when there is none).
size_t showFirstLines(TextLayout& layout, int lines);

}  // namespace platform::text

#endif  // PLATFORM_UI_INTERNAL_PANGOLAYOUTBUILDER_H_
