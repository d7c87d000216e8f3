/*
 * Simulates the on-screen keyboard: which view has its focus, what frame it covers and where typed
 * keys go. A view taking focus leads to show and one giving it up to hide; both update the shared
 * State and the window for custom views, then post a notification. Typing finds the focused view
 * through the same State and sends keys to its KeyInput. A FocusHandoff alive while focus moves
 * between views holds back the hide until it ends.
 */
#include "platform/ui/Keyboard.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComposedCharacters.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <nlohmann/json.hpp>

namespace platform {

// Views are held weakly here, so a destroyed view simply stops being the responder; the window is
// the one object State owns.
struct Keyboard::State {
  std::weak_ptr<View> responder;
  bool shown = false;
  Rect frame;
  int handoffDepth = 0;
  bool hidePending = false;
  std::shared_ptr<Window> window;
  // The custom views the window shows now.
  std::weak_ptr<View> shownInputView;
  std::weak_ptr<View> shownAccessoryView;
};

namespace {

Expected<void> noFirstResponder() {
  return unexpected(3, "no first responder");
}

Json frameJson(const Rect& r) {
  return Json{{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

void post(const char* name, const Rect& endFrame) {
  Json info = Json::object();
  info[UIKeyboardFrameEndUserInfoKey] = frameJson(endFrame);
  info[UIKeyboardAnimationDurationUserInfoKey] = Keyboard::kAnimationDuration;
  NotificationCenter::defaultCenter().post(name, info);
}

bool isReturnKey(std::string_view key) {
  return key == "\n" || key == "\r" || key == "\r\n";
}

void pressKey(KeyInput& input, std::string_view key) {
  if (isReturnKey(key)) {
    const auto traits = input.textInputTraits();
    // An input that enables its return key automatically has it disabled while empty, so the press
    // does nothing.
    if (traits.enablesReturnKeyAutomatically && !input.hasText()) return;
    input.insertText("\n");
  } else if (key == "\b") {
    input.deleteBackward();
  } else {
    input.insertText(key);
  }
}

bool isRegistered(const std::shared_ptr<Window>& window) {
  for (const auto& w : Application::shared().windows()) {
    if (w == window) return true;
  }
  return false;
}

}  // namespace

Keyboard& Keyboard::shared() {
  // Never deleted, so it stays usable while other static objects are being destroyed.
  static Keyboard* keyboard = new Keyboard;
  return *keyboard;
}

Keyboard::State& Keyboard::state() const {
  // Looked up on each call, so the state belongs to the current application context and not to the
  // Keyboard object.
  return ApplicationContext::current().service<State>();
}

bool Keyboard::isVisible() const {
  const State& s = state();
  // A view destroyed without resigning leaves `shown` set, hence the check on the weak pointer.
  return s.shown && !s.responder.expired();
}

Rect Keyboard::frame() const {
  return isVisible() ? state().frame : Rect::zero();
}

std::shared_ptr<View> Keyboard::responder() const {
  return isVisible() ? state().responder.lock() : nullptr;
}

std::shared_ptr<Window> Keyboard::keyboardWindow() const {
  const State& s = state();
  return isVisible() && s.window && !s.window->isHidden() ? s.window : nullptr;
}

double Keyboard::systemKeyboardHeight(KeyboardType type, InterfaceOrientation orientation) {
  // Every keyboard of a phone (letters, number and phone pads) has the same
  // height in one orientation.
  (void)type;
  return isLandscape(orientation) ? 162 : 216;
}

KeyInput* Keyboard::currentInput() const {
  auto view = responder();
  return view ? dynamic_cast<KeyInput*>(view.get()) : nullptr;
}

// ---- Showing ----------------------------------------------------------------------

void Keyboard::inputDidBecomeFirstResponder(View& input) {
  PLATFORM_ASSERT_MAIN_THREAD();
  State& s = state();
  s.responder = input.weak_from_this();
  // A new responder inside a handoff cancels the hide that its predecessor asked for.
  s.hidePending = false;
  show(input);
}

void Keyboard::inputDidResignFirstResponder(View& input) {
  PLATFORM_ASSERT_MAIN_THREAD();
  State& s = state();
  const auto current = s.responder.lock();
  // If the new view reports first, the old one's resignation arrives late and must not clear the
  // new responder.
  if (current && current.get() != &input) return;
  s.responder.reset();
  if (s.handoffDepth > 0) {
    s.hidePending = true;
    return;
  }
  hide();
}

void Keyboard::reloadInputViews(View& input) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (state().responder.lock().get() == &input && state().shown) show(input);
}

void Keyboard::show(View& view) {
  auto* input = dynamic_cast<KeyInput*>(&view);
  if (!input) return;
  State& s = state();
  const Rect screen = Screen::main().bounds();
  auto inputView = input->inputView();
  auto accessory = input->inputAccessoryView();
  const double inputHeight = inputView ? inputView->frame().height()
                                       : systemKeyboardHeight(input->textInputTraits().keyboardType,
                                                              Screen::main().orientation());
  const double accessoryHeight = accessory ? accessory->frame().height() : 0;
  const double height = inputHeight + accessoryHeight;
  // The frame sits at the bottom of the screen: a 216-point keyboard with a 44-point accessory on
  // a 568-point screen is 260 high and starts at 308.
  const Rect frame{0, screen.height() - height, screen.width(), height};

  // The custom views live in the keyboard window; the system keyboard has none.
  const auto oldInput = s.shownInputView.lock();
  const auto oldAccessory = s.shownAccessoryView.lock();
  // An old view is removed only while it is still in this window; one that has since moved
  // elsewhere is left alone.
  if (oldInput && oldInput != inputView && s.window && oldInput->superview() == s.window.get())
    oldInput->removeFromSuperview();
  if (oldAccessory && oldAccessory != accessory && s.window &&
      oldAccessory->superview() == s.window.get())
    oldAccessory->removeFromSuperview();
  s.shownInputView = inputView;
  s.shownAccessoryView = accessory;
  if (inputView || accessory) {
    if (!s.window || !isRegistered(s.window)) {
      s.window = std::make_shared<Window>(frame);
      s.window->setDebugName("keyboard window");
      s.window->setWindowLevel(kKeyboardWindowLevel);
      s.window->setBackgroundColor(Color::clear());
      s.window->setOpaque(false);
    }
    s.window->setFrame(frame);
    if (accessory) {
      accessory->setFrame({0, 0, frame.width(), accessoryHeight});
      s.window->addSubview(accessory);
    }
    if (inputView) {
      inputView->setFrame({0, accessoryHeight, frame.width(), inputHeight});
      s.window->addSubview(inputView);
    }
    s.window->setHidden(false);
  } else if (s.window) {
    s.window->setHidden(true);
  }

  // The state is stored before posting, so an observer that asks the keyboard sees the new frame.
  s.shown = true;
  s.frame = frame;
  post(UIKeyboardWillShowNotification, frame);
}

void Keyboard::hide() {
  State& s = state();
  if (!s.shown) return;
  const Rect frame = s.frame;
  s.shown = false;
  s.frame = Rect::zero();
  if (s.window) {
    // Walks a copy, because removing a subview changes the window's own list.
    for (const auto& sub : std::vector<std::shared_ptr<View>>(s.window->subviews()))
      sub->removeFromSuperview();
    s.window->setHidden(true);
  }
  s.shownInputView.reset();
  s.shownAccessoryView.reset();
  // The end frame is the old one moved down by its height: y 308 and height 260 give 568, just
  // below the screen.
  post(UIKeyboardWillHideNotification, frame.offsetBy(0, frame.height()));
}

Keyboard::FocusHandoff::FocusHandoff() {
  ++Keyboard::shared().state().handoffDepth;
}

Keyboard::FocusHandoff::~FocusHandoff() {
  Keyboard::shared().endHandoff();
}

void Keyboard::endHandoff() {
  State& s = state();
  // Handoffs nest, so only the end of the outermost may hide, and only if a resignation was held
  // back. A view that took the focus meanwhile has cleared hidePending.
  if (--s.handoffDepth > 0 || !s.hidePending) return;
  s.hidePending = false;
  if (s.responder.expired()) hide();
}

// ---- Typing ---------------------------------------------------------------------

Expected<void> Keyboard::typeText(std::string_view text) {
  auto view = responder();
  if (!view || !dynamic_cast<KeyInput*>(view.get())) return noFirstResponder();
  return typeText(*view, text);
}

Expected<void> Keyboard::typeText(View& input, std::string_view text) {
  PLATFORM_ASSERT_MAIN_THREAD();
  Keyboard& keyboard = shared();
  // Keeps the view alive while it handles its keys. It is null for a view not owned by a
  // shared_ptr, and then `input` itself is used.
  std::shared_ptr<View> target = input.weak_from_this().lock();
  // Keys follow the keyboard's focus once the input holds it.
  const bool followsFocus = keyboard.responder().get() == &input;
  const auto keys = splitComposedCharacters(text);
  for (size_t i = 0; i < keys.size(); ++i) {
    auto* keyInput =
        target ? dynamic_cast<KeyInput*>(target.get()) : dynamic_cast<KeyInput*>(&input);
    if (!keyInput)
      return unexpected(3, "no first responder: " + input.typeName() + " takes no text");
    pressKey(*keyInput, keys[i]);
    if (followsFocus) {
      // A key can move the focus: in "a\nb", if the return moves it to the next field, "b" goes
      // there. Losing the focus is an error only when keys remain, so "a\n" may dismiss the
      // keyboard and still succeed.
      target = keyboard.responder();
      if (!target && i + 1 < keys.size()) return noFirstResponder();
    }
  }
  return {};
}

Expected<void> Keyboard::insertText(std::string_view text) {
  auto* input = currentInput();
  if (!input) return noFirstResponder();
  // Passes the text on whole, without pressKey's handling of return and backspace.
  input->insertText(text);
  return {};
}

Expected<void> Keyboard::setMarkedText(std::string_view text, TextRange selectedRange) {
  auto* input = currentInput();
  // Composition needs a focused text input; without one nothing changes and the caller gets the
  // error.
  if (!input) return noFirstResponder();
  input->setMarkedText(text, selectedRange);
  return {};
}

Expected<void> Keyboard::unmarkText() {
  auto* input = currentInput();
  if (!input) return noFirstResponder();
  input->unmarkText();
  return {};
}

}  // namespace platform
