#ifndef GAMESDK_SERVICE_OPENMENUINDEX_H_
#define GAMESDK_SERVICE_OPENMENUINDEX_H_
// The open menus of a boot index (its menu ids in order, repeats kept),
// indexed for the online report: each id's slot and how often it is listed.
// Built once per boot index, off the main queue; read anywhere, never
// changed once built.
//
//   const OpenMenuIndex index(bootMenuIds);
//   if (const auto* menu = index.find("21")) ... menu->slot, menu->listings ...
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gamesdk {

class OpenMenuIndex {
 public:
  struct Menu {
    std::size_t slot = 0;  // 0 .. size() - 1, one per distinct id
    std::size_t listings = 0;
  };

  explicit OpenMenuIndex(std::vector<std::string> menuIds);
  // The keys point into ids_: neither copied nor moved.
  OpenMenuIndex(const OpenMenuIndex&) = delete;
  OpenMenuIndex& operator=(const OpenMenuIndex&) = delete;

  const Menu* find(std::string_view id) const;
  // Distinct ids.
  std::size_t size() const { return menus_.size(); }
  bool empty() const { return ids_.empty(); }

 private:
  const std::vector<std::string> ids_;
  std::unordered_map<std::string_view, Menu> menus_;
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_OPENMENUINDEX_H_
