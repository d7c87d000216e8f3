#ifndef PLATFORM_UI_INTERNAL_LRUCACHE_H_
#define PLATFORM_UI_INTERNAL_LRUCACHE_H_
// Values kept under their keys up to a capacity; making room drops the
// entry used longest ago. The capacity counts entries, or whatever cost
// `put` is given per value (bytes, say). Keys are stored once: the index
// points into the entries, whose addresses stay put until they are dropped.
// A lookup may use a probe of another type (a key of references, so that a
// hit copies nothing) when Hash takes it and Equal compares it with a Key.
// Not thread-safe: one cache per thread, as the text layouts it keeps.
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace platform {

template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
class LruCache {
 public:
  explicit LruCache(std::size_t capacity) : capacity_(capacity) {}
  LruCache(const LruCache&) = delete;
  LruCache& operator=(const LruCache&) = delete;

  // The value kept under a key equal to `probe`, now the one used last;
  // null when none.
  template <class Probe>
  Value* find(const Probe& probe) {
    const auto found = index_.find(probe);
    if (found == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->value;
  }

  // Keeps `value` under `key` (in place of a value kept under an equal
  // key) as the one used last, then drops the entries used longest ago
  // while the kept cost exceeds the capacity, never the one just put.
  Value& put(Key key, Value value, std::size_t cost = 1) {
    if (const auto found = index_.find(key); found != index_.end()) drop(found->second);
    entries_.push_front(Entry{std::move(key), std::move(value), cost});
    index_.emplace(&entries_.front().key, entries_.begin());
    cost_ += cost;
    while (cost_ > capacity_ && entries_.size() > 1) drop(std::prev(entries_.end()));
    return entries_.front().value;
  }

  void clear() {
    index_.clear();
    entries_.clear();
    cost_ = 0;
  }

  std::size_t size() const { return entries_.size(); }
  std::size_t cost() const { return cost_; }
  std::size_t capacity() const { return capacity_; }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t cost = 0;
  };
  using Entries = std::list<Entry>;
  // The index holds the entries' keys by address and finds them by a key
  // or a probe.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(const Key* key) const { return Hash{}(*key); }
    template <class Probe>
    std::size_t operator()(const Probe& probe) const {
      return Hash{}(probe);
    }
  };
  struct KeyEqual {
    using is_transparent = void;
    bool operator()(const Key* a, const Key* b) const { return Equal{}(*a, *b); }
    template <class Probe>
    bool operator()(const Probe& probe, const Key* key) const {
      return Equal{}(*key, probe);
    }
    template <class Probe>
    bool operator()(const Key* key, const Probe& probe) const {
      return Equal{}(*key, probe);
    }
  };

  void drop(typename Entries::iterator entry) {
    cost_ -= entry->cost;
    index_.erase(static_cast<const Key*>(&entry->key));
    entries_.erase(entry);
  }

  std::size_t capacity_;
  std::size_t cost_ = 0;
  Entries entries_;  // the one used last first
  std::unordered_map<const Key*, typename Entries::iterator, KeyHash, KeyEqual> index_;
};

}  // namespace platform

#endif  // PLATFORM_UI_INTERNAL_LRUCACHE_H_
