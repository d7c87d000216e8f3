#include "gamesdk/service/PopQueueStore.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/values/Json.h"

namespace gamesdk {
namespace {

// Hands the staged queue to the defaults' background writer once per
// main-queue turn, however many writes the turn made.
class PopQueueWriter : public std::enable_shared_from_this<PopQueueWriter> {
 public:
  static PopQueueWriter& current() {
    return platform::ApplicationContext::current().service<PopQueueWriter>();
  }

  void synchronizeLater() {
    if (pending_) return;
    pending_ = true;
    platform::postWeak(platform::mainQueue(), this, [](PopQueueWriter& self) {
      self.pending_ = false;
      platform::UserDefaults::standardUserDefaults().synchronizeInBackground();
    });
  }

 private:
  bool pending_ = false;
};

}  // namespace

std::vector<std::string> popQueue() {
  std::vector<std::string> queue;
  const auto stored = platform::UserDefaults::standardUserDefaults().arrayForKey(kPopViewMenuKey);
  if (!stored || !stored->is_array()) return queue;
  for (const auto& entry : *stored)
    if (entry.is_string()) queue.push_back(entry.get<std::string>());
  return queue;
}

void writePopQueue(const std::vector<std::string>& queue) {
  auto& defaults = platform::UserDefaults::standardUserDefaults();
  platform::Json array = platform::Json::array();
  for (const auto& entry : queue) array.push_back(entry);
  // Staged: a burst of writers in one turn costs one write, queued on the
  // next turn to the defaults' background writer (or made when the
  // defaults end first, at exit), so the disk never holds the main queue.
  defaults.stageObject(array, kPopViewMenuKey);
  if (defaults.hasUnsavedChanges()) PopQueueWriter::current().synchronizeLater();
}

PopQueueRoom::PopQueueRoom(const std::vector<std::string>& queue) {
  for (const auto& entry : queue) count(entry);
}

void PopQueueRoom::count(std::string_view entry) {
  ++copies_[std::string(entry)];
  ++size_;
}

bool PopQueueRoom::admit(const std::string& entry) {
  auto& copies = copies_[entry];
  const bool full = size_ >= kMaxPopQueueEntries;
  const bool admitted =
      copies == 0 ? !(full && entry.starts_with("21-")) : copies < kMaxPopEntryCopies && !full;
  if (!admitted) return false;
  ++copies;
  ++size_;
  return true;
}

bool appendPopEntry(std::vector<std::string>& queue, const std::string& entry) {
  if (!PopQueueRoom(queue).admit(entry)) return false;
  queue.push_back(entry);
  return true;
}

void updatePopQueue(const std::function<void(std::vector<std::string>& queue)>& change) {
  auto queue = popQueue();
  const auto before = queue;
  change(queue);
  if (queue != before) writePopQueue(queue);
}

}  // namespace gamesdk
