#ifndef PLATFORM_UI_KEYBOARD_H_
#define PLATFORM_UI_KEYBOARD_H_
// The simulated on-screen keyboard. When a text input becomes first
// responder the keyboard comes up and posts UIKeyboardWillShowNotification
// on the default centre; when the input resigns (or leaves its window) it
// goes down with UIKeyboardWillHideNotification. Focus moving from one input
// to another keeps it up and posts will-show again with the new frame, as
// the platform does; so does reloadInputViews.
//
// userInfo: UIKeyboardFrameEndUserInfoKey = {"x", "y", "width", "height"}
// (screen points: along the bottom of the screen when showing, just below
// it when hiding) and UIKeyboardAnimationDurationUserInfoKey = 0.25.
//
// Height: the input's inputView height when it has one, else the system
// keyboard's (216 portrait, 162 landscape), plus the accessory view's height.
//
// The system keyboard is not drawn and takes no touches (on the desktop the
// real keyboard types, and the views it would cover stay reachable). An
// input's own inputView and inputAccessoryView are real views: they are
// shown in a keyboard window at the keyboard frame, above every other
// window, so their keys can be tapped.
//
// Typing goes key by key through KeyInput: "\n" is the return key (ignored
// while the input has no text when it enables the return key automatically)
// and "\b" is backspace. Everything here runs on the main queue.
#include "platform/ui/Geometry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextInputTraits.h"
#include "platform/ui/TextRange.h"
#include "platform/values/Expected.h"

#include <memory>
#include <string_view>

namespace platform {

class KeyInput;
class View;
class Window;

inline constexpr double kKeyboardWindowLevel = 10000000;

class Keyboard {
 public:
  static constexpr double kAnimationDuration = 0.25;

  // Its state (responder, frame, keyboard window) is the application
  // context's: a fresh context starts hidden, with none.
  static Keyboard& shared();

  // ---- State --------------------------------------------------------------
  bool isVisible() const;
  // In screen points while visible (accessory included); zero when hidden.
  Rect frame() const;
  // The input the keyboard types into; nullptr while hidden.
  std::shared_ptr<View> responder() const;
  // The window holding a custom input view or accessory view; nullptr
  // when the system keyboard alone is up.
  std::shared_ptr<Window> keyboardWindow() const;
  static double systemKeyboardHeight(KeyboardType type, InterfaceOrientation orientation);

  // ---- Called by the text inputs (view must be a KeyInput) ----------------
  void inputDidBecomeFirstResponder(View& input);
  void inputDidResignFirstResponder(View& input);
  // Shows the input's current input and accessory views and posts will-show
  // with the new frame (when it is the keyboard's responder).
  void reloadInputViews(View& input);

  // While one lives, an input that resigns does not take the keyboard down
  // at once: it goes down when the last handoff ends and no other input
  // took over. Inputs hold one while they take focus from another.
  class FocusHandoff {
   public:
    FocusHandoff();
    ~FocusHandoff();
    FocusHandoff(const FocusHandoff&) = delete;
    FocusHandoff& operator=(const FocusHandoff&) = delete;
  };

  // ---- Typing ---------------------------------------------------------------
  // Types into the responder, one composed character per key press, and
  // follows the focus when a key moves it (a return key that focuses the
  // next field). Fails with "no first responder" when no input has the
  // keyboard or the focus went away with keys left.
  Expected<void> typeText(std::string_view text);
  // The same, starting with `input`, which may stand outside any window
  // (the keyboard then keeps typing into it).
  static Expected<void> typeText(View& input, std::string_view text);
  // A whole text in one key press (a suggestion, a committed composition).
  Expected<void> insertText(std::string_view text);
  Expected<void> pressReturn() { return typeText("\n"); }
  Expected<void> deleteBackward() { return typeText("\b"); }
  // Input-method composition in the responder.
  Expected<void> setMarkedText(std::string_view text, TextRange selectedRange);
  Expected<void> unmarkText();

 private:
  Keyboard() = default;
  struct State;
  State& state() const;
  void show(View& input);
  void hide();
  void endHandoff();
  KeyInput* currentInput() const;
};

}  // namespace platform

#endif  // PLATFORM_UI_KEYBOARD_H_
