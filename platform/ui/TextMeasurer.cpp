/*
 * Measures text by laying it out and reading sizes, line counts and character positions off the
 * result. boundingRect and size cut the text with boundedForDisplay and build a layout with
 * buildLayout for that one call. The calls that take TextLayoutOptions and a text pass both
 * unchanged to cachedBlocks and ask the blocks it returns. No state is kept here, so the calls
 * need no particular order.
 */
#include "platform/ui/TextMeasurer.h"

#include "platform/ui/DisplayedText.h"
#include "platform/ui/internal/PangoLayoutBuilder.h"
#include "platform/ui/internal/TextBlocks.h"
#include "platform/ui/internal/TextLayoutCache.h"

#include <cstring>

namespace platform {
namespace {

// Fields not set here keep the defaults of TextLayoutOptions.
TextLayoutOptions boxOptions(Size size, int numberOfLines) {
  TextLayoutOptions options;
  options.width = size.width;
  options.height = size.height;
  options.numberOfLines = numberOfLines;
  return options;
}

// `shown` is what a view would show of a text (DisplayedText.h): no more of
// a text from outside than the screen would, whatever its length.
Rect measured(const text::TextLayout& layout) {
  // Without lines the answer is an empty rect, whatever usedRect holds.
  if (layout.lineCount == 0) return Rect();
  // Only the extent is kept and the origin is moved to 0, 0: a used rect at x 40 that is 20 wide
  // and 15 high comes back as (0, 0, 20, 15).
  return Rect(0, 0, layout.usedRect.width(), layout.usedRect.height());
}

}  // namespace

Rect TextMeasurer::boundingRect(const AttributedString& text, Size size, int numberOfLines) {
  return measured(text::buildLayout(boundedForDisplay(text), boxOptions(size, numberOfLines)));
}

Rect TextMeasurer::boundingRect(std::string_view text, const Font& font, Size size,
                                int numberOfLines) {
  // Cut before any copy is made, which would read the text whole; with a
  // line or height limit the layout reads no further than its lines need.
  return measured(
      text::buildLayout(boundedForDisplay(text), {.font = font}, boxOptions(size, numberOfLines)));
}

// No width, height or line count is set, so the defaults of the options decide the layout.
Size TextMeasurer::size(const AttributedString& text) {
  return measured(text::buildLayout(boundedForDisplay(text), TextLayoutOptions())).size;
}

Size TextMeasurer::size(std::string_view text, const Font& font) {
  return measured(text::buildLayout(boundedForDisplay(text), {.font = font}, TextLayoutOptions()))
      .size;
}

Rect TextMeasurer::usedRect(const AttributedString& text, const TextLayoutOptions& options) {
  // Kept: a label or text view then draws with this very layout.
  const auto blocks = text::cachedBlocks(text, options);
  return blocks->lineCount == 0 ? Rect() : blocks->usedRect;
}

int TextMeasurer::lineCount(const AttributedString& text, const TextLayoutOptions& options) {
  return text::cachedBlocks(text, options)->lineCount;
}

size_t TextMeasurer::laidOutLength(const AttributedString& text, const TextLayoutOptions& options) {
  const auto blocks = text::cachedBlocks(text, options);
  // back() on an empty vector is undefined, so a text without blocks answers 0 first.
  if (blocks->blocks.empty()) return 0;
  const auto& last = blocks->blocks.back();
  // Pango owns this string; it is not freed here and stays valid while `blocks` holds the layout.
  const char* laidOut = pango_layout_get_text(last.layout->layout.get());
  // strlen counts UTF-8 bytes, which the block's index turns into UTF-16 units before the block's
  // start is added. A last block that starts at 100 and holds "né" has 3 bytes but 2 units, which
  // gives 102.
  return last.utf16Start + last.layout->index.utf16Offset(laidOut ? std::strlen(laidOut) : 0);
}

double TextMeasurer::lineHeight(const Font& font) {
  return font.lineHeight();
}

std::optional<size_t> TextMeasurer::characterIndexAt(const AttributedString& text,
                                                     const TextLayoutOptions& options,
                                                     Point point) {
  // `point` is relative to the layout's top left corner, so a view subtracts its text origin
  // before it calls.
  return text::cachedBlocks(text, options)->characterIndexAt(point);
}

size_t TextMeasurer::closestCharacterIndex(const AttributedString& text,
                                           const TextLayoutOptions& options, Point point) {
  return text::cachedBlocks(text, options)->closestCharacterIndex(point);
}

Rect TextMeasurer::characterRect(const AttributedString& text, const TextLayoutOptions& options,
                                 size_t index) {
  return text::cachedBlocks(text, options)->characterRect(index);
}

std::vector<std::string> TextMeasurer::resolvedFamilies(const AttributedString& text,
                                                        const TextLayoutOptions& options) {
  return text::cachedBlocks(text, options)->resolvedFamilies();
}

std::uint64_t TextMeasurer::layoutsBuiltOnThisThread() {
  return text::layoutsBuiltOnThisThread();
}

}  // namespace platform
