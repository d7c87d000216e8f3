#ifndef PLATFORM_UI_REUSEPOOL_H_
#define PLATFORM_UI_REUSEPOOL_H_
// Cells (or supplementary views) that left the screen and wait to be handed
// out again under their reuse identifier. A list asking for a cell for a
// place prefers the one last shown there, so a row that comes back after a
// reload gets its own cell object again, as the platform's lists do.
#include "platform/ui/IndexPath.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

template <class T>
class ReusePool {
 public:
  void enqueue(const std::string& identifier, std::shared_ptr<T> view,
               std::optional<IndexPath> lastPlace) {
    waiting_[identifier].push_back({std::move(view), lastPlace});
  }

  // The view last shown at `place` when one waits under `identifier`, else
  // the one enqueued last; nullptr when none waits.
  std::shared_ptr<T> dequeue(const std::string& identifier, std::optional<IndexPath> place) {
    auto found = waiting_.find(identifier);
    if (found == waiting_.end() || found->second.empty()) return nullptr;
    auto& list = found->second;
    auto pick = list.end() - 1;
    if (place) {
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->lastPlace == place) {
          pick = it;
          break;
        }
      }
    }
    auto view = std::move(pick->view);
    list.erase(pick);
    return view;
  }

  size_t count(const std::string& identifier) const {
    auto found = waiting_.find(identifier);
    return found == waiting_.end() ? 0 : found->second.size();
  }

  void clear() { waiting_.clear(); }

 private:
  struct Entry {
    std::shared_ptr<T> view;
    std::optional<IndexPath> lastPlace;
  };
  std::map<std::string, std::vector<Entry>> waiting_;
};

}  // namespace platform

#endif  // PLATFORM_UI_REUSEPOOL_H_
