/*
 * Keeps the edited text in editing_ and passes it to the inherited text view through
 * updateDisplay, which also refreshes the placeholder. Setters change editing_ directly, while
 * replaceRange and paste go through applyEdit and put the delegate's question first. The begin,
 * change and end hooks tell the delegate, then post the notification. The caret, the used box and
 * scrolling all measure editing_'s text with the options from textForDrawing. The caret view is
 * placed only during layout, so whatever moves or shows it has to request one.
 */
#include "platform/ui/EditableTextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Utf16Index.h"

#include <algorithm>
#include <cmath>

namespace platform {

// The defaults agree to every question, so a delegate that overrides nothing acts like no delegate
// at all.
bool EditableTextViewDelegate::textViewShouldBeginEditing(EditableTextView&) {
  return true;
}
void EditableTextViewDelegate::textViewDidBeginEditing(EditableTextView&) {}
bool EditableTextViewDelegate::textViewShouldEndEditing(EditableTextView&) {
  return true;
}
void EditableTextViewDelegate::textViewDidEndEditing(EditableTextView&) {}
bool EditableTextViewDelegate::shouldChangeTextInRange(EditableTextView&, TextRange,
                                                       const std::string&) {
  return true;
}
void EditableTextViewDelegate::textViewDidChange(EditableTextView&) {}
void EditableTextViewDelegate::textViewDidChangeSelection(EditableTextView&) {}

namespace {

constexpr double kEditableCaretWidth = 2;

// One character to measure an empty line with.
constexpr std::string_view kEditableLineProbe = "X";

}  // namespace

EditableTextView::EditableTextView() : EditableTextView(Rect()) {}

EditableTextView::EditableTextView(const Rect& frame) : TextInputView(frame) {
  placeholderLabel_ = std::make_shared<Label>();
  placeholderLabel_->setDebugName("text view placeholder");
  placeholderLabel_->setNumberOfLines(0);
  // Neither the placeholder nor the caret takes touches, so a tap on them reaches the text view.
  placeholderLabel_->setUserInteractionEnabled(false);
  placeholderLabel_->setHidden(true);
  addSubview(placeholderLabel_);
  caretView_ = std::make_shared<View>();
  caretView_->setDebugName("insertion point");
  caretView_->setUserInteractionEnabled(false);
  caretView_->setHidden(true);
  addSubview(caretView_);
  // Must follow the creation of the label, which updateDisplay dereferences. In a constructor this
  // call runs this class's version, even for a derived view.
  updateDisplay();
}

EditableTextView::~EditableTextView() = default;

// ---- Text ------------------------------------------------------------------------------

void EditableTextView::setText(std::string_view text) {
  editing_.setText(AttributedString(text, {.font = font(), .foregroundColor = textColor()}));
  updateDisplay();
}

void EditableTextView::setAttributedText(const AttributedString& text) {
  editing_.setText(text);
  updateDisplay();
}

void EditableTextView::setFont(const Font& font) {
  // Characters already in editing_ carry their own font, so changing only the view's would leave
  // them as they were. updateDisplay comes last, to show the text with its new attributes.
  editing_.addAttributes({.font = font});
  TextView::setFont(font);
  updateDisplay();
}

void EditableTextView::setTextColor(const Color& color) {
  editing_.addAttributes({.foregroundColor = color});
  TextView::setTextColor(color);
  updateDisplay();
}

TextAttributes EditableTextView::typingAttributes() const {
  TextAttributes attributes{.font = font(), .foregroundColor = textColor()};
  // Typing attributes are laid over the view's: if they set only a colour, the font still comes
  // from the view.
  if (typingAttributes_) attributes.merge(*typingAttributes_);
  return attributes;
}

void EditableTextView::setTypingAttributes(const TextAttributes& attributes) {
  typingAttributes_ = attributes;
}

void EditableTextView::setPlaceholder(std::string placeholder) {
  placeholder_ = validUtf8(placeholder);
  updateDisplay();
}

void EditableTextView::setPlaceholderColor(const Color& color) {
  placeholderColor_ = color;
  updateDisplay();
}

void EditableTextView::updateDisplay() {
  showText(editing_.text());
  Label& label = *placeholderLabel_;
  label.setText(placeholder_);
  label.setFont(font());
  label.setTextColor(placeholderColor_);
  label.setTextAlignment(textAlignment());
  label.setHidden(hasText() || placeholder_.empty());
  setNeedsLayout();
  setNeedsDisplay();
}

// ---- Focus ----------------------------------------------------------------------------

void EditableTextView::setDelegate(std::weak_ptr<EditableTextViewDelegate> delegate) {
  // The base class keeps its own weak pointer for scroll and link calls, delegate_ serves the
  // editing calls. The argument is read here before the next line moves it away.
  TextView::setDelegate(std::weak_ptr<TextViewDelegate>(delegate.lock()));
  delegate_ = std::move(delegate);
}

bool EditableTextView::canBecomeFirstResponder() const {
  return isEditable();
}

bool EditableTextView::shouldBeginEditing() {
  auto d = editingDelegate();
  return !d || d->textViewShouldBeginEditing(*this);
}

bool EditableTextView::shouldEndEditing() {
  auto d = editingDelegate();
  return !d || d->textViewShouldEndEditing(*this);
}

void EditableTextView::editingDidBegin() {
  // The caret shows only while editing, and updateCaret decides that during layout.
  setNeedsLayout();
  if (auto d = editingDelegate()) d->textViewDidBeginEditing(*this);
  NotificationCenter::defaultCenter().post(UITextViewTextDidBeginEditingNotification, this);
}

void EditableTextView::editingDidEnd() {
  if (auto d = editingDelegate()) d->textViewDidEndEditing(*this);
  NotificationCenter::defaultCenter().post(UITextViewTextDidEndEditingNotification, this);
}

void EditableTextView::touchesEnded(const TouchSet& touches) {
  // The calls below can run delegate code that releases this view.
  const auto keep = shared_from_this();
  // Read first, so that nothing the base class does with the touch can alter the answer.
  const bool wasEditing = isFirstResponder();
  TextView::touchesEnded(touches);
  if (!isEditable() || touches.size() != 1 || !touches.front()) return;
  const Point p = touches.front()->locationInView(this);
  // If editing is refused, the tap leaves the selection where it was.
  if (!wasEditing && !becomeFirstResponder()) return;
  // The tap puts the insertion point at the nearest character.
  if (hasText() && !editing_.markedRange()) {
    const size_t index = closestCharacterIndex(p);
    setSelectedRange({index, 0});
  }
}

// ---- Editing ----------------------------------------------------------------------------

bool EditableTextView::shouldChangeText(TextRange range, const std::string& replacement) {
  auto d = editingDelegate();
  return !d || d->shouldChangeTextInRange(*this, range, replacement);
}

void EditableTextView::selectionDidChange() {
  if (auto d = editingDelegate()) d->textViewDidChangeSelection(*this);
}

void EditableTextView::textDidChange() {
  if (auto d = editingDelegate()) d->textViewDidChange(*this);
  NotificationCenter::defaultCenter().post(UITextViewTextDidChangeNotification, this);
  // Comes last, so that it uses the selection as the delegate and the observers left it.
  scrollRangeToVisible(editing_.selectedRange());
}

bool EditableTextView::replaceRange(TextRange range, std::string_view text) {
  return applyEdit([&](TextEditing& editing) {
    return editing.replace(range, text, insertionAttributes(), shouldChange());
  });
}

bool EditableTextView::paste() {
  const auto text = Pasteboard::generalPasteboard().string();
  // With nothing to paste, the selection is kept and the delegate is not asked.
  if (!text || text->empty()) return false;
  // During a composition the pasted text replaces the marked text, not the selection.
  return replaceRange(editing_.markedRange().value_or(editing_.selectedRange()), *text);
}

// ---- Layout -------------------------------------------------------------------------------

double EditableTextView::emptyLineHeight() const {
  // Measured in the typing attributes, which the next character on an empty line would take, and
  // with the same layout options as the real text.
  const PlacedText placed = textForDrawing();
  return TextMeasurer::usedRect(AttributedString(kEditableLineProbe, typingAttributes()),
                                placed.options)
      .height();
}

Rect EditableTextView::usedRectForTextContainer() const {
  const PlacedText placed = textForDrawing();
  const AttributedString& text = editing_.text();
  if (text.empty()) return {0, 0, 0, emptyLineHeight()};
  Rect used = TextMeasurer::usedRect(text, placed.options);
  const std::string& s = text.string();
  if (s.back() == '\n' || s.back() == '\r') {
    // The empty line after a final line break counts, as the platform's
    // extra line fragment does.
    AttributedString probe = text;
    // The probe takes the last character's attributes, so the extra line is as high as that font
    // makes it. If lines are 20 high and "a\n" measures 20, the probe text measures 40 and that
    // height is used; when the measurer already counted the line, the heights agree and nothing
    // changes.
    probe.append(kEditableLineProbe, text.attributesAt(text.length() - 1));
    const Rect withLine = TextMeasurer::usedRect(probe, placed.options);
    if (withLine.height() > used.height())
      used = {used.x(), used.y(), std::max(used.width(), withLine.width()), withLine.height()};
  }
  return used;
}

Rect EditableTextView::caretRect() const {
  const PlacedText placed = textForDrawing();
  // The caret follows the selection's end, which may equal the text's length, one past the last
  // character.
  const size_t index = editing_.selectedRange().end();
  const double lineHeight = emptyLineHeight();
  if (editing_.text().empty())
    return {placed.origin.x, placed.origin.y, kEditableCaretWidth, lineHeight};
  const Rect r = TextMeasurer::characterRect(editing_.text(), placed.options, index);
  // A position whose box has no height gets the height of an empty line, so the caret stays
  // visible.
  const double height = r.height() > 0 ? r.height() : lineHeight;
  return {placed.origin.x + r.x(), placed.origin.y + r.y(), kEditableCaretWidth, height};
}

void EditableTextView::scrollRangeToVisible(TextRange range) {
  const PlacedText placed = textForDrawing();
  // A range reaching past the text is cut to it before anything is measured.
  const TextRange r = range.clamped(editing_.text().length());
  Rect target = caretRect();
  // Only the end of the range decides where to scroll. The caret's box serves when both ends
  // coincide; otherwise the box at the range's end is measured, at least one empty line high.
  if (r.end() != editing_.selectedRange().end()) {
    const Rect end =
        editing_.text().empty()
            ? Rect(placed.origin.x, placed.origin.y, kEditableCaretWidth, emptyLineHeight())
            : TextMeasurer::characterRect(editing_.text(), placed.options, r.end())
                  .offsetBy(placed.origin.x, placed.origin.y);
    target = {end.x(), end.y(), kEditableCaretWidth, std::max(end.height(), emptyLineHeight())};
  }
  // The whole line of the insertion point, with the insets around it.
  const EdgeInsets& inset = textContainerInset();
  target = {target.x(), target.y() - inset.top, target.width(),
            target.height() + inset.top + inset.bottom};
  scrollRectToVisible(target, false);
}

void EditableTextView::layoutSubviews() {
  TextView::layoutSubviews();
  const PlacedText placed = textForDrawing();
  // Insets wider than the view would make the width negative.
  const double width = std::max(0.0, placed.options.width);
  const Size size = placeholderLabel_->sizeThatFits({width, 0});
  // Starts at the text's own origin, so typed text appears where the placeholder stood.
  placeholderLabel_->setFrame({placed.origin.x, placed.origin.y, width, size.height});
  updateCaret();
}

void EditableTextView::updateCaret() {
  const bool shown = isEditing() && editing_.selectedRange().length == 0;
  caretView_->setHidden(!shown);
  // A hidden caret keeps its old frame, which saves measuring the text.
  if (!shown) return;
  // Read at each layout, so a changed tint shows at the next one; blue stands in when none is set.
  caretView_->setBackgroundColor(tintColor().value_or(Color::rgb255(0, 122, 255)));
  caretView_->setFrame(caretRect());
}

}  // namespace platform
