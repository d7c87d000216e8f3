/*
 * Reads, writes, moves and removes files for the data folder, turning system call failures into
 * error values that carry the errno. Replacement goes through a temporary file beside the target,
 * flushed and then renamed, and a launch-time sweep recognises the names such a write can leave. A
 * process-wide registry maps each file to the stores that still owe it a write, and reading a file
 * first runs their finish callbacks. The registry's mutex and a store's own mutex are never held
 * together, so a slow finish does not block the registry.
 */
#include "platform/foundation/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/DataFolder.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

Unexpected<Error> errnoError(int code, std::string_view what, const std::filesystem::path& path) {
  return unexpected(code, std::string(what) + " " + path.string() + ": " + std::strerror(code));
}

Unexpected<Error> systemError(const std::error_code& ec, std::string_view what,
                              const std::filesystem::path& path) {
  return unexpected(ec.value(), std::string(what) + " " + path.string() + ": " + ec.message());
}

// A write may take only part of the bytes, so the rest is offered again until none is left. On
// failure errno is still the one from write, which the caller reports.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Makes the rename itself durable; failure here leaves a correct file.
void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::atomic<std::uint64_t> gMainQueueFileWrites{0};

// One store's writes still behind. `finish` runs under `mutex`, so the
// handle's end waits for a finish under way and none starts after it.
struct WritesBehind {
  std::mutex mutex;
  // Turns false when the handle ends; a thread that copied this entry out of the registry earlier
  // checks it before calling `finish`.
  bool held = true;
  std::function<void()> finish;
};

// The stores that write behind, by the file they write. Made once and
// never destroyed: a handle may end after static destruction began.
struct WritesBehindRegistry {
  std::mutex mutex;
  // A vector, because several handles may be held for the same file at once.
  std::unordered_map<std::string, std::vector<std::shared_ptr<WritesBehind>>> byFile;
};

WritesBehindRegistry& writesBehind() {
  static auto* registry = new WritesBehindRegistry;
  return *registry;
}

// Gives different spellings of one path the same key: "a/../b.json" and "b.json" match. The work
// is on the text alone, so symbolic links are not resolved.
std::string writesBehindKey(const std::filesystem::path& path) {
  return dataPath(path).lexically_normal().string();
}

void finishWritesBehind(const std::filesystem::path& path) {
  std::vector<std::shared_ptr<WritesBehind>> held;
  {
    auto& registry = writesBehind();
    std::lock_guard lock(registry.mutex);
    // Spares readers the key computation when no store holds anything.
    if (registry.byFile.empty()) return;
    const auto found = registry.byFile.find(writesBehindKey(path));
    if (found == registry.byFile.end()) return;
    // Copies the shared pointers so that the entries outlive the registry lock, which is released
    // before any finish runs.
    held = found->second;
  }
  for (const auto& writes : held) {
    // This mutex is not recursive and stays locked during `finish`, so a finish that read the same
    // file or dropped its own handle would block on itself.
    std::lock_guard lock(writes->mutex);
    if (writes->held && writes->finish) writes->finish();
  }
}

}  // namespace

std::shared_ptr<void> holdWritesBehind(const std::filesystem::path& path,
                                       std::function<void()> finish) {
  auto writes = std::make_shared<WritesBehind>();
  writes->finish = std::move(finish);
  auto key = writesBehindKey(path);
  {
    auto& registry = writesBehind();
    std::lock_guard lock(registry.mutex);
    registry.byFile[key].push_back(writes);
  }
  // The handle points at the entry, but it is the deleter's captured `writes` that keeps it alive.
  // The deleter unregisters first, so later readers cannot find the entry, then takes the entry's
  // mutex to wait out a running finish. Clearing `finish` also frees whatever the callback
  // captured.
  return std::shared_ptr<void>(writes.get(), [writes, key = std::move(key)](void*) {
    {
      auto& registry = writesBehind();
      std::lock_guard lock(registry.mutex);
      auto found = registry.byFile.find(key);
      if (found != registry.byFile.end()) {
        std::erase(found->second, writes);
        if (found->second.empty()) registry.byFile.erase(found);
      }
    }
    std::lock_guard lock(writes->mutex);
    writes->held = false;
    writes->finish = nullptr;
  });
}

void flushAllWritesBehind() {
  std::vector<std::shared_ptr<WritesBehind>> held;
  {
    auto& registry = writesBehind();
    std::lock_guard lock(registry.mutex);
    for (const auto& [file, writes] : registry.byFile)
      held.insert(held.end(), writes.begin(), writes.end());
  }
  for (const auto& writes : held) {
    std::lock_guard lock(writes->mutex);
    if (writes->held && writes->finish) writes->finish();
  }
}

std::uint64_t mainQueueFileWrites() {
  return gMainQueueFileWrites.load();
}

// Looks only at the disk, without finishing writes behind, so a file whose first write is still
// pending counts as absent. A failed check also answers false.
bool fileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(dataPath(path), ec);
}

Expected<std::string> readWholeFile(const std::filesystem::path& relative) {
  // Must come before the open: a replacement renames a new file into place, and a descriptor
  // opened earlier would go on reading the old one.
  finishWritesBehind(relative);
  const auto path = dataPath(relative);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errnoError(errno, "cannot open", path);
  std::string content;
  char buffer[64 * 1024];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      int code = errno;
      ::close(fd);
      return errnoError(code, "cannot read", path);
    }
    content.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return content;
}

Expected<void> writeFileAtomically(const std::filesystem::path& relative, std::string_view bytes,
                                   unsigned mode) {
  const auto path = dataPath(relative);
  if (isMainThread()) {
    // Counted before anything is attempted, so a write that fails later is included.
    ++gMainQueueFileWrites;
    platform::log::debug("file written on the main queue: {}", path.filename().string());
  }
  const auto folder = path.parent_path();
  if (auto made = createDirectories(folder); !made.has_value()) return made;

  // The same folder keeps the rename within one file system, where it is atomic. For "a.json" the
  // pattern is ".a.json.tmp-XXXXXX", the shape isTemporaryName looks for.
  std::string pattern = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  // mkostemp creates the file 0600 whatever the umask; fchmod then sets the
  // wanted mode before any content is written.
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return errnoError(errno, "cannot create a temporary file beside", path);
  const std::filesystem::path temporary = pattern;

  auto fail = [&](std::string_view what) {
    // Saved first, because close and unlink may overwrite errno.
    int code = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return errnoError(code, what, path);
  };
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return fail("cannot set the mode of");
  if (!writeAll(fd, bytes)) return fail("cannot write");
  // The content must reach the disk before the rename; otherwise a power loss could leave the new
  // name on an incomplete file.
  if (::fsync(fd) != 0) return fail("cannot flush");
  // Handled apart from `fail`, which would close the descriptor a second time.
  if (::close(fd) != 0) {
    int code = errno;
    ::unlink(temporary.c_str());
    return errnoError(code, "cannot close", path);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int code = errno;
    ::unlink(temporary.c_str());
    return errnoError(code, "cannot replace", path);
  }
  syncFolder(folder);
  return {};
}

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporarySuffix = 6;  // mkostemp's XXXXXX

// ".<name>.tmp-XXXXXX", as writeFileAtomically names its temporary files.
bool isTemporaryName(std::string_view name) {
  // The tail is 5 + 6 = 11 characters. ".a.tmp-Ab12Cd" has 13, more than the 12 required, and its
  // mark is found at 13 - 11 = 2. The extra character demands a non-empty name after the dot; the
  // six random characters are not examined.
  const std::size_t tail = kTemporaryMark.size() + kTemporarySuffix;
  return name.size() > tail + 1 && name[0] == '.' &&
         name.substr(name.size() - tail, kTemporaryMark.size()) == kTemporaryMark;
}

// `depth` is how many more levels may be entered. A folder that cannot be listed adds nothing, and
// an error while advancing ends the loop with the count so far.
std::size_t removeTemporariesIn(const std::filesystem::path& folder, int depth) {
  std::size_t removed = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code kind;
    // Does not follow links, so a linked folder is never entered and a link is never removed.
    const auto status = it->symlink_status(kind);
    if (kind) continue;
    if (depth > 0 && std::filesystem::is_directory(status)) {
      removed += removeTemporariesIn(it->path(), depth - 1);
    } else if (std::filesystem::is_regular_file(status) &&
               isTemporaryName(it->path().filename().string()) &&
               ::unlink(it->path().c_str()) == 0) {
      ++removed;
    }
  }
  return removed;
}

}  // namespace

std::size_t removeStaleTemporaryFiles(const std::filesystem::path& folder) {
  return removeTemporariesIn(dataPath(folder), 1);
}

Expected<void> removeFile(const std::filesystem::path& relative) {
  const auto path = dataPath(relative);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT)
    return errnoError(errno, "cannot remove", path);
  return {};
}

Expected<void> createDirectories(const std::filesystem::path& relative) {
  const auto path = dataPath(relative);
  std::error_code ec;
  // The returned bool is false for a folder that already exists, so only the error code tells
  // failure.
  std::filesystem::create_directories(path, ec);
  if (ec) return systemError(ec, "cannot create the folder", path);
  return {};
}

Expected<std::filesystem::path> keepAside(const std::filesystem::path& relative,
                                          std::string_view suffix) {
  const auto path = dataPath(relative);
  // Appended to the whole path, so the extension stays: "a.json" becomes "a.json.corrupt". If that
  // and ".corrupt.1" exist, the loop settles on ".corrupt.2".
  std::filesystem::path aside = path.string() + std::string(suffix);
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
    aside = path.string() + std::string(suffix) + "." + std::to_string(n);
  }
  if (::rename(path.c_str(), aside.c_str()) != 0)
    return errnoError(errno, "cannot move aside", path);
  return aside;
}

}  // namespace platform
