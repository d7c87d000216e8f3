#include "gamesdk/common/HudPresenter.h"

#include "gamesdk/common/UnfilledSeam.h"
#include "platform/foundation/ContextSlot.h"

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

struct InstalledPresenterTag;
using InstalledPresenter =
    platform::ContextSlot<std::shared_ptr<HudPresenter>, InstalledPresenterTag>;

}  // namespace

std::shared_ptr<HudPresenter> hudPresenter() {
  if (auto presenter = InstalledPresenter::get()) return presenter;
  return std::make_shared<UnfilledHudPresenter>();
}

void setHudPresenter(std::shared_ptr<HudPresenter> presenter) {
  InstalledPresenter::set(std::move(presenter));
}

}  // namespace gamesdk
