#ifndef PLATFORM_UI_INDEXPATH_H_
#define PLATFORM_UI_INDEXPATH_H_
// The address of a row (table views) or an item (collection views): a
// section and a position inside it. Ordered section first, then row.
#include <compare>
#include <cstddef>
#include <functional>

namespace platform {

struct IndexPath {
  long section = 0;
  long row = 0;

  constexpr IndexPath() = default;
  // The platform's indexPathForRow:inSection: order: row first.
  constexpr IndexPath(long row_, long section_) : section(section_), row(row_) {}
  static constexpr IndexPath forRow(long row, long section) { return {row, section}; }
  static constexpr IndexPath forItem(long item, long section) { return {item, section}; }

  // Collection views call the row an item.
  constexpr long item() const { return row; }

  friend constexpr bool operator==(const IndexPath&, const IndexPath&) = default;
  friend constexpr std::strong_ordering operator<=>(const IndexPath& l, const IndexPath& r) {
    if (auto c = l.section <=> r.section; c != 0) return c;
    return l.row <=> r.row;
  }
};

}  // namespace platform

template <>
struct std::hash<platform::IndexPath> {
  size_t operator()(const platform::IndexPath& p) const noexcept {
    return std::hash<long>()(p.section) * 1000003u ^ std::hash<long>()(p.row);
  }
};

#endif  // PLATFORM_UI_INDEXPATH_H_
