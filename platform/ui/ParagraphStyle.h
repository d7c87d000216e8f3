#ifndef PLATFORM_UI_PARAGRAPHSTYLE_H_
#define PLATFORM_UI_PARAGRAPHSTYLE_H_
// Paragraph layout of text: alignment, how lines break, spacing and indents,
// as the platform's paragraph styles carry them.
namespace platform {

enum class TextAlignment { Left, Center, Right, Justified, Natural };

// How a line that does not fit is broken or cut. In a label the mode applies
// to the last line it shows: earlier lines wrap at words, except with
// CharWrapping, which wraps every line at characters.
enum class LineBreakMode {
  WordWrapping,
  CharWrapping,
  Clipping,
  TruncatingHead,
  TruncatingTail,
  TruncatingMiddle,
};

constexpr bool isTruncating(LineBreakMode mode) {
  return mode == LineBreakMode::TruncatingHead || mode == LineBreakMode::TruncatingTail ||
         mode == LineBreakMode::TruncatingMiddle;
}

struct ParagraphStyle {
  TextAlignment alignment = TextAlignment::Natural;
  LineBreakMode lineBreakMode = LineBreakMode::WordWrapping;
  // Points added between the lines of a paragraph.
  double lineSpacing = 0;
  // Points added after each paragraph.
  double paragraphSpacing = 0;
  // Indent of a paragraph's first line, and of its other lines.
  double firstLineHeadIndent = 0;
  double headIndent = 0;
  // Bounds on the height of a line (0: none).
  double minimumLineHeight = 0;
  double maximumLineHeight = 0;

  friend bool operator==(const ParagraphStyle&, const ParagraphStyle&) = default;
};

}  // namespace platform

#endif  // PLATFORM_UI_PARAGRAPHSTYLE_H_
