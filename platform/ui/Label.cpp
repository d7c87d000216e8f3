/*
 * Keeps a label's text and style and turns them into measured sizes and a placed text for drawing.
 * Style lives in two layers: label-wide font, colour and alignment, and the runs inside text_. The
 * setters keep both in step once attributed text is set. Measuring and drawing both pass through
 * layoutOptions, so they lay the text out from the same settings. Setters that can change the
 * text's size go through textChanged, while the others only ask for a redraw.
 */
#include "platform/ui/Label.h"

#include "platform/ui/DisplayedText.h"
#include "platform/ui/TextMeasurer.h"

#include <cmath>

namespace platform {
namespace {

// Beyond any screen: a box this wide does not wrap.
constexpr double kNoLimit = 1e7;

// The platform's text rounding: sizes up to whole points.
Size ceilSize(Size s) {
  // The small tolerance absorbs floating-point noise: a width of 20.0000001 stays 20, while 20.01
  // becomes 21.
  return Size(std::ceil(s.width - 1e-6), std::ceil(s.height - 1e-6));
}

}  // namespace

Label::Label() : Label(Rect()) {}

Label::Label(const Rect& frame) : View(frame) {
  setUserInteractionEnabled(false);
}

void Label::textChanged() {
  setNeedsDisplay();
  setNeedsLayout();
}

void Label::setText(std::string_view text) {
  text_ = AttributedString(boundedForDisplay(text));
  // The old runs go with the old text, but a font or colour taken from earlier attributed text
  // stays in font_ and textColor_.
  attributed_ = false;
  textChanged();
}

AttributedString Label::attributedText() const {
  AttributedString out(text_.string(), {.font = font_, .foregroundColor = textColor_});
  if (attributed_) {
    // Run attributes go on after the label's own font and colour, so a run's value wins where it
    // sets one.
    for (const auto& run : text_.runs()) out.addAttributes(run.attributes, run.range);
  }
  return out;
}

void Label::setAttributedText(const AttributedString& text) {
  text_ = boundedForDisplay(text);
  attributed_ = true;
  const TextAttributes first = text.attributesAt(0);
  if (first.font) font_ = *first.font;
  if (first.foregroundColor) textColor_ = *first.foregroundColor;
  // Natural alignment counts as unset here, so the label keeps the alignment it had.
  if (first.paragraphStyle && first.paragraphStyle->alignment != TextAlignment::Natural) {
    alignment_ = first.paragraphStyle->alignment;
  }
  textChanged();
}

void Label::setFont(const Font& font) {
  font_ = font;
  // Runs override the label's font when drawn, so changing font_ alone would not show on text
  // whose runs carry their own.
  if (attributed_) text_.addAttributes({.font = font});
  textChanged();
}

void Label::setTextColor(const Color& color) {
  textColor_ = color;
  if (attributed_) text_.addAttributes({.foregroundColor = color});
  setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  if (attributed_) {
    // A copy: the runs change as the loop goes (and a temporary's runs
    // would not outlive the loop's first line).
    const AttributedString original = text_;
    // Only runs with a paragraph style need rewriting, and the rest of that style is kept. Other
    // runs get their alignment from alignment_ through layoutOptions.
    for (const auto& run : original.runs()) {
      if (!run.attributes.paragraphStyle) continue;
      ParagraphStyle style = *run.attributes.paragraphStyle;
      style.alignment = alignment;
      text_.addAttributes({.paragraphStyle = style}, run.range);
    }
  }
  setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
  numberOfLines_ = lines < 0 ? 0 : lines;
  textChanged();
}

void Label::setLineBreakMode(LineBreakMode mode) {
  lineBreakMode_ = mode;
  textChanged();
}

void Label::setAdjustsFontSizeToFitWidth(bool on) {
  adjustsFontSizeToFitWidth_ = on;
  setNeedsDisplay();
}

void Label::setMinimumScaleFactor(double factor) {
  minimumScaleFactor_ = std::clamp(factor, 0.0, 1.0);
  setNeedsDisplay();
}

void Label::setEnabled(bool enabled) {
  enabled_ = enabled;
  setNeedsDisplay();
}

TextLayoutOptions Label::layoutOptions(double width, double height) const {
  TextLayoutOptions options;
  options.width = width;
  options.height = height;
  options.numberOfLines = numberOfLines_;
  options.lineBreakMode = lineBreakMode_;
  options.font = font_;
  options.textColor = textColor_;
  options.alignment = alignment_;
  return options;
}

Size Label::sizeThatFits(Size size) const {
  if (text_.empty()) return Size();
  // A one-line label is measured without wrapping, so the result may be wider than size.width.
  const double width = numberOfLines_ != 1 && size.width > 0 ? size.width : kNoLimit;
  return ceilSize(TextMeasurer::usedRect(text_, layoutOptions(width, 0)).size);
}

Size Label::intrinsicContentSize() const {
  // Wraps at the current bounds width, so the answer can change after a resize. With zero width
  // the text is measured unwrapped.
  const double width = numberOfLines_ != 1 && bounds().width() > 0 ? bounds().width() : kNoLimit;
  return ceilSize(TextMeasurer::usedRect(text_, layoutOptions(width, 0)).size);
}

Rect Label::textRectForBounds(const Rect& bounds, int numberOfLines) const {
  if (text_.empty()) return Rect(bounds.origin, Size(0, 0));
  TextLayoutOptions options = layoutOptions(bounds.width(), bounds.height());
  options.numberOfLines = numberOfLines;
  const Rect used = TextMeasurer::usedRect(text_, options);
  // Uses maxX and not the width, because the rectangle starts at the left edge of the bounds and
  // must also cover any indent from alignment. With bounds 80 wide, a maxX of 60.4 gives 61, and
  // 100.4 is capped at 80.
  return Rect(bounds.x(), bounds.y(), std::min(bounds.width(), std::ceil(used.maxX() - 1e-6)),
              std::min(bounds.height(), std::ceil(used.height() - 1e-6)));
}

// Returns 1 when nothing has to shrink. Text 200 wide in bounds of 150 gives 0.75. With a minimum
// factor of 0.8 it gives 0.8, and the text, still about 160 wide, is left to the line break mode.
double Label::fittedScale() const {
  if (!adjustsFontSizeToFitWidth_ || numberOfLines_ != 1 || text_.empty() || bounds().width() <= 0)
    return 1;
  const double natural = TextMeasurer::usedRect(text_, layoutOptions(kNoLimit, 0)).width();
  if (natural <= bounds().width()) return 1;
  const double floor = minimumScaleFactor_ > 0 ? minimumScaleFactor_ : 0.0;
  return std::max(floor, bounds().width() / natural);
}

PlacedText Label::textForDrawing() const {
  PlacedText placed;
  placed.clip = bounds();
  placed.options = layoutOptions(bounds().width(), bounds().height());
  placed.text = text_;
  if (const double scale = fittedScale(); scale < 1) {
    placed.options.font = font_.withSize(font_.pointSize() * scale);
    AttributedString shrunk = text_;
    // Runs with their own font ignore options.font, so they are scaled separately by the same
    // factor, which keeps their relative sizes.
    for (const auto& run : text_.runs()) {
      if (run.attributes.font) {
        shrunk.addAttributes(
            {.font = run.attributes.font->withSize(run.attributes.font->pointSize() * scale)},
            run.range);
      }
    }
    placed.text = std::move(shrunk);
  }
  if (!enabled_) {
    // The platform greys a disabled label's text.
    placed.options.textColor = textColor_.withAlpha(textColor_.a * 0.5);
    AttributedString greyed = placed.text;
    // Run colours would hide the half-transparent default colour, so they are removed from the
    // copy. text_ keeps them for when the label is enabled again.
    greyed.removeAttribute(TextAttributeKey::ForegroundColor, {0, greyed.length()});
    placed.text = std::move(greyed);
  }
  // Measured after shrinking, so centring uses the height that is drawn. Text 20 high in bounds of
  // 40 starts 10 down; text taller than the bounds starts at the top.
  const Rect used = TextMeasurer::usedRect(placed.text, placed.options);
  // Centred vertically in the bounds, as the platform draws labels.
  placed.origin =
      Point(bounds().x(), bounds().y() + std::max(0.0, (bounds().height() - used.height()) / 2));
  return placed;
}

}  // namespace platform
