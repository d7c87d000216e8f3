/*
 * Holds an attributed text and the settings it is laid out with, and turns touches on its links
 * into delegate calls and opened URLs. The setters that affect the layout end in changed(), which
 * asks for a redraw and refits the content size. Drawing, hit testing and sizing share
 * layoutOptions() and textOrigin(), so that positions found by measuring match what is drawn. For
 * touches, pressedLink_ is the shared state: it is set when a touch begins on a link, and while it
 * is set the end or cancel of that touch is kept from ScrollView.
 */
#include "platform/ui/TextView.h"

#include "platform/foundation/URLOpener.h"
#include "platform/ui/DisplayedText.h"
#include "platform/ui/TextMeasurer.h"

#include <cmath>
#include <utility>

namespace platform {
namespace {

// The platform's default link colour (system blue).
constexpr Color kLinkBlue(0, 0.478, 1, 1);

}  // namespace

TextView::TextView() : TextView(Rect()) {}

TextView::TextView(const Rect& frame)
    : ScrollView(frame), linkAttributes_{.foregroundColor = kLinkBlue} {}

// The content size waits until the view has a width, because sizeThatFits takes a width of 0 as no
// limit and would measure unwrapped lines. The height passed is 0 since sizeThatFits does not read
// it.
void TextView::changed() {
  setNeedsDisplay();
  if (bounds().width() > 0) setContentSize(sizeThatFits(Size(bounds().width(), 0)));
}

void TextView::boundsSizeDidChange(Size oldSize) {
  ScrollView::boundsSizeDidChange(oldSize);
  // Only the width changes where lines wrap, so a change of height alone needs no new measuring.
  if (!(oldSize.width == bounds().width())) changed();
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate) {
  // The base class gets its copy first; after the move below `delegate` would be empty.
  ScrollView::setDelegate(delegate);
  delegate_ = std::move(delegate);
}

// The new text takes the current font and colour throughout; attributes of the earlier text are
// dropped.
void TextView::setText(std::string_view text) {
  showText(
      AttributedString(boundedForDisplay(text), {.font = font_, .foregroundColor = textColor_}));
}

void TextView::setAttributedText(const AttributedString& text) {
  showText(boundedForDisplay(text));
}

void TextView::showText(AttributedString text) {
  text_ = std::move(text);
  changed();
}

// The font is stored for later setText calls and the layout options, and also put on the text
// already held. setTextColor works the same way.
void TextView::setFont(const Font& font) {
  font_ = font;
  text_.addAttributes({.font = font});
  changed();
}

void TextView::setTextColor(const Color& color) {
  textColor_ = color;
  text_.addAttributes({.foregroundColor = color});
  changed();
}

void TextView::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  changed();
}

void TextView::setLinkTextAttributes(const TextAttributes& attributes) {
  linkAttributes_ = attributes;
  changed();
}

void TextView::setTextContainerInset(const EdgeInsets& inset) {
  inset_ = inset;
  changed();
}

void TextView::setLineFragmentPadding(double padding) {
  // A negative padding counts as 0.
  padding_ = std::max(0.0, padding);
  changed();
}

TextLayoutOptions TextView::layoutOptions() const {
  TextLayoutOptions options;
  // The width stays at least 1, since 0 would lift the limit. With left and right insets of 0 and
  // a padding of 5, a view 200 wide leaves 190 for the lines.
  options.width = std::max(1.0, bounds().width() - inset_.left - inset_.right - 2 * padding_);
  options.font = font_;
  options.textColor = textColor_;
  options.alignment = alignment_;
  options.linkAttributes = linkAttributes_;
  return options;
}

Point TextView::textOrigin() const {
  return Point(inset_.left + padding_, inset_.top);
}

std::optional<size_t> TextView::characterIndexAt(Point point) const {
  // Layout coordinates start at the text origin, so the origin is taken off the point here and
  // added back in firstRectForRange.
  return TextMeasurer::characterIndexAt(text_, layoutOptions(), point - textOrigin());
}

size_t TextView::closestCharacterIndex(Point point) const {
  return TextMeasurer::closestCharacterIndex(text_, layoutOptions(), point - textOrigin());
}

// Only range.location is used; the length has no effect.
Rect TextView::firstRectForRange(TextRange range) const {
  const Rect r = TextMeasurer::characterRect(text_, layoutOptions(), range.location);
  return r.offsetBy(textOrigin().x, textOrigin().y);
}

std::optional<TextView::Link> TextView::linkAt(Point point) const {
  const auto index = characterIndexAt(point);
  if (!index) return std::nullopt;
  TextRange range;
  // attributesAt also fills `range` with the run around the index, from which the loops below grow
  // the link.
  const TextAttributes attributes = text_.attributesAt(*index, &range);
  if (!attributes.link) return std::nullopt;
  // The whole link, even where other attributes split its runs.
  while (range.location > 0) {
    TextRange before;
    if (text_.attributesAt(range.location - 1, &before).link != attributes.link) break;
    // The start moves back while the end stays: {5, 3} joined to a run before it at {2, 3} becomes
    // {2, 6}.
    range = {before.location, range.end() - before.location};
  }
  while (range.end() < text_.length()) {
    TextRange after;
    if (text_.attributesAt(range.end(), &after).link != attributes.link) break;
    // The end moves on while the start stays: {2, 6} joined to a run at {8, 4} becomes {2, 10}.
    range.length = after.end() - range.location;
  }
  return Link{*attributes.link, range};
}

bool TextView::tapLinkAt(Point point) {
  if (!selectable_) return false;
  const auto link = linkAt(point);
  if (!link) return false;
  // Keep this view alive through the delegate's call: it may close the
  // pop-up that holds it.
  const auto keepAlive = shared_from_this();
  // Without a delegate the link opens.
  bool open = true;
  if (auto listener = delegate_.lock())
    open = listener->shouldInteractWithURL(*this, link->url, link->range);
  if (open) URLOpener::shared().openURL(link->url);
  // The tap counts as handled even when the delegate refused to open the URL.
  return true;
}

void TextView::touchesBegan(const TouchSet& touches) {
  pressedLink_.reset();
  if (selectable_ && touches.size() == 1 && touches.front()) {
    pressedLink_ = linkAt(touches.front()->locationInView(this));
    // ScrollView does not hear of the beginning of this touch, so touchesEnded and
    // touchesCancelled must keep the rest from it too.
    if (pressedLink_) return;
  }
  ScrollView::touchesBegan(touches);
}

void TextView::touchesEnded(const TouchSet& touches) {
  // The press is cleared before the delegate can be called, so no stale link is left behind
  // whatever it does.
  const auto pressed = std::exchange(pressedLink_, std::nullopt);
  if (pressed && touches.size() == 1 && touches.front()) {
    // A tap: it ends on the link it began on.
    const Point p = touches.front()->locationInView(this);
    // The comparison covers URL and range, so sliding to another link with the same URL is not a
    // tap.
    if (linkAt(p) == pressed) tapLinkAt(p);
    return;
  }
  ScrollView::touchesEnded(touches);
}

void TextView::touchesCancelled(const TouchSet& touches) {
  if (std::exchange(pressedLink_, std::nullopt)) return;
  ScrollView::touchesCancelled(touches);
}

Size TextView::sizeThatFits(Size size) const {
  TextLayoutOptions options = layoutOptions();
  // Here a width of 0 or less means no wrapping, and the answer's width then comes from the widest
  // line plus insets and padding.
  options.width =
      size.width > 0 ? std::max(1.0, size.width - inset_.left - inset_.right - 2 * padding_) : 0;
  const Rect used = TextMeasurer::usedRect(text_, options);
  const double width =
      size.width > 0 ? size.width : used.width() + inset_.left + inset_.right + 2 * padding_;
  // Sizes round up to whole points, but the small subtraction keeps rounding noise from adding
  // one: 100.0000001 gives 100, while 100.2 gives 101.
  return Size(std::ceil(width - 1e-6),
              std::ceil(used.height() + inset_.top + inset_.bottom - 1e-6));
}

PlacedText TextView::textForDrawing() const {
  PlacedText placed;
  placed.text = text_;
  placed.options = layoutOptions();
  placed.origin = textOrigin();
  placed.clip = bounds();
  return placed;
}

}  // namespace platform
