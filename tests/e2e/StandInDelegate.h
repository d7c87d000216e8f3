#ifndef TESTS_E2E_STANDINDELEGATE_H_
#define TESTS_E2E_STANDINDELEGATE_H_
// A small delegate for the shell's own tests: a key window whose root controller shows the game
// page (Settings' GamePageURL, else a page of its own) in a web view that posts to "eventComplete",
// with a native button above it. Its messages are answered by calling the page's own receiver, so a
// scripted run can see the round trip.
#include "platform/ui/ApplicationDelegate.h"

#include <memory>

namespace shell {

class StandInDelegate : public platform::ApplicationDelegate {
 public:
  StandInDelegate();
  ~StandInDelegate() override;
  bool didFinishLaunching(platform::Application& app,
                          const platform::LaunchOptions& options) override;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace shell

#endif  // TESTS_E2E_STANDINDELEGATE_H_
