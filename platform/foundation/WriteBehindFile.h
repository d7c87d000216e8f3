#ifndef PLATFORM_FOUNDATION_WRITEBEHINDFILE_H_
#define PLATFORM_FOUNDATION_WRITEBEHINDFILE_H_
// A file written behind, on a serial queue of its own, never on the
// caller's queue: the owner keeps the truth in memory and asks for writes.
//
// Writes go one at a time, in order, each with the content as it stands
// when the write begins (requests made before it begins share it), through
// writeFileAtomically with the file's mode, so a process killed in the
// middle leaves the old file or the new one. A write that fails leaves the
// content waiting: it is made again with the next request or flush. While
// the file lives, readWholeFile of its path first finishes the writes still
// behind (holdWritesBehind), flushAllWritesBehind() finishes them for an
// exit that skips the context's end, and its own end writes what is left.
//
// Content comes either from write(bytes) or, for an owner that builds its
// bytes from values it holds, from a `content` callback run on the file's
// queue as each write begins. Any thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/values/Expected.h"

namespace platform {

class SerialQueue;

class WriteBehindFile {
 public:
  // The bytes to write as a write begins, or nothing when they cannot be
  // written now (the change stays waiting). Runs on the file's queue.
  using Content = std::function<std::optional<std::string>()>;

  // A file whose bytes are given with write().
  WriteBehindFile(std::filesystem::path file, unsigned mode, std::string label);
  // A file whose bytes `content` builds.
  WriteBehindFile(std::filesystem::path file, unsigned mode, std::string label, Content content);
  // Writes what is still behind and waits for it.
  ~WriteBehindFile();
  WriteBehindFile(const WriteBehindFile&) = delete;
  WriteBehindFile& operator=(const WriteBehindFile&) = delete;

  // The context's write-behind file of `path` (made at first use with
  // `mode`), shared by every writer of that path in the context and ended
  // (written out) with it.
  static std::shared_ptr<WriteBehindFile> forPath(const std::filesystem::path& path, unsigned mode);

  // Makes `bytes` the file's content and asks for a write.
  void write(std::string bytes);
  // Notes a change without asking for a write (the next request, flush or
  // the end writes it).
  void changed();
  // Asks for a write when something changed, unless one that has not
  // begun is queued already (it takes the newest content).
  void requestWrite();
  // Writes every change now, after the writes asked before, and waits.
  // True when the newest content is on disk.
  bool flush();

  // Whether a change waits for its write (or the retry of a failed one).
  bool hasUnsavedChanges() const;
  // The bytes given with write() that are not on disk yet, if any.
  std::optional<std::string> unsavedBytes() const;
  const std::filesystem::path& path() const { return file_; }

 private:
  bool writeNow();

  const std::filesystem::path file_;
  const unsigned mode_;
  const Content content_;
  const std::shared_ptr<SerialQueue> queue_;
  mutable std::mutex mutex_;
  std::optional<std::string> bytes_;
  std::uint64_t changes_ = 0;
  bool dirty_ = false;
  bool writeQueued_ = false;
  // Readers of the file finish the writes behind first; dropped first at
  // the end.
  std::shared_ptr<void> behind_;
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_WRITEBEHINDFILE_H_
