#include "shell/lib/GLibMainQueue.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/View.h"

#include <glib-unix.h>
#include <glib.h>

#include <chrono>

namespace shell {
namespace {

GSource* gSource = nullptr;
int gHolds = 0;

// One dispatch runs the queue for at most half a frame: a burst of server
// replies or push frames is cut into slices, and the GDK events (same
// priority) are handled between them.
constexpr auto kSlice = std::chrono::milliseconds(8);
// After a slice that left tasks queued, the source sits out one iteration
// of the loop, so sources of lower priority (GTK's drawing) run too.
bool gSitOut = false;
bool gSittingOut = false;

// The queue as a GLib source: ready when tasks are queued. Asking the queue
// before each sleep covers the tasks the main thread queues (they write
// nothing to the wake descriptor); the descriptor wakes the poll when
// another thread queues one.
gboolean prepareQueue(GSource* /*source*/, gint* timeout) {
  gSittingOut = gSitOut;
  gSitOut = false;
  *timeout = gSittingOut ? 0 : -1;
  return !gSittingOut && platform::mainQueue()->hasPending();
}

gboolean checkQueue(GSource* /*source*/) {
  return !gSittingOut && platform::mainQueue()->hasPending();
}

gboolean runQueue(GSource* /*source*/, GSourceFunc /*callback*/, gpointer /*data*/) {
  platform::mainQueue()->runPendingFor(kSlice);
  gSitOut = platform::mainQueue()->hasPending();
  return G_SOURCE_CONTINUE;
}

GSourceFuncs gQueueFuncs = {prepareQueue, checkQueue, runQueue, nullptr, nullptr, nullptr};

void addSource() {
  if (gSource != nullptr) return;
  gSource = g_source_new(&gQueueFuncs, sizeof(GSource));
  g_source_set_name(gSource, "main queue");
  g_source_add_unix_fd(gSource, platform::mainQueue()->wakeFd(), G_IO_IN);
  g_source_attach(gSource, nullptr);
}

void removeSource() {
  if (gSource != nullptr) {
    g_source_destroy(gSource);
    g_source_unref(gSource);
    gSource = nullptr;
  }
}

bool gAttached = false;

}  // namespace

void attachMainQueueToGLib() {
  platform::mainQueue()->bindToCurrentThread();
  gAttached = true;
  // Tasks queued before the loop ran are seen by the source's first prepare.
  if (gHolds == 0) addSource();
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
    // What queued meanwhile is seen by the source's next prepare: it runs soon.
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
