#ifndef PLATFORM_UI_TEXTMEASURER_H_
#define PLATFORM_UI_TEXTMEASURER_H_
// Measures text the way it is drawn (through the same layout), in points.
// Results are exact for a machine's fonts; do not compare them with numbers
// from elsewhere.
//
// boundingRect and size measure a text before any view holds it (a name
// from a reply, a pushed message): they measure what a view would show of
// it, at most kMaxDisplayedCharacters characters and the cut mark
// (boundedForDisplay, DisplayedText.h), so that a text from outside costs
// no more to measure than to show, however long it is. The other calls
// take the text a view lays out, which the view has bounded already (a
// label, a button's title, a text view) or edits whole (an editable text
// view).
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextLayoutOptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TextMeasurer {
 public:
  // The platform's bounding rect with line-fragment origins: the rect of
  // the lines the text takes when wrapped at size.width (origin 0, 0; the
  // width of the widest line; the height of the lines). A size component
  // of 0 or less, or a huge one, means no limit; lines below a limited
  // height are left out, and only as much of the text is laid out as the
  // shown lines need (see laidOutLength). Runs without a font use
  // Helvetica 12.
  static Rect boundingRect(const AttributedString& text, Size size, int numberOfLines = 0);
  static Rect boundingRect(std::string_view text, const Font& font, Size size,
                           int numberOfLines = 0);
  // One line per paragraph, no wrapping (the platform's size-with-attributes).
  static Size size(const AttributedString& text);
  static Size size(std::string_view text, const Font& font);

  // The rect of the shown lines for any options (see TextLayoutOptions).
  static Rect usedRect(const AttributedString& text, const TextLayoutOptions& options);
  // How many lines are shown with these options.
  static int lineCount(const AttributedString& text, const TextLayoutOptions& options);
  // How much of the text (UTF-16 units) its layout with these options
  // holds: all of it, or, for text limited to its first lines (a line count
  // or a height), about as much as those lines and the start of the next
  // one need, so that a long text in a small box costs what its shown
  // lines cost.
  static size_t laidOutLength(const AttributedString& text, const TextLayoutOptions& options);
  // The height of one line of the font (ascender plus descender).
  static double lineHeight(const Font& font);

  // The character (UTF-16 index) whose glyph box holds `point`, in the
  // coordinates of the layout's top left corner; nothing when the point is
  // on no character (beside a line, below the text).
  static std::optional<size_t> characterIndexAt(const AttributedString& text,
                                                const TextLayoutOptions& options, Point point);
  // The character nearest to `point`.
  static size_t closestCharacterIndex(const AttributedString& text,
                                      const TextLayoutOptions& options, Point point);

  // The box of the character at a UTF-16 index, in layout coordinates.
  static Rect characterRect(const AttributedString& text, const TextLayoutOptions& options,
                            size_t index);

  // Family names of the installed faces that draw the text, in order of
  // first use ("WenQuanYi Micro Hei" for Chinese text).
  static std::vector<std::string> resolvedFamilies(const AttributedString& text,
                                                   const TextLayoutOptions& options = {});

  // How many layouts this thread has built (measuring and drawing share the
  // ones it keeps): a drawing whose text was laid out ahead builds none.
  static std::uint64_t layoutsBuiltOnThisThread();
};

}  // namespace platform

#endif  // PLATFORM_UI_TEXTMEASURER_H_
