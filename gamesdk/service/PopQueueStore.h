#ifndef GAMESDK_SERVICE_POPQUEUESTORE_H_
#define GAMESDK_SERVICE_POPQUEUESTORE_H_
// The pop-up queue as the defaults keep it: a list of texts under
// "kPopViewMenu" (menu ids, "21-" and a questionnaire theme, "212" for a
// booked game, "22" for a customer-service gift). The scheduler fills it,
// the queue's pop-ups and the windows they open take their entries out.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gamesdk {

inline constexpr const char* kPopViewMenuKey = "kPopViewMenu";

// The stored texts (non-text entries are skipped). Writes of one main-queue
// turn reach the file together, on the next turn (or when the defaults end,
// at exit); readers see each at once.
std::vector<std::string> popQueue();
void writePopQueue(const std::vector<std::string>& queue);
// One read-modify-write step of the queue; a step that changes nothing
// writes nothing.
void updatePopQueue(const std::function<void(std::vector<std::string>& queue)>& change);

// What may join the queue. A text not yet queued always joins, except a
// questionnaire entry ("21-" and a theme) while the queue holds
// kMaxPopQueueEntries entries: menus come from the open menus, so they are
// few, while themes are the server's to choose. A text already queued (a
// questionnaire instruction that every online report repeats while a window
// stays open, "7" at every role report in the level range) joins again only
// while it stands fewer than kMaxPopEntryCopies times and the queue holds
// fewer than kMaxPopQueueEntries entries. Every pop-up takes all copies of
// its entry at once, so a copy past the first changes nothing it shows.
inline constexpr std::size_t kMaxPopQueueEntries = 256;
inline constexpr std::size_t kMaxPopEntryCopies = 8;

class PopQueueRoom {
 public:
  PopQueueRoom() = default;
  explicit PopQueueRoom(const std::vector<std::string>& queue);

  // Counts one entry that stands in the queue.
  void count(std::string_view entry);
  // Whether one more `entry` may join; when it may, it counts as queued.
  bool admit(const std::string& entry);
  std::size_t size() const { return size_; }

 private:
  std::unordered_map<std::string, std::size_t> copies_;
  std::size_t size_ = 0;
};

// Appends `entry` when PopQueueRoom admits it; says whether it did.
bool appendPopEntry(std::vector<std::string>& queue, const std::string& entry);

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_POPQUEUESTORE_H_
