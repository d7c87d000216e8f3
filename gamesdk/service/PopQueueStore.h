#pragma once
// The pop-up queue as the defaults keep it: a list of texts under
// "kPopViewMenu" (menu ids, "21-" and a questionnaire theme, "212" for a
// booked game, "22" for a customer-service gift). The scheduler fills it,
// the queue's pop-ups and the windows they open take their entries out.
#include <functional>
#include <string>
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

}  // namespace gamesdk
