/*
 * Turns container behaviour into something a test can compare: each overridden hook appends the
 * controller's name and the call to one vector, so calls on several controllers keep their order
 * relative to each other.
 */
#ifndef TESTS_PLATFORM_UI_CONTROLLERLOG_H_
#define TESTS_PLATFORM_UI_CONTROLLERLOG_H_
// A controller that writes its life-cycle calls to a shared log, for the
// container tests.
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::controllertest {

using Log = std::vector<std::string>;

class LoggingController : public ViewController {
 public:
  LoggingController(std::string name, Log& log) : name_(std::move(name)), log_(log) {
    setTitle(name_);
  }

  const std::string& name() const { return name_; }
  void viewDidLoad() override { log_.push_back(name_ + ".didLoad"); }
  void viewWillAppear(bool) override { log_.push_back(name_ + ".willAppear"); }
  void viewDidAppear(bool) override { log_.push_back(name_ + ".didAppear"); }
  void viewWillDisappear(bool) override { log_.push_back(name_ + ".willDisappear"); }
  void viewDidDisappear(bool) override { log_.push_back(name_ + ".didDisappear"); }
  // A null parent means the controller has left its container.
  void didMoveToParentViewController(ViewController* parent) override {
    log_.push_back(name_ + (parent ? ".didMoveIn" : ".didMoveOut"));
  }

 private:
  std::string name_;
  // Held by reference, so the log must outlive every controller that writes to it, including
  // during teardown.
  Log& log_;
};

inline std::shared_ptr<LoggingController> makeController(const std::string& name, Log& log) {
  return std::make_shared<LoggingController>(name, log);
}

}  // namespace platform::controllertest

#endif  // TESTS_PLATFORM_UI_CONTROLLERLOG_H_
