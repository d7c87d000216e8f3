#include "gamesdk/common/HudPresenter.h"

#include <mutex>

#include "gamesdk/common/UnfilledSeam.h"

namespace gamesdk {
namespace {

// What hudPresenter() answers while nothing is installed: every call is a
// loud fault (UnfilledSeam.h), never a quiet recording.
class UnfilledHudPresenter final : public HudPresenter {
 public:
  void showErrorWithStatus(const std::string& text) override {
    reportUnfilledSeam("HUD", "showErrorWithStatus(\"" + text + "\")");
  }
  void showWithStatus(const std::string& text) override {
    reportUnfilledSeam("HUD", "showWithStatus(\"" + text + "\")");
  }
  void dismiss() override { reportUnfilledSeam("HUD", "dismiss()"); }
};

std::mutex& presenterMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<HudPresenter>& installedPresenter() {
  static std::shared_ptr<HudPresenter> presenter;
  return presenter;
}

}  // namespace

std::shared_ptr<HudPresenter> hudPresenter() {
  {
    std::lock_guard lock(presenterMutex());
    if (installedPresenter()) return installedPresenter();
  }
  return std::make_shared<UnfilledHudPresenter>();
}

void setHudPresenter(std::shared_ptr<HudPresenter> presenter) {
  std::lock_guard lock(presenterMutex());
  installedPresenter() = std::move(presenter);
}

}  // namespace gamesdk
