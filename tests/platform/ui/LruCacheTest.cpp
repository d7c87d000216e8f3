#include "platform/ui/internal/LruCache.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::LruCache;

// The keys still kept, asked in `keys`' order (each ask refreshes the key).
std::vector<std::string> keptOf(LruCache<std::string, int>& cache,
                                const std::vector<std::string>& keys) {
  std::vector<std::string> kept;
  for (const auto& key : keys) {
    if (cache.find(key)) kept.push_back(key);
  }
  return kept;
}

TEST(LruCacheTest, DropsTheEntryUsedLongestAgoOnceFull) {
  struct Case {
    const char* name;
    std::vector<std::string> puts;
    std::vector<std::string> finds;  // between the puts of the first three and the rest
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"in order of putting", {"a", "b", "c", "d"}, {}, {"b", "c", "d"}},
      {"a find refreshes", {"a", "b", "c", "d"}, {"a"}, {"a", "c", "d"}},
      {"the last find counts", {"a", "b", "c", "d", "e"}, {"b", "a"}, {"a", "d", "e"}},
      {"a miss refreshes nothing", {"a", "b", "c", "d"}, {"x"}, {"b", "c", "d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LruCache<std::string, int> cache(3);
    for (size_t i = 0; i < c.puts.size(); ++i) {
      if (i == 3) {
        for (const auto& key : c.finds) cache.find(key);
      }
      cache.put(c.puts[i], static_cast<int>(i));
    }
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(keptOf(cache, {"a", "b", "c", "d", "e"}), c.kept);
  }
}

TEST(LruCacheTest, FindsTheValuePutAndReplacesItUnderAnEqualKey) {
  LruCache<std::string, int> cache(2);
  EXPECT_EQ(cache.find(std::string("a")), nullptr);
  cache.put("a", 1);
  ASSERT_NE(cache.find(std::string("a")), nullptr);
  EXPECT_EQ(*cache.find(std::string("a")), 1);

  cache.put("b", 2);
  cache.put("a", 3);  // replaces, and is now the one used last
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(*cache.find(std::string("a")), 3);
  cache.put("c", 4);
  EXPECT_EQ(cache.find(std::string("b")), nullptr);
  EXPECT_EQ(*cache.find(std::string("a")), 3);
}

TEST(LruCacheTest, CountsCostAgainstTheCapacityAndKeepsTheNewestEvenOver) {
  LruCache<std::string, int> cache(10);
  cache.put("a", 0, 4);
  cache.put("b", 0, 4);
  EXPECT_EQ(cache.cost(), 8u);
  cache.put("c", 0, 4);  // 12: "a" goes
  EXPECT_EQ(cache.cost(), 8u);
  EXPECT_EQ(keptOf(cache, {"a", "b", "c"}), (std::vector<std::string>{"b", "c"}));

  cache.put("big", 0, 25);  // over the capacity alone: kept, all else goes
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.cost(), 25u);
  EXPECT_NE(cache.find(std::string("big")), nullptr);

  cache.put("d", 0, 1);  // the big one goes first
  EXPECT_EQ(cache.cost(), 1u);
  cache.put("d", 0, 3);  // a replaced value's cost is given back
  EXPECT_EQ(cache.cost(), 3u);
}

// A probe finds a key without being one.
struct ViewHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};
struct ViewEqual {
  bool operator()(const std::string& kept, std::string_view probe) const { return kept == probe; }
};

TEST(LruCacheTest, FindsByAProbeOfAnotherType) {
  LruCache<std::string, int, ViewHash, ViewEqual> cache(2);
  cache.put("long text", 7);
  const int* found = cache.find(std::string_view("long text"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, 7);
  EXPECT_EQ(cache.find(std::string_view("other")), nullptr);
}

}  // namespace
