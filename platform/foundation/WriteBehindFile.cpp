#include "platform/foundation/WriteBehindFile.h"

#include <unordered_map>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Files.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// The context's write-behind files by path; they end (write out) with it.
struct WriteBehindFiles {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<WriteBehindFile>> byPath;
};

}  // namespace

WriteBehindFile::WriteBehindFile(std::filesystem::path file, unsigned mode, std::string label)
    : WriteBehindFile(std::move(file), mode, std::move(label), nullptr) {}

WriteBehindFile::WriteBehindFile(std::filesystem::path file, unsigned mode, std::string label,
                                 Content content)
    : file_(std::move(file)),
      mode_(mode),
      content_(std::move(content)),
      queue_(SerialQueue::create(std::move(label))) {
  behind_ = holdWritesBehind(file_, [this] { flush(); });
}

WriteBehindFile::~WriteBehindFile() {
  flush();
  behind_.reset();
}

std::shared_ptr<WriteBehindFile> WriteBehindFile::forPath(const std::filesystem::path& path,
                                                          unsigned mode) {
  // Held while in use: any thread may ask while the context ends its services.
  const auto files = ApplicationContext::current().sharedService<WriteBehindFiles>();
  const auto full = dataPath(path).lexically_normal();
  std::lock_guard lock(files->mutex);
  auto& file = files->byPath[full.string()];
  if (!file) file = std::make_shared<WriteBehindFile>(full, mode, "write-behind " + full.string());
  return file;
}

void WriteBehindFile::write(std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    bytes_ = std::move(bytes);
    ++changes_;
    dirty_ = true;
  }
  requestWrite();
}

void WriteBehindFile::changed() {
  std::lock_guard lock(mutex_);
  ++changes_;
  dirty_ = true;
}

void WriteBehindFile::requestWrite() {
  {
    std::lock_guard lock(mutex_);
    if (!dirty_ || writeQueued_) return;
    writeQueued_ = true;
  }
  // The end waits for the queue, so the file outlives the task.
  queue_->async([this] {
    {
      std::lock_guard lock(mutex_);
      writeQueued_ = false;
    }
    writeNow();
  });
}

bool WriteBehindFile::flush() {
  bool done = false;
  queue_->sync([this, &done] { done = writeNow(); });
  return done;
}

// Runs on the queue: one write at a time, each of the newest content.
bool WriteBehindFile::writeNow() {
  std::uint64_t written = 0;
  std::optional<std::string> bytes;
  {
    std::lock_guard lock(mutex_);
    if (!dirty_) return true;
    // Taken before the content: a change made while it is built asks for
    // another write rather than being marked written.
    written = changes_;
    if (!content_) bytes = bytes_;
  }
  if (content_) bytes = content_();
  if (!bytes) return false;
  auto result = writeFileAtomically(file_, *bytes, mode_);
  std::lock_guard lock(mutex_);
  if (!result.has_value()) {
    platform::log::warn("{} not saved (tried again with the next change): {}", file_.string(),
                        result.error().message);
    return false;
  }
  if (changes_ == written) {
    dirty_ = false;
    bytes_.reset();
  }
  return true;
}

bool WriteBehindFile::hasUnsavedChanges() const {
  std::lock_guard lock(mutex_);
  return dirty_;
}

std::optional<std::string> WriteBehindFile::unsavedBytes() const {
  std::lock_guard lock(mutex_);
  return bytes_;
}

}  // namespace platform
