#ifndef SHELL_LIB_SCRIPTRUNNER_H_
#define SHELL_LIB_SCRIPTRUNNER_H_
// gamehost --script: test-driver steps, one JSON object a line (blank lines
// and lines starting with '#' are skipped), run in order against the live
// app; each prints one transcript line. A failing step ends the run.
//
//   {"step": "wait",     "text": "登录", "timeout": 20}      a visible view
//   (id/text/textContains/class/image/debugName)
//   {"step": "wait",     "id": "hud", "gone": true}           ... or until none is visible
//   {"step": "tap",      "id": "login.button"}                waits for it, then taps through
//   hit-testing
//   {"step": "tapAt",    "x": 100, "y": 200}                  a tap at a screen point
//   {"step": "type",     "text": "abc\n"}                     into the first responder
//   {"step": "waitPage", "js": "document.readyState == 'complete'", "timeout": 20}
//   {"step": "eval",     "js": "document.title", "expect": "Game"}   "expect" optional
//   {"step": "assert",   "text": "支付成功"}                   a visible view now
//   {"step": "assert",   "js": "window.loggedIn === true"}    a page condition now
//   {"step": "snapshot", "file": "out/01-launch.png"}          window with the pages
//   {"step": "sleep",    "seconds": 1}
//   {"step": "dump"}                                           the view tree
//   {"step": "terminateWebProcess"}                            the page's process ends
//   {"step": "orient",   "to": "portrait"}                     the device turns
//   (landscape, portrait, landscapeLeft, landscapeRight, portraitUpsideDown)
//   {"step": "layoutCheck", "failing": true, "knownFaults": "faults.txt"}
// Every snapshot's screen goes through the layout check
// (SnapshotLayoutCheck.h) and its findings are printed in the transcript;
// they fail nothing unless the script asks: from a "layoutCheck" step on
// ("failing" true, its default) a finding fails its snapshot step, except
// those the list the step names (beside the script, optional) knows for
// that picture.
// Page steps run in the game page (the first web view shown, oldest window
// first) unless "webview" names a web view's accessibility id. "timeout" is
// in seconds (default 15).
#include "platform/values/Expected.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace shell {

class DesktopSession;

class ScriptRunner {
 public:
  // Reads and checks every step first; a bad line fails with its number.
  static platform::Expected<std::unique_ptr<ScriptRunner>> fromFile(
      const std::filesystem::path& file, DesktopSession& session, std::ostream& transcript);
  // Files a step names (a layout check's known faults) are read relative to
  // `folder`, the script file's own folder.
  static platform::Expected<std::unique_ptr<ScriptRunner>> fromText(
      const std::string& text, DesktopSession& session, std::ostream& transcript,
      const std::filesystem::path& folder = {});
  // Checks a script without running it: the number of steps, or the first
  // bad line.
  static platform::Expected<size_t> check(const std::string& text);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs the steps on the main thread from now on; `finished` gets 0 when
  // every step passed, 1 when one failed.
  void start(std::function<void(int exitCode)> finished);
  // Ends a run still going as failed ("--exit-after" came first).
  void abort(const std::string& reason);
  bool isFinished() const;
  size_t stepCount() const;

  struct Impl;

 private:
  ScriptRunner();
  std::unique_ptr<Impl> impl_;
};

}  // namespace shell

#endif  // SHELL_LIB_SCRIPTRUNNER_H_
