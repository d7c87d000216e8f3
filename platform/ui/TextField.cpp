/*
 * Implements a one-line text input that draws its text through a label and its border and caret
 * itself. The text lives in editing_; updateDisplay copies a presentable form of it into label_
 * (bullets, a shortened part or the placeholder), so a change to text, font, colour or alignment
 * has to end there. Layout then decides which accessory views show and how much room they leave
 * the label, and draw places the caret from the label's frame. Focus and edit events go out in a
 * fixed order: control actions, then the delegate, then the notification.
 */
#include "platform/ui/TextField.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComposedCharacters.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Utf16Index.h"

#include <algorithm>
#include <cmath>

namespace platform {

// The defaults grant each request and ignore each notice, so a delegate overrides just the calls
// it cares about.
bool TextFieldDelegate::textFieldShouldBeginEditing(TextField&) {
  return true;
}
void TextFieldDelegate::textFieldDidBeginEditing(TextField&) {}
bool TextFieldDelegate::textFieldShouldEndEditing(TextField&) {
  return true;
}
void TextFieldDelegate::textFieldDidEndEditing(TextField&) {}
bool TextFieldDelegate::shouldChangeCharactersInRange(TextField&, TextRange, const std::string&) {
  return true;
}
void TextFieldDelegate::textFieldDidChange(TextField&) {}
void TextFieldDelegate::textFieldDidChangeSelection(TextField&) {}
bool TextFieldDelegate::textFieldShouldClear(TextField&) {
  return true;
}
bool TextFieldDelegate::textFieldShouldReturn(TextField&) {
  return true;
}

namespace {

constexpr double kClearButtonSide = 19;
// Together with the side this takes 24 points: the button's own 19 and a gap of 5 to its right.
constexpr double kClearButtonMargin = 5;
const char* const kBullet = "\xE2\x80\xA2";  // U+2022

Color placeholderColor() {
  return Color::fromWhite(0.7);
}

// Horizontal space between the field's edge and its text. Text layout, the fitting width and the
// clear button's position share it, so a changed value moves all three.
double borderInset(TextBorderStyle style) {
  switch (style) {
    case TextBorderStyle::RoundedRect: return 7;
    case TextBorderStyle::Line:
    case TextBorderStyle::Bezel: return 2;
    case TextBorderStyle::None: break;
  }
  return 0;
}

// The round grey button with a white cross that empties the field.
class ClearButton final : public Button {
 public:
  ClearButton() { setAccessibilityLabel("Clear text"); }

  void draw(GraphicsContext& context, const Rect& rect) const override {
    (void)rect;
    const Rect b = bounds();
    // Scales with the button: a 19-point side gives a circle 14.25 across and cross arms reaching
    // 2.85 from the centre on each axis.
    const double side = std::min(b.width(), b.height()) * 0.75;
    const Rect circle{b.midX() - side / 2, b.midY() - side / 2, side, side};
    context.setFillColor(Color::fromWhite(0.7));
    context.beginPath();
    context.addEllipse(circle);
    context.fillPath();
    const double arm = side * 0.2;
    context.setStrokeColor(Color::white());
    context.setLineWidth(1.5);
    context.setLineCap(LineCap::Round);
    context.beginPath();
    context.moveTo({b.midX() - arm, b.midY() - arm});
    context.lineTo({b.midX() + arm, b.midY() + arm});
    context.moveTo({b.midX() + arm, b.midY() - arm});
    context.lineTo({b.midX() - arm, b.midY() + arm});
    context.strokePath();
  }
};

// A one-line label shows at most this many UTF-16 units of a long text:
// far more than any field is wide, so the shown part (the end while
// editing, the start otherwise) is the same, and an edit lays out a few
// hundred characters instead of the whole text.
constexpr size_t kShownUnits = 1024;

// The first or last `units` of `text`, at whole characters.
AttributedString shownPart(const AttributedString& text, bool end) {
  if (text.length() <= kShownUnits) return text;
  if (!end) {
    // Reads 16 units past the limit so that a character straddling it is seen to end beyond it and
    // is left out. A two-unit character at 1023 ends at 1025, so the part stops at 1023.
    const auto characters = composedCharacterRanges(text.substringText({0, kShownUnits + 16}));
    size_t stop = 0;
    for (const auto& c : characters) {
      if (c.end() > kShownUnits) break;
      stop = c.end();
    }
    return text.substring({0, stop});
  }
  // From a character's start a little before the last units.
  const Utf16Index index(text.string());
  const size_t byte = index.byteOffset(text.length() - kShownUnits - 16);
  const size_t from = index.utf16Offset(byte);
  const std::string_view tail = std::string_view(text.string()).substr(byte);
  const size_t tailUnits = text.length() - from;
  size_t skip = 0;
  // Moves on one whole character at a time until at most 1024 units remain. With 1040 one-unit
  // characters in the tail, skip stops at 16.
  for (const auto& c : composedCharacterRanges(tail)) {
    skip = c.location;
    if (tailUnits - c.location <= kShownUnits) break;
  }
  return text.substring({from + skip, tailUnits - skip});
}

// A text field holds one line: line breaks in pasted text become spaces.
std::string oneLine(std::string_view text) {
  // Swaps byte for byte, so offsets into the text stay valid and "\r\n" turns into two spaces.
  // This cannot damage other characters, because UTF-8 uses these byte values for nothing but the
  // line breaks themselves.
  std::string out(text);
  std::replace(out.begin(), out.end(), '\n', ' ');
  std::replace(out.begin(), out.end(), '\r', ' ');
  return out;
}

}  // namespace

TextField::TextField() : TextField(Rect()) {}

TextField::TextField(const Rect& frame) : TextInputView(frame) {
  label_ = std::make_shared<Label>();
  label_->setDebugName("text field label");
  addSubview(label_);
  clearButton_ = std::make_shared<ClearButton>();
  // Stays hidden until layoutSubviews finds that the mode and the text call for it.
  clearButton_->setHidden(true);
  addSubview(clearButton_);
  // The field clears the button's superview when it dies, so a button
  // that outlives it does nothing.
  clearButton_->addTarget(ControlEvents::TouchUpInside, [this](Control& sender) {
    if (sender.superview() == this) clearTapped();
  });
  updateDisplay();
}

TextField::~TextField() = default;

// ---- Text ------------------------------------------------------------------------------

void TextField::setText(std::string_view text) {
  // Invalid UTF-8 is dealt with before the text is stored. No delegate is asked and no change
  // event is sent from here; those belong to the user's edits.
  editing_.setText(AttributedString(oneLine(validUtf8(text))));
  // Marks the text as plain, so insertionAttributes stays empty and typed text keeps following the
  // field's font and colour.
  attributed_ = false;
  updateDisplay();
}

// Lays the text's own runs over the field's font and colour. A run that sets just a colour
// therefore still shows in font_, and plain text picks up a later setFont without being rewritten.
AttributedString TextField::attributedText() const {
  TextAttributes base;
  base.font = font_;
  base.foregroundColor = textColor_;
  AttributedString out(text(), base);
  for (const auto& run : editing_.text().runs()) out.addAttributes(run.attributes, run.range);
  return out;
}

void TextField::setAttributedText(const AttributedString& text) {
  // The first character's font and colour become the field's own, which also sets the caret height
  // and the look of text typed into an emptied field. An empty text has no first character to
  // read, so both stay as they are.
  if (!text.empty()) {
    const TextAttributes first = text.attributesAt(0);
    if (first.font) font_ = *first.font;
    if (first.foregroundColor) textColor_ = *first.foregroundColor;
  }
  editing_.setText(text);
  attributed_ = true;
  updateDisplay();
}

void TextField::setPlaceholder(std::optional<std::string> placeholder) {
  placeholder_ = std::move(placeholder);
  // Dropped because attributedPlaceholder prefers the attributed form and would go on showing the
  // old one.
  attributedPlaceholder_.reset();
  updateDisplay();
}

// Builds the placeholder in the field's font and light grey, with the attributed form's runs laid
// on top. Without either form it returns nullopt, and the label stays blank.
std::optional<AttributedString> TextField::attributedPlaceholder() const {
  if (attributedPlaceholder_) {
    TextAttributes base;
    base.font = font_;
    base.foregroundColor = placeholderColor();
    AttributedString out(attributedPlaceholder_->string(), base);
    for (const auto& run : attributedPlaceholder_->runs())
      out.addAttributes(run.attributes, run.range);
    return out;
  }
  if (!placeholder_) return std::nullopt;
  TextAttributes base;
  base.font = font_;
  base.foregroundColor = placeholderColor();
  return AttributedString(*placeholder_, base);
}

void TextField::setAttributedPlaceholder(std::optional<AttributedString> placeholder) {
  // The plain copy has to be taken before the next statement moves the argument away.
  placeholder_ = placeholder ? std::optional<std::string>(placeholder->string()) : std::nullopt;
  attributedPlaceholder_ = std::move(placeholder);
  updateDisplay();
}

void TextField::setFont(const Font& font) {
  font_ = font;
  updateDisplay();
}

void TextField::setTextColor(const Color& color) {
  textColor_ = color;
  updateDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  updateDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style) {
  borderStyle_ = style;
  // The style changes the text inset as well as the drawn border, so both layout and drawing are
  // redone. The label's contents do not depend on it.
  setNeedsLayout();
  setNeedsDisplay();
}

void TextField::setSecureTextEntry(bool secure) {
  traits_.secureTextEntry = secure;
  updateDisplay();
}

// Returns what the label holds, which can be bullets, the placeholder or a shortened part, and so
// may differ from text().
std::string TextField::displayedText() const {
  return label_->text();
}

TextAttributes TextField::insertionAttributes() const {
  TextAttributes attributes;
  // Plain text gets no attributes of its own, because attributedText supplies the field's when it
  // is shown. Attributed text gets them written in, so a later setFont does not change what was
  // typed.
  if (attributed_) {
    attributes.font = font_;
    attributes.foregroundColor = textColor_;
  }
  return attributes;
}

// Rebuilds the label from the field's state. Text wins over the placeholder, and secure entry
// replaces the text with bullets before it reaches the label.
void TextField::updateDisplay() {
  Label& label = *label_;
  // The alignment goes in while the label holds plain text, so that the
  // runs of the attributed text set below fall back to it.
  label.setText({});
  label.setTextAlignment(alignment_);
  // While editing, the head is cut off so that the end of a long text stays in view. shownPart
  // below is given the same choice, so the part kept and the side truncated agree.
  label.setLineBreakMode(isEditing() ? LineBreakMode::TruncatingHead
                                     : LineBreakMode::TruncatingTail);
  if (hasText()) {
    if (traits_.secureTextEntry) {
      std::string bullets;
      // One bullet stands for one composed character, not one unit or byte: an "e" followed by a
      // combining accent gives a single bullet. draw counts the same way to place the caret.
      const size_t count = std::min(composedCharacterRanges(text()).size(), kShownUnits);
      for (size_t i = count; i > 0; --i) bullets += kBullet;
      TextAttributes attributes;
      attributes.font = font_;
      attributes.foregroundColor = textColor_;
      label.setAttributedText(AttributedString(bullets, attributes));
    } else {
      label.setAttributedText(shownPart(attributedText(), isEditing()));
    }
  } else if (auto placeholder = attributedPlaceholder()) {
    label.setAttributedText(*placeholder);
  }
  // Layout is needed as well as drawing, because the clear button and the label's rectangle depend
  // on whether there is text.
  setNeedsLayout();
  setNeedsDisplay();
}

// ---- Accessory views -------------------------------------------------------------------

void TextField::setClearButtonMode(TextFieldViewMode mode) {
  clearButtonMode_ = mode;
  // Layout alone is enough: layoutSubviews turns the mode into the button's hidden state.
  setNeedsLayout();
}

void TextField::setLeftView(std::shared_ptr<View> view) {
  // The old view is removed only while it is still a subview here; it may have been moved to
  // another parent since. Passing null just takes the old view out.
  if (leftView_ && leftView_->superview() == this) leftView_->removeFromSuperview();
  leftView_ = std::move(view);
  if (leftView_) addSubview(leftView_);
  setNeedsLayout();
}

void TextField::setLeftViewMode(TextFieldViewMode mode) {
  leftViewMode_ = mode;
  setNeedsLayout();
}

void TextField::setRightView(std::shared_ptr<View> view) {
  // Follows the same rule as the left view: a view that has since gone to another parent is left
  // there.
  if (rightView_ && rightView_->superview() == this) rightView_->removeFromSuperview();
  rightView_ = std::move(view);
  if (rightView_) addSubview(rightView_);
  setNeedsLayout();
}

void TextField::setRightViewMode(TextFieldViewMode mode) {
  rightViewMode_ = mode;
  setNeedsLayout();
}

bool TextField::showsView(TextFieldViewMode mode) const {
  switch (mode) {
    case TextFieldViewMode::Never: return false;
    case TextFieldViewMode::WhileEditing: return isEditing();
    case TextFieldViewMode::UnlessEditing: return !isEditing();
    case TextFieldViewMode::Always: return true;
  }
  // Reached just for a value outside the four enumerators.
  return false;
}

// ---- Focus ----------------------------------------------------------------------------

bool TextField::canBecomeFirstResponder() const {
  return isEnabled();
}

bool TextField::shouldBeginEditing() {
  auto d = delegate();
  // Without a delegate the answer is yes.
  return !d || d->textFieldShouldBeginEditing(*this);
}

bool TextField::shouldEndEditing() {
  auto d = delegate();
  return !d || d->textFieldShouldEndEditing(*this);
}

void TextField::editingDidBegin() {
  auto d = delegate();
  // Clearing on focus asks textFieldShouldClear, not shouldChangeCharactersInRange, and sends no
  // EditingChanged from here.
  if (clearsOnBeginEditing_ && hasText() && (!d || d->textFieldShouldClear(*this)))
    editing_.setText({});
  // Set directly on editing_, so selectionDidChange is not called here. It comes after the
  // clearing, as the length may just have become zero.
  editing_.setSelectedRange({editing_.text().length(), 0});
  updateDisplay();
  sendActions(ControlEvents::EditingDidBegin);
  // The delegate is fetched again because an action just sent may have replaced it.
  if ((d = delegate())) d->textFieldDidBeginEditing(*this);
  NotificationCenter::defaultCenter().post(UITextFieldTextDidBeginEditingNotification, this);
}

void TextField::editingDidEnd() {
  sendActions(ControlEvents::EditingDidEnd);
  if (auto d = delegate()) d->textFieldDidEndEditing(*this);
  NotificationCenter::defaultCenter().post(UITextFieldTextDidEndEditingNotification, this);
}

void TextField::endTracking(const Touch& touch) {
  Control::endTracking(touch);
  // Focus is taken when the touch ends, not when it starts, so sliding off the field before
  // lifting leaves it unfocused.
  if (isTouchInside() && isEnabled() && !isFirstResponder()) becomeFirstResponder();
}

// ---- Editing ----------------------------------------------------------------------------

bool TextField::shouldChangeText(TextRange range, const std::string& replacement) {
  auto d = delegate();
  return !d || d->shouldChangeCharactersInRange(*this, range, replacement);
}

void TextField::selectionDidChange() {
  if (auto d = delegate()) d->textFieldDidChangeSelection(*this);
}

void TextField::textDidChange() {
  sendActions(ControlEvents::EditingChanged);
  if (auto d = delegate()) d->textFieldDidChange(*this);
  NotificationCenter::defaultCenter().post(UITextFieldTextDidChangeNotification, this);
}

std::string TextField::acceptedText(std::string_view text) const {
  // Line breaks within longer text become spaces, so "a\nb" is accepted as "a b". A lone line
  // break is handled in insertText as the return key.
  return oneLine(text);
}

void TextField::insertText(std::string_view text) {
  // Only a text that is exactly one line break counts as the return key. It inserts nothing,
  // whatever the delegate answers.
  if (text == "\n" || text == "\r" || text == "\r\n") {
    // Delegate and action code may release the last outside reference to the field, which is still
    // used afterwards. This holds it until the function returns.
    const auto keep = weak_from_this().lock();
    auto d = delegate();
    const bool returns = !d || d->textFieldShouldReturn(*this);
    // With an EditingDidEndOnExit action the return key sends it and ends
    // editing.
    if (returns && hasEvent(allControlEvents(), ControlEvents::EditingDidEndOnExit)) {
      // Sent before focus is given up, so handlers run while the field still has it.
      sendActions(ControlEvents::EditingDidEndOnExit);
      resignFirstResponder();
    }
    return;
  }
  TextInputView::insertText(text);
}

void TextField::clearTapped() {
  // Taking focus and asking the delegate can run code that releases the field; this keeps it alive
  // to the end.
  const auto keep = weak_from_this().lock();
  // Tapping the button in an unfocused field first starts editing. If focus is refused, the text
  // stays.
  if (!isFirstResponder() && !becomeFirstResponder()) return;
  if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return;
  // Taking focus may already have emptied the field through clearsOnBeginEditing_, which leaves no
  // edit to report.
  if (!hasText()) return;
  // setText does not consult shouldChange, so the delegate's say in this edit is the
  // textFieldShouldClear call above. It also ends any composition.
  applyEdit([](TextEditing& editing) {
    editing.setText({});
    return true;
  });
}

// ---- Layout -------------------------------------------------------------------------------

Rect TextField::borderRectForBounds(const Rect& bounds) const {
  return bounds;
}

Rect TextField::leftViewRectForBounds(const Rect& bounds) const {
  if (!leftView_) return Rect::zero();
  // The view keeps its own size and is centred vertically: 20 points tall in a field of 44, it
  // sits 12 below the top.
  const Size size = leftView_->frame().size;
  return {bounds.x(), bounds.y() + (bounds.height() - size.height) / 2, size.width, size.height};
}

Rect TextField::rightViewRectForBounds(const Rect& bounds) const {
  if (!rightView_) return Rect::zero();
  const Size size = rightView_->frame().size;
  // Set flush against the right edge: a view 30 wide in bounds of 200 starts at 170.
  return {bounds.maxX() - size.width, bounds.y() + (bounds.height() - size.height) / 2, size.width,
          size.height};
}

Rect TextField::clearButtonRectForBounds(const Rect& bounds) const {
  // Makes the gap to the edge match a border inset larger than the margin. In 200 points a rounded
  // border gives 200 - (7 - 5) = 198, so the button spans 174 to 193, 7 from the edge. Smaller
  // insets leave the plain margin of 5.
  double right = bounds.maxX() - std::max(borderInset(borderStyle_) - kClearButtonMargin, 0.0);
  // A visible right view takes the edge, and the button moves to its left.
  if (rightView_ && showsView(rightViewMode_)) right = rightViewRectForBounds(bounds).x();
  return {right - kClearButtonSide - kClearButtonMargin,
          bounds.y() + (bounds.height() - kClearButtonSide) / 2, kClearButtonSide,
          kClearButtonSide};
}

// Starts from the border insets and lets each visible accessory push its side further in; an
// accessory's width replaces the inset and is not added to it. A rounded field 200 wide showing
// its clear button gets text from 7 to 174, 167 wide.
Rect TextField::textRectForBounds(const Rect& bounds) const {
  const double inset = borderInset(borderStyle_);
  double left = bounds.x() + inset;
  double right = bounds.maxX() - inset;
  if (leftView_ && showsView(leftViewMode_))
    left = std::max(left, leftViewRectForBounds(bounds).maxX());
  if (rightView_ && showsView(rightViewMode_))
    right = std::min(right, rightViewRectForBounds(bounds).x());
  if (showsView(clearButtonMode_) && hasText())
    right = std::min(right, clearButtonRectForBounds(bounds).x());
  // Accessories wider than the field would make the width negative, so it stops at zero. draw
  // relies on this when it clamps the caret.
  return {left, bounds.y(), std::max(0.0, right - left), bounds.height()};
}

Rect TextField::placeholderRectForBounds(const Rect& bounds) const {
  return textRectForBounds(bounds);
}

Rect TextField::editingRectForBounds(const Rect& bounds) const {
  return textRectForBounds(bounds);
}

void TextField::layoutSubviews() {
  Control::layoutSubviews();
  const Rect b = bounds();
  if (leftView_) {
    // Hidden views still get a frame, so one is already in place when it appears.
    leftView_->setHidden(!showsView(leftViewMode_));
    leftView_->setFrame(leftViewRectForBounds(b));
  }
  if (rightView_) {
    rightView_->setHidden(!showsView(rightViewMode_));
    rightView_->setFrame(rightViewRectForBounds(b));
  }
  // The same condition as in textRectForBounds; if the two differed, text could run under the
  // button or leave an empty gap.
  const bool clearShown = showsView(clearButtonMode_) && hasText();
  clearButton_->setHidden(!clearShown);
  clearButton_->setFrame(clearButtonRectForBounds(b));
  label_->setFrame(!hasText()    ? placeholderRectForBounds(b)
                   : isEditing() ? editingRectForBounds(b)
                                 : textRectForBounds(b));
}

// Ignores the offered size: a single line has one natural size. The width follows what the label
// shows, so an empty field is measured by its placeholder. With a rounded border, text 100 wide
// and a line height of 20.3 give 114 by 33.
Size TextField::sizeThatFits(Size) const {
  const double inset = borderInset(borderStyle_);
  const double textHeight = std::ceil(TextMeasurer::lineHeight(font_));
  const Size textSize = label_->sizeThatFits({0, 0});
  double width = textSize.width + 2 * inset;
  if (leftView_ && showsView(leftViewMode_)) width += leftView_->frame().width();
  if (rightView_ && showsView(rightViewMode_)) width += rightView_->frame().width();
  const double padding = borderStyle_ == TextBorderStyle::RoundedRect ? 12
                         : borderStyle_ == TextBorderStyle::None      ? 0
                                                                      : 6;
  return {std::ceil(width), textHeight + padding};
}

Size TextField::intrinsicContentSize() const {
  return sizeThatFits({});
}

// Draws the border, then the caret. The text itself is drawn by the label.
void TextField::draw(GraphicsContext& context, const Rect& rect) const {
  (void)rect;
  const Rect b = bounds();
  switch (borderStyle_) {
    case TextBorderStyle::RoundedRect:
      context.setFillColor(Color::white());
      context.setStrokeColor(Color::fromWhite(0.8));
      context.setLineWidth(0.5);
      context.beginPath();
      // Inset by half the line width, so the whole stroke falls within the bounds. The square
      // borders below do the same with 0.5 for a line of 1.
      context.addRoundedRect({b.insetBy(0.25, 0.25), RectCorner::All, {5, 5}});
      context.fillPath();
      context.beginPath();
      context.addRoundedRect({b.insetBy(0.25, 0.25), RectCorner::All, {5, 5}});
      context.strokePath();
      break;
    case TextBorderStyle::Line:
    case TextBorderStyle::Bezel:
      context.setStrokeColor(borderStyle_ == TextBorderStyle::Line ? Color::black()
                                                                   : Color::gray());
      context.setLineWidth(1);
      context.strokeRect(b.insetBy(0.5, 0.5));
      break;
    case TextBorderStyle::None: break;
  }
  // A caret is drawn only while editing with nothing selected.
  if (!isEditing() || editing_.selectedRange().length != 0) return;
  // The insertion point, after the shown characters before it.
  const Rect textRect = label_->frame();
  double offset = 0;
  const AttributedString shown = label_->attributedText();
  if (hasText()) {
    size_t units = editing_.selectedRange().location;
    if (traits_.secureTextEntry) {
      size_t characters = 0;
      // Turns the caret's UTF-16 offset into a count of bullets. With characters starting at 0, 1
      // and 3 and the caret at 3, two start before it, so it goes after the second bullet.
      for (const auto& range : composedCharacterRanges(text())) {
        if (range.location < units) ++characters;
      }
      units = characters;  // one bullet (one unit) per character
    }
    // Past the shown units the caret is far beyond the field's edge anyway.
    const AttributedString& source = traits_.secureTextEntry ? shown : attributedText();
    offset = TextMeasurer::size(source.substring({0, std::min(units, kShownUnits)})).width;
  }
  // Zero in an empty field, so the caret takes its place from the alignment alone and ignores the
  // placeholder's width.
  const double fullWidth = hasText() ? TextMeasurer::size(shown).width : 0;
  double x = textRect.x() + offset;
  // Shifts the caret by the same slack the aligned text has. For text 40 wide centred in a label
  // 100 wide at x 10, a caret 10 into the text lands at 10 + 10 + 30 = 50.
  if (alignment_ == TextAlignment::Center)
    x += (textRect.width() - fullWidth) / 2;
  else if (alignment_ == TextAlignment::Right)
    x += textRect.width() - fullWidth;
  // Text wider than the label would carry the caret outside it, so it stops at the nearer edge.
  x = std::clamp(x, textRect.x(), textRect.maxX());
  // Uses the field's font, not the font of the run at the caret, so the height stays the same
  // throughout the text.
  const double height = TextMeasurer::lineHeight(font_);
  context.setFillColor(tintColor().value_or(Color::rgb255(0, 122, 255)));
  context.fillRect({x, textRect.midY() - height / 2, 2, height});
}

}  // namespace platform
