#ifndef PLATFORM_UI_VISIBLEVIEWS_H_
#define PLATFORM_UI_VISIBLEVIEWS_H_
// The views a list view (TableView, CollectionView) shows, by place: a cell
// by index path, a supplementary view by kind and index path. Each layout
// pass keeps the places still on screen and hands back the others to be
// recycled.
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

template <class Key, class V>
class VisibleViews {
 public:
  using Entry = std::pair<Key, std::shared_ptr<V>>;

  std::shared_ptr<V> find(const Key& key) const {
    auto found = views_.find(key);
    return found == views_.end() ? nullptr : found->second;
  }
  void set(const Key& key, std::shared_ptr<V> view) { views_[key] = std::move(view); }
  // The view shown at `key`, no longer shown there (nullptr when none was).
  std::shared_ptr<V> take(const Key& key) {
    auto found = views_.find(key);
    if (found == views_.end()) return nullptr;
    auto view = std::move(found->second);
    views_.erase(found);
    return view;
  }
  // A view handed out again leaves the place it had.
  void forget(const std::shared_ptr<V>& view) {
    for (auto it = views_.begin(); it != views_.end(); ++it) {
      if (it->second == view) {
        views_.erase(it);
        return;
      }
    }
  }
  std::optional<Key> keyOf(const V& view) const {
    for (const auto& [key, shown] : views_) {
      if (shown.get() == &view) return key;
    }
    return std::nullopt;
  }

  // Every view whose place `keep` rejects, taken out (gathered first, so
  // that recycling them may change the list).
  template <class Keep>
  std::vector<Entry> takeUnless(Keep keep) {
    std::vector<Entry> leaving;
    for (auto it = views_.begin(); it != views_.end();) {
      if (keep(it->first)) {
        ++it;
        continue;
      }
      leaving.emplace_back(it->first, std::move(it->second));
      it = views_.erase(it);
    }
    return leaving;
  }
  std::vector<Entry> takeAll() {
    auto all = std::exchange(views_, {});
    return {std::make_move_iterator(all.begin()), std::make_move_iterator(all.end())};
  }

  std::vector<std::shared_ptr<V>> views() const {
    std::vector<std::shared_ptr<V>> out;
    for (const auto& [key, view] : views_) out.push_back(view);
    return out;
  }
  std::vector<Key> keys() const {
    std::vector<Key> out;
    for (const auto& [key, view] : views_) out.push_back(key);
    return out;
  }
  const std::map<Key, std::shared_ptr<V>>& byKey() const { return views_; }

 private:
  std::map<Key, std::shared_ptr<V>> views_;
};

}  // namespace platform

#endif  // PLATFORM_UI_VISIBLEVIEWS_H_
