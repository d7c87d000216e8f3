#ifndef PLATFORM_UI_TEXTLAYOUTOPTIONS_H_
#define PLATFORM_UI_TEXTLAYOUTOPTIONS_H_
// How attributed text is laid out: the box it wraps in, the lines it may
// use, and the defaults for runs that set no font or colour. The measurer,
// the label, the text view and the renderer all lay text out through these.
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ParagraphStyle.h"

#include <optional>

namespace platform {

struct TextLayoutOptions {
  // The width lines wrap at; 0 or less: lines end only at line breaks.
  double width = 0;
  // The height the lines must fit in; 0 or less: any. Lines that do not
  // fit are left out (at least one line stays).
  double height = 0;
  // The most lines shown; 0: any number.
  int numberOfLines = 0;
  // A label's break mode, which applies to the last line shown (earlier
  // lines wrap at words, or at characters for CharWrapping). When unset,
  // each paragraph's style decides, as the platform's text system does: a
  // truncating or clipping paragraph is laid out on a single line.
  std::optional<LineBreakMode> lineBreakMode;
  // Defaults for runs without these attributes, and for text without a
  // paragraph style (Natural lays out as Left).
  Font font = Font::named("Helvetica", 12);
  Color textColor = Color::black();
  TextAlignment alignment = TextAlignment::Natural;
  // Merged over every run that carries a link (a text view's link look).
  std::optional<TextAttributes> linkAttributes;
};

// Text placed for drawing: `text` laid out with `options`, the layout's top
// left corner at `origin`, drawn clipped to `clip` (all in the view's bounds
// coordinates). What a label or a text view hands the renderer.
struct PlacedText {
  AttributedString text;
  TextLayoutOptions options;
  Point origin;
  Rect clip;
};

}  // namespace platform

#endif  // PLATFORM_UI_TEXTLAYOUTOPTIONS_H_
