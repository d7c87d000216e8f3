#include "gamesdk/core/CoreProcessExit.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/foundation/ContextSlot.h"
#include "platform/foundation/Files.h"
#include "platform/log/Log.h"

namespace gamesdk {
namespace {

struct ReplacementTag;
using Replacement = platform::ContextSlot<std::function<void(int)>, ReplacementTag>;

}  // namespace

void exitProcessNow(int status) {
  // The real ending skips the context's end, where the defaults, the
  // keychain and every other file written behind write what is still
  // behind: a value stored just before must not be lost.
  platform::flushAllWritesBehind();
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
