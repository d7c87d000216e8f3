/*
 * Keeps HTTP replies in two newest-first lists: whole entries in memory, and just the address and
 * size of each file on disk. A store replaces the address in both; a lookup tries memory, then the
 * disk list, and hands a disk hit back to memory. The constructor rebuilds the disk list from the
 * files it finds, so replies can outlast the process. Lists and byte totals live in State behind
 * one mutex, which the public methods take before they call State's helpers.
 */
#include "platform/net/URLCache.h"

#include <algorithm>
#include <fstream>
#include <list>
#include <mutex>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/crypto/Md5.h"
#include "platform/foundation/ContextSlot.h"
#include "platform/foundation/DataFolder.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

struct SharedURLCacheTag;
using SharedURLCache = ContextSlot<std::shared_ptr<URLCache>, SharedURLCacheTag>;

struct URLCacheEntry {
  std::string url;
  CachedURLResponse response;
  std::uint64_t size = 0;
};

// Counts the bytes of address and body only, so a 20-byte address with a 100-byte body weighs 120.
// Stored and reloaded entries are measured alike, which keeps the totals comparable between
// launches.
std::uint64_t urlCacheEntrySize(const std::string& url, const CachedURLResponse& response) {
  return url.size() + response.body.size();
}

// A file name for the address: its MD5, the same in every build, with the
// address stored inside so that two addresses with one name never answer for
// each other.
std::string urlCacheFileName(const std::string& url) {
  return md5Hex(url) + ".cache";
}

// File layout: the address, a line feed, the status, a line feed, the body.
std::optional<URLCacheEntry> readURLCacheFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  URLCacheEntry entry;
  std::string status;
  if (!std::getline(in, entry.url) || !std::getline(in, status)) return std::nullopt;
  // stoi throws on text that is no number or does not fit an int; either way the file counts as
  // unreadable.
  try {
    entry.response.status = std::stoi(status);
  } catch (...) {
    return std::nullopt;
  }
  std::ostringstream body;
  body << in.rdbuf();
  entry.response.body = body.str();
  entry.size = urlCacheEntrySize(entry.url, entry.response);
  return entry;
}

}  // namespace

// The helpers do not lock: the caller holds `mutex`, which is not recursive. Each total must equal
// the sum of the sizes in its list, so both change together.
struct URLCache::State {
  mutable std::mutex mutex;
  // Newest first.
  std::list<URLCacheEntry> memory;
  std::uint64_t memoryUsage = 0;
  // Address and size of each file on disk, newest first.
  std::list<std::pair<std::string, std::uint64_t>> disk;
  std::uint64_t diskUsage = 0;

  void dropMemory(const std::string& url) {
    for (auto it = memory.begin(); it != memory.end(); ++it) {
      if (it->url == url) {
        memoryUsage -= it->size;
        memory.erase(it);
        return;
      }
    }
  }
  // `url` is a copy: the caller may name it by the very entry this erases.
  void dropDisk(const std::filesystem::path& folder, std::string url) {
    for (auto it = disk.begin(); it != disk.end(); ++it) {
      if (it->first == url) {
        diskUsage -= it->second;
        disk.erase(it);
        // A failed removal is ignored; the entry has already left the list and the total.
        std::error_code ignored;
        std::filesystem::remove(folder / urlCacheFileName(url), ignored);
        return;
      }
    }
  }
  void putMemory(URLCacheEntry entry, std::uint64_t capacity) {
    // The old reply goes first, even if the new one proves too large, so memory cannot answer with
    // an outdated one.
    dropMemory(entry.url);
    if (entry.size > capacity) return;
    // With capacity 100, entries of 50 and 40 and a new one of 30, the 40 at the back goes and
    // usage ends at 80.
    while (!memory.empty() && memoryUsage + entry.size > capacity) {
      memoryUsage -= memory.back().size;
      memory.pop_back();
    }
    memoryUsage += entry.size;
    memory.push_front(std::move(entry));
  }
};

URLCache::URLCache(std::uint64_t memoryCapacity, std::uint64_t diskCapacity, std::string diskPath)
    : memoryCapacity_(memoryCapacity),
      diskCapacity_(diskCapacity),
      diskPath_(std::move(diskPath)),
      diskFolder_(dataPath(diskPath_)),
      state_(std::make_unique<State>()) {
  std::error_code error;
  std::filesystem::create_directories(diskFolder_, error);
  // Without the folder the disk list stays empty, while the memory part still works.
  if (error) {
    log::warn("url cache: cannot make its folder ({})", error.message());
    return;
  }
  // What an earlier launch left, oldest dropped first.
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
  for (const auto& item : std::filesystem::directory_iterator(diskFolder_, error)) {
    if (item.is_regular_file(error)) files.emplace_back(item.last_write_time(error), item.path());
  }
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& file : files) {
    auto entry = readURLCacheFile(file.second);
    // Deletes a file that cannot be read, has a name no lookup would compute, or does not fit. A
    // misfit does not end the loop: with capacity 100 and sizes 60, 50, 30 from the newest, the 60
    // and the 30 stay.
    if (!entry || file.second.filename() != urlCacheFileName(entry->url) ||
        state_->diskUsage + entry->size > diskCapacity_) {
      std::filesystem::remove(file.second, error);
      continue;
    }
    state_->diskUsage += entry->size;
    state_->disk.emplace_back(entry->url, entry->size);
  }
}

URLCache::~URLCache() = default;

std::shared_ptr<URLCache> URLCache::sharedURLCache() {
  return SharedURLCache::get();
}

void URLCache::setSharedURLCache(std::shared_ptr<URLCache> cache) {
  SharedURLCache::set(std::move(cache));
}

void URLCache::storeCachedResponse(const std::string& url, const CachedURLResponse& response) {
  URLCacheEntry entry{url, response, urlCacheEntrySize(url, response)};
  std::lock_guard lock(state_->mutex);
  state_->dropDisk(diskFolder_, url);
  // A line feed ends the address in the file, so an address containing one is kept in memory only.
  if (entry.size <= diskCapacity_ && url.find('\n') == std::string::npos) {
    while (!state_->disk.empty() && state_->diskUsage + entry.size > diskCapacity_) {
      state_->dropDisk(diskFolder_, state_->disk.back().first);
    }
    std::ofstream out(diskFolder_ / urlCacheFileName(url), std::ios::binary | std::ios::trunc);
    out << url << '\n' << response.status << '\n' << response.body;
    // Listed and counted only once the flush succeeds, so lookups do not go to a file whose write
    // failed.
    if (out.flush()) {
      state_->diskUsage += entry.size;
      state_->disk.emplace_front(url, entry.size);
    }
  }
  state_->putMemory(std::move(entry), memoryCapacity_);
}

std::optional<CachedURLResponse> URLCache::cachedResponseForURL(const std::string& url) {
  std::lock_guard lock(state_->mutex);
  // A hit does not move the entry: eviction goes by when an entry was put in, not by when it was
  // last read.
  for (const auto& entry : state_->memory) {
    if (entry.url == url) return entry.response;
  }
  const bool onDisk = std::any_of(state_->disk.begin(), state_->disk.end(),
                                  [&](const auto& item) { return item.first == url; });
  if (!onDisk) return std::nullopt;
  auto entry = readURLCacheFile(diskFolder_ / urlCacheFileName(url));
  // A file that is gone, unreadable or written for another address is a miss, and its listing is
  // dropped.
  if (!entry || entry->url != url) {
    state_->dropDisk(diskFolder_, url);
    return std::nullopt;
  }
  // Copied out first, because the entry is moved from next and putMemory may not keep it.
  CachedURLResponse response = entry->response;
  state_->putMemory(std::move(*entry), memoryCapacity_);
  return response;
}

void URLCache::removeCachedResponseForURL(const std::string& url) {
  std::lock_guard lock(state_->mutex);
  state_->dropMemory(url);
  state_->dropDisk(diskFolder_, url);
}

void URLCache::removeAllCachedResponses() {
  std::lock_guard lock(state_->mutex);
  state_->memory.clear();
  state_->memoryUsage = 0;
  while (!state_->disk.empty()) state_->dropDisk(diskFolder_, state_->disk.front().first);
}

std::uint64_t URLCache::currentMemoryUsage() const {
  std::lock_guard lock(state_->mutex);
  return state_->memoryUsage;
}

std::uint64_t URLCache::currentDiskUsage() const {
  std::lock_guard lock(state_->mutex);
  return state_->diskUsage;
}

}  // namespace platform
