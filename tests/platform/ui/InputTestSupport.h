/*
 * Lets a test drive text input and read back what happened as plain lists. The fixture puts fields
 * on screen and moves the clock and the main queue. KeyboardRecorder subscribes on construction,
 * so it must exist before the focus change it is meant to see. ScriptedFieldDelegate logs each
 * callback before answering it, so refused requests show up in the log too.
 */
#ifndef TESTS_PLATFORM_UI_INPUTTESTSUPPORT_H_
#define TESTS_PLATFORM_UI_INPUTTESTSUPPORT_H_
// Shared pieces of the text-input, alert, HUD and toast tests: a UI world
// (whose fresh application context gives a fresh keyboard, HUD and toast),
// a recorder of the keyboard's
// notifications and a scriptable text-field delegate.
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/testing/UITest.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toast.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace platform::testsupport {

class InputUITest : public testing::UITest {
 protected:
  explicit InputUITest(const testing::ScreenSetup& screen = {}) : UITest(screen) {}
  // The explicit cast lets a test pass a fraction such as 0.25 where advance() takes a Duration.
  void advanceSeconds(double s) {
    advance(std::chrono::duration_cast<Duration>(std::chrono::duration<double>(s)));
  }
  void runPending() { mainQueue()->runPending(); }

  // The field is shown but not focused; a test taps it or calls becomeFirstResponder itself.
  std::shared_ptr<TextField> addField(const Rect& frame) {
    auto field = std::make_shared<TextField>(frame);
    show(field);
    return field;
  }
};

// Every keyboard notification posted while it lives.
class KeyboardRecorder {
 public:
  struct Event {
    std::string name;
    Rect endFrame;
    double duration = 0;
  };

  KeyboardRecorder() {
    // The callback captures this, so the recorder must stay at its address while the registrations
    // live; a copied or moved one would still be filling the old object.
    auto record = [this](const Notification& n) {
      // The notification has to carry the end frame as an object with x, y, width and height, and
      // the duration as a number.
      const auto& frame = n.userInfo[UIKeyboardFrameEndUserInfoKey];
      events.push_back({n.name,
                        {frame["x"].get<double>(), frame["y"].get<double>(),
                         frame["width"].get<double>(), frame["height"].get<double>()},
                        n.userInfo[UIKeyboardAnimationDurationUserInfoKey].get<double>()});
    };
    show_ = NotificationCenter::defaultCenter().addObserverForName(UIKeyboardWillShowNotification,
                                                                   record);
    hide_ = NotificationCenter::defaultCenter().addObserverForName(UIKeyboardWillHideNotification,
                                                                   record);
  }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    // Anything but the will-show name reads as "hide", which holds because just these two names
    // are observed.
    for (const auto& e : events)
      out.push_back(e.name == UIKeyboardWillShowNotification ? "show" : "hide");
    return out;
  }

  std::vector<Event> events;

 private:
  // Declared after events, so both handles are destroyed before the list their callbacks write to.
  ObserverHandle show_;
  ObserverHandle hide_;
};

// A delegate whose answers a test sets, recording every call as a line.
class ScriptedFieldDelegate : public TextFieldDelegate {
 public:
  bool textFieldShouldBeginEditing(TextField&) override {
    calls.push_back("shouldBegin");
    return allowBegin;
  }
  void textFieldDidBeginEditing(TextField&) override { calls.push_back("didBegin"); }
  bool textFieldShouldEndEditing(TextField&) override {
    calls.push_back("shouldEnd");
    return allowEnd;
  }
  void textFieldDidEndEditing(TextField&) override { calls.push_back("didEnd"); }
  bool shouldChangeCharactersInRange(TextField& field, TextRange range,
                                     const std::string& replacement) override {
    // Inserting "a" at position 3 with nothing selected is logged as: change 3,0 "a".
    calls.push_back("change " + std::to_string(range.location) + "," +
                    std::to_string(range.length) + " \"" + replacement + "\"");
    // Without a rule every change is allowed.
    return !changeRule || changeRule(field, range, replacement);
  }
  void textFieldDidChange(TextField&) override { calls.push_back("didChange"); }
  bool textFieldShouldClear(TextField&) override {
    calls.push_back("shouldClear");
    return allowClear;
  }
  bool textFieldShouldReturn(TextField& field) override {
    calls.push_back("shouldReturn");
    // The hook runs after the call is logged, so anything it triggers on this delegate appears
    // later in the log.
    if (onReturn) onReturn(field);
    return true;
  }

  // The calls whose line starts with `prefix`.
  std::vector<std::string> callsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls) {
      // Searching backwards from position 0 can match only at the start, so "change" doesn't pick
      // up "didChange"; an empty prefix returns every call.
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    }
    return out;
  }

  bool allowBegin = true;
  bool allowEnd = true;
  bool allowClear = true;
  std::function<bool(TextField&, TextRange, const std::string&)> changeRule;
  std::function<void(TextField&)> onReturn;
  std::vector<std::string> calls;
};

}  // namespace platform::testsupport

#endif  // TESTS_PLATFORM_UI_INPUTTESTSUPPORT_H_
