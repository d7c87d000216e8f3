/*
 * Pairs an editing buffer, editing_, with a plain label that shows its content. Edits from the
 * keyboard and from the host end in changed(), which copies the buffer to the label, toggles the
 * placeholder and asks for a layout. Focus is tracked twice, by the View base and by isEditing_;
 * the latter records that the shared keyboard was told of this view and must be told again when it
 * leaves.
 */
#include "gamesdk/activities/service/ZRQuestionTextView.h"

#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace gamesdk {

namespace {
constexpr double kQuestionTextInset = 5;
}  // namespace

ZRQuestionTextView::ZRQuestionTextView(const platform::Rect& frame) : View(frame) {
  textLabel_ = std::make_shared<platform::Label>();
  textLabel_->setNumberOfLines(0);
  textLabel_->setFont(font_);
  addSubview(textLabel_);
  setClipsToBounds(true);
}

ZRQuestionTextView::~ZRQuestionTextView() {
  if (isEditing_) platform::Keyboard::shared().inputDidResignFirstResponder(*this);
}

void ZRQuestionTextView::setText(std::string_view text) {
  editing_.setText(platform::AttributedString(std::string(text)));
  changed();
}

void ZRQuestionTextView::setFont(const platform::Font& font) {
  font_ = font;
  textLabel_->setFont(font);
  changed();
}

void ZRQuestionTextView::setPlaceholderLabel(std::shared_ptr<platform::Label> label) {
  if (placeholderLabel_) placeholderLabel_->removeFromSuperview();
  placeholderLabel_ = std::move(label);
  if (placeholderLabel_) addSubview(placeholderLabel_);
  changed();
}

bool ZRQuestionTextView::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!window()) return false;
  // The callback below is host code and may drop the last outside reference; this one keeps the
  // view alive until the call returns.
  const auto keep = shared_from_this();
  if (shouldBegin_ && !shouldBegin_(*this)) return false;
  platform::Keyboard::FocusHandoff handoff;
  if (!View::becomeFirstResponder()) return false;
  isEditing_ = true;
  // Puts the caret behind the text with nothing selected: a length of 5 gives {5, 0}.
  editing_.setSelectedRange({editing_.text().length(), 0});
  platform::Keyboard::shared().inputDidBecomeFirstResponder(*this);
  return true;
}

bool ZRQuestionTextView::resignFirstResponder() {
  if (isFirstResponder()) View::resignFirstResponder();
  // Tested apart from the base's responder state, so the keyboard is released even if the base has
  // already lost focus. The flag is cleared first, which makes a nested call skip this block.
  if (isEditing_) {
    isEditing_ = false;
    editing_.unmarkText();
    platform::Keyboard::shared().inputDidResignFirstResponder(*this);
  }
  return true;
}

void ZRQuestionTextView::touchesEnded(const platform::TouchSet& touches) {
  View::touchesEnded(touches);
  if (!isFirstResponder()) becomeFirstResponder();
}

void ZRQuestionTextView::willMoveToWindow(platform::Window* newWindow) {
  View::willMoveToWindow(newWindow);
  // Leaving for another window or for none ends the editing; a move within the same window keeps
  // it.
  if (isEditing_ && newWindow != window().get()) resignFirstResponder();
}

void ZRQuestionTextView::layoutSubviews() {
  View::layoutSubviews();
  // The inset counts on both sides: a view 200 wide wraps its text at 190.
  const double width = bounds().size.width - 2 * kQuestionTextInset;
  const platform::Size fitted = textLabel_->sizeThatFits(platform::Size{width, 0});
  textLabel_->setFrame(platform::Rect{platform::Point{kQuestionTextInset, kQuestionTextInset},
                                      platform::Size{width, fitted.height}});
  if (placeholderLabel_) {
    auto frame = placeholderLabel_->frame();
    frame.origin = platform::Point{kQuestionTextInset, kQuestionTextInset};
    placeholderLabel_->setFrame(frame);
  }
}

void ZRQuestionTextView::insertText(std::string_view text) {
  const auto keep = shared_from_this();
  if (editing_.insertText(text, {}, nullptr)) changed();
}

void ZRQuestionTextView::deleteBackward() {
  if (editing_.deleteBackward(nullptr)) changed();
}

void ZRQuestionTextView::setMarkedText(std::string_view text, platform::TextRange selectedRange) {
  if (editing_.setMarkedText(text, selectedRange, {}, nullptr)) changed();
}

void ZRQuestionTextView::unmarkText() {
  if (editing_.unmarkText()) changed();
}

void ZRQuestionTextView::changed() {
  textLabel_->setText(text());
  if (placeholderLabel_) placeholderLabel_->setHidden(hasText());
  setNeedsLayout();
}

}  // namespace gamesdk
