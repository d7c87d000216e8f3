#ifndef PLATFORM_UI_LABEL_H_
#define PLATFORM_UI_LABEL_H_
// A view that shows text: plain text with the label's font, colour and
// alignment, or attributed text whose runs fall back to them. As on the
// platform: one line and tail truncation by default, no touches, a clear
// background, and the text drawn vertically centred in the bounds.
//
// It keeps at most kMaxDisplayedCharacters characters of a text
// (DisplayedText.h): text() answers what it shows.
//
// Setting attributed text takes the font and colour of its first character
// as the label's; setting the font, colour or alignment afterwards applies
// them over the whole attributed text.
#include "platform/ui/AttributedString.h"
#include "platform/ui/TextLayoutOptions.h"
#include "platform/ui/View.h"

#include <string>
#include <string_view>

namespace platform {

class Label : public View {
 public:
  Label();
  explicit Label(const Rect& frame);

  const std::string& text() const { return text_.string(); }
  void setText(std::string_view text);
  // The text with the label's font, colour and alignment filled in where
  // its runs set none.
  AttributedString attributedText() const;
  void setAttributedText(const AttributedString& text);
  bool hasAttributedText() const { return attributed_; }

  const Font& font() const { return font_; }
  void setFont(const Font& font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  // 0: as many lines as the text needs.
  int numberOfLines() const { return numberOfLines_; }
  void setNumberOfLines(int lines);
  LineBreakMode lineBreakMode() const { return lineBreakMode_; }
  void setLineBreakMode(LineBreakMode mode);
  // One-line text wider than the bounds is drawn smaller, down to
  // minimumScaleFactor of the font size.
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
  void setAdjustsFontSizeToFitWidth(bool on);
  double minimumScaleFactor() const { return minimumScaleFactor_; }
  void setMinimumScaleFactor(double factor);
  bool isEnabled() const { return enabled_; }
  // A disabled label draws its text greyed.
  void setEnabled(bool enabled);

  // The size the text needs: wrapped at size.width when the label may use
  // more than one line (any width when size.width is 0 or less), rounded
  // up to whole points.
  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;
  // Where the text's lines go inside `bounds` with at most `numberOfLines`
  // lines (0: any), before vertical centring.
  Rect textRectForBounds(const Rect& bounds, int numberOfLines) const;

  // What the renderer draws: the text laid out in the bounds, vertically
  // centred, in bounds coordinates.
  PlacedText textForDrawing() const;
  // The options the label lays its text out with in a box of `width`.
  TextLayoutOptions layoutOptions(double width, double height) const;

 private:
  void textChanged();
  // The font size drawn with once adjustsFontSizeToFitWidth has shrunk it.
  double fittedScale() const;

  AttributedString text_;
  bool attributed_ = false;
  Font font_ = Font::systemFont(17);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Natural;
  int numberOfLines_ = 1;
  LineBreakMode lineBreakMode_ = LineBreakMode::TruncatingTail;
  bool adjustsFontSizeToFitWidth_ = false;
  double minimumScaleFactor_ = 0;
  bool enabled_ = true;
};

}  // namespace platform

#endif  // PLATFORM_UI_LABEL_H_
