#include "shell/lib/GLibMainQueue.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/View.h"

#include <glib-unix.h>
#include <glib.h>

#include <chrono>

namespace shell {
namespace {

guint gSource = 0;
int gHolds = 0;

gboolean runQueue(gint /*fd*/, GIOCondition /*condition*/, gpointer /*data*/) {
  platform::mainQueue()->runPending();
  return G_SOURCE_CONTINUE;
}

void addSource() {
  if (gSource == 0)
    gSource = g_unix_fd_add(platform::mainQueue()->wakeFd(), G_IO_IN, runQueue, nullptr);
}

void removeSource() {
  if (gSource != 0) {
    g_source_remove(gSource);
    gSource = 0;
  }
}

bool gAttached = false;

}  // namespace

void attachMainQueueToGLib() {
  platform::mainQueue()->bindToCurrentThread();
  gAttached = true;
  if (gHolds == 0) addSource();
  // Tasks queued before the loop ran would otherwise wait for the next wake.
  g_idle_add(
      [](gpointer) -> gboolean {
        if (gHolds == 0) platform::mainQueue()->runPending();
        return G_SOURCE_REMOVE;
      },
      nullptr);
}

void detachMainQueueFromGLib() {
  gAttached = false;
  removeSource();
}

MainQueueHold::MainQueueHold() {
  if (gHolds++ == 0) removeSource();
}

MainQueueHold::~MainQueueHold() {
  if (--gHolds == 0 && gAttached) {
    addSource();
    // What queued meanwhile left the descriptor readable: it runs soon.
  }
}

bool isMainQueueHeld() {
  return gHolds > 0;
}

bool runGLibUntil(const std::function<bool()>& done, double limitSeconds) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(limitSeconds));
  // Wakes the blocking iteration now and then so the deadline is seen.
  const guint tick = g_timeout_add(
      20, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  bool result = false;
  for (;;) {
    if (done()) {
      result = true;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    g_main_context_iteration(nullptr, TRUE);
  }
  g_source_remove(tick);
  return result;
}

}  // namespace shell
