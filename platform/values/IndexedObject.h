#ifndef PLATFORM_VALUES_INDEXEDOBJECT_H_
#define PLATFORM_VALUES_INDEXEDOBJECT_H_
// The object type of platform::Json: members in insertion order (as
// nlohmann::ordered_map keeps them) plus a hash index once an object grows
// past a few members, so building an object of n members costs O(n), not
// O(n^2). Small objects are searched linearly and carry no index.
//
// It is used only as basic_json's ObjectType; basic_json calls nothing but
// the members below (and the vector's read-only ones).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
struct IndexedObject : std::vector<std::pair<const Key, T>, Allocator> {
  using key_type = Key;
  using mapped_type = T;
  using Container = std::vector<std::pair<const Key, T>, Allocator>;
  using iterator = typename Container::iterator;
  using const_iterator = typename Container::const_iterator;
  using size_type = typename Container::size_type;
  using value_type = typename Container::value_type;
  using key_compare = std::equal_to<>;

  IndexedObject() noexcept(noexcept(Container())) : Container{} {}
  explicit IndexedObject(const Allocator& alloc) noexcept(noexcept(Container(alloc)))
      : Container{alloc} {}
  template <class It>
  IndexedObject(It first, It last, const Allocator& alloc = Allocator()) : Container{alloc} {
    for (; first != last; ++first) insert(*first);
  }
  IndexedObject(std::initializer_list<value_type> init, const Allocator& alloc = Allocator())
      : IndexedObject(init.begin(), init.end(), alloc) {}

  template <class K>
  std::pair<iterator, bool> emplace(K&& key, T&& value) {
    const std::size_t found = indexOf(key);
    if (found != kNone) return {this->begin() + static_cast<std::ptrdiff_t>(found), false};
    Container::emplace_back(std::forward<K>(key), std::move(value));
    noteAppended();
    return {std::prev(this->end()), true};
  }

  T& operator[](const Key& key) { return emplace(key, T{}).first->second; }
  T& operator[](Key&& key) { return emplace(std::move(key), T{}).first->second; }
  template <class K, std::enable_if_t<std::is_convertible_v<const K&, std::string_view>, int> = 0>
  T& operator[](K&& key) {
    return emplace(std::forward<K>(key), T{}).first->second;
  }
  const T& operator[](std::string_view key) const { return at(key); }

  T& at(std::string_view key) {
    const auto found = find(key);
    if (found == this->end()) throw std::out_of_range("key not found");
    return found->second;
  }
  const T& at(std::string_view key) const {
    const auto found = find(key);
    if (found == this->end()) throw std::out_of_range("key not found");
    return found->second;
  }

  iterator find(std::string_view key) {
    const std::size_t found = indexOf(key);
    return found == kNone ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(found);
  }
  const_iterator find(std::string_view key) const {
    const std::size_t found = indexOf(key);
    return found == kNone ? this->end() : this->begin() + static_cast<std::ptrdiff_t>(found);
  }
  size_type count(std::string_view key) const { return indexOf(key) == kNone ? 0 : 1; }

  size_type erase(std::string_view key) {
    const auto found = find(key);
    if (found == this->end()) return 0;
    erase(found);
    return 1;
  }
  iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
  iterator erase(iterator first, iterator last) {
    if (first == last) return first;
    const auto removed = std::distance(first, last);
    const auto offset = std::distance(this->begin(), first);
    // Keys are const, so the tail is moved down by destroying and rebuilding in place.
    for (auto it = first; std::next(it, removed) != this->end(); ++it) {
      it->~value_type();
      new (&*it) value_type{std::move(*std::next(it, removed))};
    }
    Container::resize(this->size() - static_cast<size_type>(removed));
    rebuildIndex();
    return this->begin() + offset;
  }

  void clear() noexcept {
    Container::clear();
    slots_.clear();
  }

  // Room for `count` members, and for an object that will need an index,
  // the index sized for them: filling it then never rehashes.
  void reserve(size_type count) {
    Container::reserve(count);
    if (count > kIndexFrom && slots_.size() < count * 2) rebuildIndex(count);
  }

  std::pair<iterator, bool> insert(value_type&& value) {
    return emplace(value.first, std::move(value.second));
  }
  std::pair<iterator, bool> insert(const value_type& value) {
    const std::size_t found = indexOf(value.first);
    if (found != kNone) return {this->begin() + static_cast<std::ptrdiff_t>(found), false};
    Container::push_back(value);
    noteAppended();
    return {std::prev(this->end()), true};
  }
  template <
      class It,
      std::enable_if_t<std::is_convertible_v<typename std::iterator_traits<It>::iterator_category,
                                             std::input_iterator_tag>,
                       int> = 0>
  void insert(It first, It last) {
    for (; first != last; ++first) insert(*first);
  }

 private:
  // Objects up to this size are searched linearly, without an index.
  static constexpr std::size_t kIndexFrom = 16;
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  static constexpr std::uint32_t kEmpty = 0;  // slots hold position + 1

  static std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }
  std::string_view keyAt(std::size_t position) const {
    return std::string_view(this->data()[position].first);
  }

  std::size_t indexOf(std::string_view key) const {
    if (slots_.empty()) {
      for (std::size_t i = 0; i < this->size(); ++i)
        if (keyAt(i) == key) return i;
      return kNone;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hashOf(key) & mask;; slot = (slot + 1) & mask) {
      const std::uint32_t held = slots_[slot];
      if (held == kEmpty) return kNone;
      if (keyAt(held - 1) == key) return held - 1;
    }
  }

  void place(std::size_t position) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hashOf(keyAt(position)) & mask;
    while (slots_[slot] != kEmpty) slot = (slot + 1) & mask;
    slots_[slot] = static_cast<std::uint32_t>(position + 1);
  }

  // Keeps the table at most half full, for `room` members at least. An
  // object holding no more than kIndexFrom members has none unless room for
  // more was reserved.
  void rebuildIndex(std::size_t room = 0) {
    slots_.clear();
    const std::size_t members = std::max<std::size_t>(this->size(), room);
    if (members <= kIndexFrom) return;
    std::size_t capacity = 64;
    while (capacity < members * 2) capacity *= 2;
    slots_.assign(capacity, kEmpty);
    for (std::size_t i = 0; i < this->size(); ++i) place(i);
  }

  void noteAppended() {
    if (slots_.empty() && this->size() <= kIndexFrom) return;
    if (slots_.size() < this->size() * 2) {
      rebuildIndex();
    } else {
      place(this->size() - 1);
    }
  }

  std::vector<std::uint32_t> slots_;
};

}  // namespace platform

#endif  // PLATFORM_VALUES_INDEXEDOBJECT_H_
