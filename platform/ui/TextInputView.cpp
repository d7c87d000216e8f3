/*
 * Moves a text input in and out of editing and applies the keyboard's edits to the shared editing
 * state. Gaining focus sets isEditing_, runs the begin hook and then tells the keyboard; ending
 * clears the flag, drops marked text, redraws, runs the end hook and tells the keyboard last.
 * Edits run through applyEdit, which reaches didEdit only when the state reports a change.
 */
#include "platform/ui/TextInputView.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Control.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace platform {

template <class Base>
TextInputView<Base>::~TextInputView() {
  // The derived input is already destroyed here, so its hooks can't run; only the keyboard is
  // told.
  if (isEditing_) Keyboard::shared().inputDidResignFirstResponder(*this);
}

template <class Base>
void TextInputView<Base>::reloadInputViews() {
  if (this->isFirstResponder()) Keyboard::shared().reloadInputViews(*this);
}

// ---- Focus ----------------------------------------------------------------------------

template <class Base>
bool TextInputView<Base>::becomeFirstResponder() {
  if (this->isFirstResponder()) return true;
  if (!this->canBecomeFirstResponder() || !this->window()) return false;
  const auto keep = this->shared_from_this();
  // The hook may take the view out of its window, so the window is checked again after it.
  if (!shouldBeginEditing() || !this->window()) return false;
  // The keyboard stays up while the focus moves here from another input.
  Keyboard::FocusHandoff handoff;
  if (!View::becomeFirstResponder()) return false;
  beginEditing();
  return true;
}

template <class Base>
bool TextInputView<Base>::resignFirstResponder() {
  if (!this->isFirstResponder()) {
    // Focus can be gone while isEditing_ is still true, after a forced end; this completes it, and
    // does nothing otherwise.
    finishEditing();
    return true;
  }
  const auto keep = this->shared_from_this();
  if (!shouldEndEditing()) {
    // A forced endEditing takes the focus anyway: notice it next turn.
    postWeak(mainQueue(), this, [](TextInputView& self) {
      if (self.isEditing_ && !self.isFirstResponder()) self.finishEditing();
    });
    return false;
  }
  View::resignFirstResponder();
  finishEditing();
  return true;
}

template <class Base>
void TextInputView<Base>::beginEditing() {
  isEditing_ = true;
  editingDidBegin();
  // editingDidBegin may have given the focus up again, in which case the keyboard must not come up
  // for this view.
  if (this->isFirstResponder()) Keyboard::shared().inputDidBecomeFirstResponder(*this);
}

template <class Base>
void TextInputView<Base>::finishEditing() {
  if (!isEditing_) return;
  const auto keep = this->weak_from_this().lock();
  // Cleared before the hooks run, so a nested call returns at once and the end is reported once.
  isEditing_ = false;
  editing_.unmarkText();
  updateDisplay();
  editingDidEnd();
  Keyboard::shared().inputDidResignFirstResponder(*this);
}

template <class Base>
void TextInputView<Base>::willMoveToWindow(Window* newWindow) {
  Base::willMoveToWindow(newWindow);
  // Leaving the window ends editing without asking the delegate.
  if (isEditing_ && newWindow != this->window().get()) {
    // Naming View's version bypasses the override above, which would ask shouldEndEditing and
    // could be refused.
    View::resignFirstResponder();
    finishEditing();
  }
}

// ---- Editing ----------------------------------------------------------------------------

template <class Base>
TextEditing::ShouldChange TextInputView<Base>::shouldChange() {
  // The callback holds a bare this, so it must not outlive the view.
  return [this](TextRange range, const std::string& replacement) {
    return shouldChangeText(range, replacement);
  };
}

template <class Base>
void TextInputView<Base>::didEdit(TextRange oldSelection) {
  updateDisplay();
  if (editing_.selectedRange() != oldSelection) selectionDidChange();
  textDidChange();
}

template <class Base>
void TextInputView<Base>::insertText(std::string_view text) {
  applyEdit([&](TextEditing& editing) {
    return editing.insertText(acceptedText(text), insertionAttributes(), shouldChange());
  });
}

template <class Base>
void TextInputView<Base>::deleteBackward() {
  applyEdit([&](TextEditing& editing) { return editing.deleteBackward(shouldChange()); });
}

template <class Base>
void TextInputView<Base>::setMarkedText(std::string_view text, TextRange selectedRange) {
  applyEdit([&](TextEditing& editing) {
    return editing.setMarkedText(acceptedText(text), selectedRange, insertionAttributes(),
                                 shouldChange());
  });
}

template <class Base>
void TextInputView<Base>::unmarkText() {
  // Ending the marked state redraws but reports no text change.
  if (editing_.unmarkText()) updateDisplay();
}

template <class Base>
void TextInputView<Base>::setSelectedRange(TextRange range) {
  if (!editing_.setSelectedRange(range)) return;
  caretDidMove();
  // Outside editing, a moved selection is redrawn but not reported.
  if (isEditing_) selectionDidChange();
}

// The member bodies live in this file, so a new base needs its own instantiation here.
template class TextInputView<Control>;
template class TextInputView<TextView>;

}  // namespace platform
