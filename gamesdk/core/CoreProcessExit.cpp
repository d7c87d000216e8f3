#include "gamesdk/core/CoreProcessExit.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/foundation/ContextSlot.h"
#include "platform/log/Log.h"

namespace gamesdk {
namespace {

struct ReplacementTag;
using Replacement = platform::ContextSlot<std::function<void(int)>, ReplacementTag>;

}  // namespace

void exitProcessNow(int status) {
  if (auto replacement = Replacement::get()) {
    replacement(status);
    return;
  }
  platform::log::info("ending the process with status {}", status);
  std::fflush(nullptr);
  std::_Exit(status);
}

void setProcessExitForTesting(std::function<void(int status)> replacement) {
  Replacement::set(std::move(replacement));
}

}  // namespace gamesdk
