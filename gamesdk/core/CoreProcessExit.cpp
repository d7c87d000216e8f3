#include "gamesdk/core/CoreProcessExit.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "platform/log/Log.h"

namespace gamesdk {
namespace {

std::mutex& exitMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<void(int)>& replacementSlot() {
  static std::function<void(int)> replacement;
  return replacement;
}

}  // namespace

void exitProcessNow(int status) {
  std::function<void(int)> replacement;
  {
    std::lock_guard lock(exitMutex());
    replacement = replacementSlot();
  }
  if (replacement) {
    replacement(status);
    return;
  }
  platform::log::info("ending the process with status {}", status);
  std::fflush(nullptr);
  std::_Exit(status);
}

void setProcessExitForTesting(std::function<void(int status)> replacement) {
  std::lock_guard lock(exitMutex());
  replacementSlot() = std::move(replacement);
}

}  // namespace gamesdk
