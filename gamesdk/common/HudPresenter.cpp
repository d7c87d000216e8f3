#include "gamesdk/common/HudPresenter.h"

#include <mutex>

#include "gamesdk/common/RecordingHudPresenter.h"

namespace gamesdk {
namespace {

std::mutex& presenterMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<HudPresenter>& installedPresenter() {
  static std::shared_ptr<HudPresenter> presenter = std::make_shared<RecordingHudPresenter>();
  return presenter;
}

}  // namespace

std::shared_ptr<HudPresenter> hudPresenter() {
  std::lock_guard lock(presenterMutex());
  return installedPresenter();
}

void setHudPresenter(std::shared_ptr<HudPresenter> presenter) {
  if (!presenter) presenter = std::make_shared<RecordingHudPresenter>();
  std::lock_guard lock(presenterMutex());
  installedPresenter() = std::move(presenter);
}

}  // namespace gamesdk
