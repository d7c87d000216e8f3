#ifndef PLATFORM_UI_TEXTATTRIBUTES_H_
#define PLATFORM_UI_TEXTATTRIBUTES_H_
// The attributes a run of attributed text can carry, as the platform's
// attributed-string keys: each is optional, and an unset one takes the
// default of whoever draws the text (a label's font and colour, say).
//
//   text.addAttributes({.link = "privacy://"}, *text.rangeOf("《用户隐私政策》"));
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ParagraphStyle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Image;

enum class UnderlineStyle { None, Single, Thick, Double };

struct TextShadow {
  Size offset;
  double blurRadius = 0;
  Color color = Color::black().withAlpha(1.0 / 3.0);

  friend bool operator==(const TextShadow&, const TextShadow&) = default;
};

// An inline image. `bounds` places it relative to the baseline (y grows
// upwards here, unlike views: a y of -20 puts its lower edge 20 points
// below the baseline); an empty bounds size uses the image's size.
struct TextAttachment {
  std::shared_ptr<const Image> image;
  Rect bounds;

  friend bool operator==(const TextAttachment&, const TextAttachment&) = default;
};

// The plain text a run stands for (an emoji shown as a picture or glyph
// whose text is "[微笑]", say): AttributedString::plainText gives it in place
// of the shown characters. Each one made has its own identity, so two equal
// neighbours stay two runs and each gives its text.
struct TextBackedString {
  std::string text;
  std::uint64_t identity = 0;

  // A backing with a fresh identity.
  static TextBackedString make(std::string text);

  friend bool operator==(const TextBackedString&, const TextBackedString&) = default;
};

// Keys for removing one attribute.
enum class TextAttributeKey {
  Font,
  ForegroundColor,
  ForegroundPattern,
  BackgroundColor,
  StrokeWidth,
  StrokeColor,
  Shadow,
  ParagraphStyle,
  UnderlineStyle,
  UnderlineColor,
  StrikethroughStyle,
  StrikethroughColor,
  Kern,
  BaselineOffset,
  Link,
  Attachment,
  BackedString,
};

struct TextAttributes {
  std::optional<Font> font;
  std::optional<Color> foregroundColor;
  // A colour made from a pattern image: the glyphs are filled with the
  // image, tiled. Wins over foregroundColor when both are set.
  std::shared_ptr<const Image> foregroundPattern;
  std::optional<Color> backgroundColor;
  // Percent of the font size. Positive: outline only; negative: filled and
  // outlined; the stroke colour defaults to the foreground colour.
  std::optional<double> strokeWidth;
  std::optional<Color> strokeColor;
  std::optional<TextShadow> shadow;
  std::optional<ParagraphStyle> paragraphStyle;
  std::optional<UnderlineStyle> underlineStyle;
  std::optional<Color> underlineColor;
  std::optional<UnderlineStyle> strikethroughStyle;
  std::optional<Color> strikethroughColor;
  // Extra space after each character, in points.
  std::optional<double> kern;
  // Points the baseline moves up.
  std::optional<double> baselineOffset;
  // The URL text of a link.
  std::optional<std::string> link;
  std::optional<TextAttachment> attachment;
  // The plain text this run stands for.
  std::optional<TextBackedString> backedString;

  // Every attribute set in `over` replaces this one's.
  void merge(const TextAttributes& over);
  void remove(TextAttributeKey key);
  bool empty() const;

  friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

}  // namespace platform

#endif  // PLATFORM_UI_TEXTATTRIBUTES_H_
