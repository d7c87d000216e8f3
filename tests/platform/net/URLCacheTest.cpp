// The shared URL cache: capacities, its folder in the data folder, what
// each part keeps, and what a later launch finds on disk.
#include "platform/net/URLCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DataFolder.h"

namespace {

namespace fs = std::filesystem;
using platform::CachedURLResponse;
using platform::URLCache;

class URLCacheTest : public ::testing::Test {
 protected:
  // Gives each test a folder named after the run's seed and the test itself, then makes it the
  // data folder that relative cache folders resolve against.
  URLCacheTest() {
    folder_ = fs::temp_directory_path() /
              ("urlcache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left, since a cache picks up files it finds
    // on disk.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    platform::setDataDirectory(folder_);
  }
  ~URLCacheTest() override { fs::remove_all(folder_); }

  // The data folder is set in it (the constructor's body runs inside it).
  platform::ScopedApplicationContext context_;
  fs::path folder_;
};

// The null check has to come before the install. The cache is given a bare folder name, and the
// last two checks show it resolved under the data folder and created there.
TEST_F(URLCacheTest, NoneIsSharedUntilOneIsInstalled) {
  EXPECT_EQ(URLCache::sharedURLCache(), nullptr);
  auto cache = std::make_shared<URLCache>(4194304, 33554432, "nsurlcache");
  URLCache::setSharedURLCache(cache);
  EXPECT_EQ(URLCache::sharedURLCache(), cache);
  EXPECT_EQ(cache->memoryCapacity(), 4194304u);
  EXPECT_EQ(cache->diskCapacity(), 33554432u);
  EXPECT_EQ(cache->diskFolder(), folder_ / "nsurlcache");
  EXPECT_TRUE(fs::is_directory(folder_ / "nsurlcache"));
}

TEST_F(URLCacheTest, AStoredReplyIsFoundAgainAndReplaced) {
  URLCache cache(1000, 1000, "nsurlcache");
  cache.storeCachedResponse("http://a/1", {200, "one"});
  cache.storeCachedResponse("http://a/1", {404, "two"});
  auto found = cache.cachedResponseForURL("http://a/1");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->status, 404);
  EXPECT_EQ(found->body, "two");
  // The address has 10 characters and "two" has 3, so usage is 13. Had the first reply still been
  // counted, it would be 26.
  EXPECT_EQ(cache.currentMemoryUsage(), std::string("http://a/1two").size());
  EXPECT_FALSE(cache.cachedResponseForURL("http://a/2").has_value());
  cache.removeCachedResponseForURL("http://a/1");
  EXPECT_FALSE(cache.cachedResponseForURL("http://a/1").has_value());
  // Removal has to clear the disk part as well, or the entry would return at a later launch.
  EXPECT_EQ(cache.currentDiskUsage(), 0u);
}

// Each entry counts its address and body: "http://x/N" (10) + 10 bytes.
TEST_F(URLCacheTest, EachPartStaysWithinItsCapacity) {
  struct Row {
    std::uint64_t memory;
    std::uint64_t disk;
    bool firstInMemory;
    bool firstFound;
  };
  const Row rows[] = {
      {40, 40, true, true},    // both fit two entries
      {20, 40, false, true},   // memory keeps the newest only; disk still has the first
      {20, 20, false, false},  // both keep only the newest
      {10, 10, false, false},  // nothing fits anywhere
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.memory << "/" << row.disk);
    // Without this the files of the previous row would be found again and counted against this
    // row's disk capacity.
    fs::remove_all(folder_ / "c");
    URLCache cache(row.memory, row.disk, "c");
    cache.storeCachedResponse("http://x/1", {200, "0123456789"});
    cache.storeCachedResponse("http://x/2", {200, "abcdefghij"});
    EXPECT_LE(cache.currentMemoryUsage(), row.memory);
    EXPECT_LE(cache.currentDiskUsage(), row.disk);
    // Two entries of 20 bytes make 40, so usage reaches 40 just when the first is still in memory
    // beside the second.
    EXPECT_EQ(cache.currentMemoryUsage() >= 40, row.firstInMemory);
    // In the 20/40 row memory has room for one entry, so finding the first shows that it came from
    // disk.
    EXPECT_EQ(cache.cachedResponseForURL("http://x/1").has_value(), row.firstFound);
  }
}

TEST_F(URLCacheTest, ALaterLaunchFindsTheDiskPartAndDropsDamagedFiles) {
  {
    // The inner scope destroys the first cache before the second is made, as the end of a launch
    // would.
    URLCache first(1000, 1000, "nsurlcache");
    // The line break in the body checks that reading the file back does not stop at the first line
    // of the body.
    first.storeCachedResponse("http://a/kept", {200, "body\nwith lines"});
  }
  std::ofstream(folder_ / "nsurlcache" / "junk.cache") << "no status line";
  URLCache second(1000, 1000, "nsurlcache");
  // Opening an existing folder brings nothing into memory; the reply below has to come from its
  // file.
  EXPECT_EQ(second.currentMemoryUsage(), 0u);
  auto found = second.cachedResponseForURL("http://a/kept");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->body, "body\nwith lines");
  EXPECT_FALSE(fs::exists(folder_ / "nsurlcache" / "junk.cache"));
  second.removeAllCachedResponses();
  // The files go but the folder stays: is_empty would throw if the folder were missing.
  EXPECT_TRUE(fs::is_empty(folder_ / "nsurlcache"));
}

}  // namespace
