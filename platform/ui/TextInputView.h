#ifndef PLATFORM_UI_TEXTINPUTVIEW_H_
#define PLATFORM_UI_TEXTINPUTVIEW_H_
// What the text field and the editable text view share as keyboard inputs:
// the editing state (TextEditing), the keyboard traits and input views,
// becoming and resigning the first responder with the delegate's consent,
// and the keyboard's edits, each asked for first and reported after. `Base`
// is the view class the input extends (Control, TextView); the input fills
// in the hooks with its own delegate, notifications and display.
//
// Editing ends with resignFirstResponder (when the delegate agrees), when
// the view leaves its window (without asking), or on the next main-queue
// turn after a forced endEditing the delegate refused.
//
// The members are built once for each base in TextInputView.cpp; the
// inputs' headers declare those instantiations.
#include "platform/ui/KeyInput.h"
#include "platform/ui/TextEditing.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Window;

template <class Base>
class TextInputView : public Base, public KeyInput {
 public:
  using Base::Base;
  ~TextInputView() override;

  // ---- Traits -----------------------------------------------------------------
  KeyboardType keyboardType() const { return traits_.keyboardType; }
  void setKeyboardType(KeyboardType type) { traits_.keyboardType = type; }
  ReturnKeyType returnKeyType() const { return traits_.returnKeyType; }
  void setReturnKeyType(ReturnKeyType type) { traits_.returnKeyType = type; }
  bool enablesReturnKeyAutomatically() const { return traits_.enablesReturnKeyAutomatically; }
  void setEnablesReturnKeyAutomatically(bool on) { traits_.enablesReturnKeyAutomatically = on; }
  void setAutocorrectionType(TextAutocorrectionType type) { traits_.autocorrectionType = type; }
  TextInputTraits textInputTraits() const override { return traits_; }

  std::shared_ptr<View> inputView() const override { return inputView_; }
  // Takes effect on reloadInputViews (or the next time editing begins).
  void setInputView(std::shared_ptr<View> view) { inputView_ = std::move(view); }
  std::shared_ptr<View> inputAccessoryView() const override { return accessoryView_; }
  void setInputAccessoryView(std::shared_ptr<View> view) { accessoryView_ = std::move(view); }
  // Makes the keyboard show the current input and accessory views (a
  // will-show with the new frame) while this view is its responder.
  void reloadInputViews();

  // ---- Focus -------------------------------------------------------------------
  bool isEditing() const { return isEditing_; }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  void willMoveToWindow(Window* newWindow) override;

  // ---- KeyInput -----------------------------------------------------------------
  bool hasText() const override { return !editing_.text().empty(); }
  void insertText(std::string_view text) override;
  void deleteBackward() override;
  void setMarkedText(std::string_view text, TextRange selectedRange) override;
  void unmarkText() override;
  std::optional<TextRange> markedTextRange() const override { return editing_.markedRange(); }
  TextRange selectedRange() const override { return editing_.selectedRange(); }
  // Reports the selection's change to the delegate while editing.
  void setSelectedRange(TextRange range) override;

 protected:
  // ---- Hooks: the input's delegate, notifications and display ----------------
  virtual bool shouldBeginEditing() = 0;
  virtual bool shouldEndEditing() = 0;
  // Before each keyboard edit; false refuses it.
  virtual bool shouldChangeText(TextRange range, const std::string& replacement) = 0;
  // After isEditing turned true (before the keyboard hears of it), and
  // after it turned false and the display was updated.
  virtual void editingDidBegin() = 0;
  virtual void editingDidEnd() = 0;
  // After an edit was applied and displayed: the selection moved (told
  // first), then the text changed.
  virtual void selectionDidChange() = 0;
  virtual void textDidChange() = 0;
  // The selection moved without an edit: the insertion point is redrawn.
  virtual void caretDidMove() = 0;
  // Shows the edited text.
  virtual void updateDisplay() = 0;
  // What inserted text carries where it does not follow other text.
  virtual TextAttributes insertionAttributes() const = 0;
  // The keyboard's text as the input takes it (a text field: one line).
  virtual std::string acceptedText(std::string_view text) const { return std::string(text); }

  // Runs `edit` on the editing state and, when it changed the text,
  // displays and reports the change; answers whether it did.
  template <class Edit>
  bool applyEdit(Edit&& edit);
  TextEditing::ShouldChange shouldChange();

  TextEditing editing_;
  TextInputTraits traits_;

 private:
  void beginEditing();
  void finishEditing();
  void didEdit(TextRange oldSelection);

  std::shared_ptr<View> inputView_;
  std::shared_ptr<View> accessoryView_;
  bool isEditing_ = false;
};

template <class Base>
template <class Edit>
bool TextInputView<Base>::applyEdit(Edit&& edit) {
  const auto keep = this->weak_from_this().lock();
  const TextRange old = editing_.selectedRange();
  if (!edit(editing_)) return false;
  didEdit(old);
  return true;
}

}  // namespace platform

#endif  // PLATFORM_UI_TEXTINPUTVIEW_H_
