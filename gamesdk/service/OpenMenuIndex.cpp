/*
 * Indexes menu ids by first appearance and counts how often each is listed.
 */
#include "gamesdk/service/OpenMenuIndex.h"

#include <utility>

namespace gamesdk {

OpenMenuIndex::OpenMenuIndex(std::vector<std::string> menuIds) : ids_(std::move(menuIds)) {
  menus_.reserve(ids_.size());
  for (const auto& id : ids_) {
    // An id already present keeps its first position: "5", "7", "5" gives positions 0 and 1, with
    // two listings for "5".
    const auto entry = menus_.try_emplace(id, Menu{menus_.size(), 0}).first;
    ++entry->second.listings;
  }
}

const OpenMenuIndex::Menu* OpenMenuIndex::find(std::string_view id) const {
  const auto found = menus_.find(id);
  return found == menus_.end() ? nullptr : &found->second;
}

}  // namespace gamesdk
