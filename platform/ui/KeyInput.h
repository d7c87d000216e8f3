#ifndef PLATFORM_UI_KEYINPUT_H_
#define PLATFORM_UI_KEYINPUT_H_
// What the keyboard types into: the platform's key-input and text-input
// protocols in one. TextField and the editable TextView take it; the
// simulated keyboard (Keyboard.h) and the UI driver's typing go through it
// only, so a test types exactly as a person on the device would.
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/TextRange.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class View;

class KeyInput {
 public:
  virtual ~KeyInput() = default;

  virtual bool hasText() const = 0;
  // One key press or a committed composition: replaces the marked text,
  // else the selection, after asking the input's delegate. A line break is
  // the return key: a text field asks its delegate whether to return and
  // never inserts it; a text view inserts it when its delegate agrees.
  virtual void insertText(std::string_view text) = 0;
  // Backspace: removes the selection, else the composed character before
  // the insertion point (both halves of a surrogate pair, a whole emoji).
  virtual void deleteBackward() = 0;

  // Input-method composition: the marked text replaces the marked range
  // (else the selection); `selectedRange` is relative to the marked text.
  virtual void setMarkedText(std::string_view text, TextRange selectedRange) = 0;
  // Ends the composition, keeping the marked text as typed.
  virtual void unmarkText() = 0;
  virtual std::optional<TextRange> markedTextRange() const = 0;
  virtual TextRange selectedRange() const = 0;
  virtual void setSelectedRange(TextRange range) = 0;

  virtual TextInputTraits textInputTraits() const = 0;
  // A view shown instead of the system keyboard, and one shown on top of
  // the keyboard; nullptr for none. Changes take effect on reloadInputViews.
  virtual std::shared_ptr<View> inputView() const = 0;
  virtual std::shared_ptr<View> inputAccessoryView() const = 0;
};

}  // namespace platform

#endif  // PLATFORM_UI_KEYINPUT_H_
