#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/ApplicationContext.h"

#include <cerrno>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Files.h"
#include "platform/log/Log.h"
#include "platform/values/JsonText.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace platform {

class UserDefaults::State {
 public:
  explicit State(std::filesystem::path file) { load(std::move(file)); }

  // Replaces the contents with those of `file` (see the header for what a
  // missing, damaged or unreadable file gives).
  void load(std::filesystem::path file) {
    file_ = std::move(file);
    values_ = Json::object();
    writable_ = true;
    dirty_ = false;
    auto text = readWholeFile(file_);
    if (!text.has_value()) {
      if (text.error().code == ENOENT) return;
      writable_ = false;
      platform::log::warn("user defaults: {}; keeping changes in memory only",
                          text.error().message);
      return;
    }
    auto parsed = parseJson(*text);
    if (parsed.has_value() && parsed->is_object()) {
      values_ = std::move(*parsed);
      return;
    }
    auto aside = keepAside(file_);
    if (aside.has_value()) {
      platform::log::warn("user defaults file was damaged; moved to {}", aside->string());
    } else {
      writable_ = false;
      platform::log::warn("user defaults file is damaged and could not be moved aside: {}",
                          aside.error().message);
    }
  }

  // Writes the values as they are now, if anything changed since the last
  // write. Writes are one at a time (writeMutex), each of the values as
  // they stood when it began, so the file's last replacement holds the
  // newest values; readers and setters wait only for the snapshot, not for
  // the disk. Caller holds neither mutex.
  bool writeNow() {
    std::lock_guard writing(writeMutex);
    std::string bytes;
    std::uint64_t written = 0;
    std::filesystem::path file;
    {
      std::lock_guard lock(mutex);
      if (!writable_) return false;
      if (!dirty_) return true;
      ++fileWrites_;
      bytes = dumpJson(values_);
      written = changes_;
      file = file_;
    }
    auto result = writeFileAtomically(file, bytes, 0600);
    std::lock_guard lock(mutex);
    if (!result.has_value()) {
      platform::log::warn("user defaults not saved: {}", result.error().message);
      return false;
    }
    if (changes_ == written) dirty_ = false;
    return true;
  }

  // Caller holds mutex.
  void changed() {
    ++changes_;
    dirty_ = true;
  }

  mutable std::mutex mutex;
  std::mutex writeMutex;
  std::filesystem::path file_;
  Json values_ = Json::object();
  bool writable_ = true;
  bool dirty_ = false;
  std::uint64_t changes_ = 0;
  std::uint64_t fileWrites_ = 0;
  // The background writer, made at its first use; a write waits on it.
  std::shared_ptr<SerialQueue> writer_;
  bool writeQueued_ = false;
};

UserDefaults::UserDefaults(std::filesystem::path file)
    : state_(std::make_unique<State>(std::move(file))) {}

// Staged changes are written before the defaults end (the application
// context's end, at exit).
UserDefaults::~UserDefaults() {
  if (!state_) return;
  std::shared_ptr<SerialQueue> writer;
  {
    std::lock_guard lock(state_->mutex);
    writer = state_->writer_;
  }
  if (writer) writer->sync([] {});  // the background write queued last
  state_->writeNow();
}

UserDefaults& UserDefaults::standardUserDefaults() {
  return ApplicationContext::current().service<UserDefaults>([] {
    // The launch's first use: what earlier runs killed in the middle of a
    // write left behind goes before anything is written.
    removeStaleTemporaryFiles(dataDirectory());
    return std::make_shared<UserDefaults>(dataPath("UserDefaults.json"));
  });
}

Json UserDefaults::objectForKey(const std::string& key) const {
  std::lock_guard lock(state_->mutex);
  auto found = state_->values_.find(key);
  return found != state_->values_.end() ? *found : Json();
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
  Json value = objectForKey(key);
  if (value.is_string() || value.is_number() || value.is_boolean()) return textOf(value);
  return std::nullopt;
}

std::int64_t UserDefaults::integerForKey(const std::string& key) const {
  return integerValue(objectForKey(key));
}

double UserDefaults::doubleForKey(const std::string& key) const {
  return doubleValue(objectForKey(key));
}

bool UserDefaults::boolForKey(const std::string& key) const {
  return boolValue(objectForKey(key));
}

std::optional<Json> UserDefaults::arrayForKey(const std::string& key) const {
  Json value = objectForKey(key);
  if (!value.is_array()) return std::nullopt;
  return value;
}

std::optional<Json> UserDefaults::dictionaryForKey(const std::string& key) const {
  Json value = objectForKey(key);
  if (!value.is_object()) return std::nullopt;
  return value;
}

std::optional<std::vector<std::string>> UserDefaults::stringArrayForKey(
    const std::string& key) const {
  Json value = objectForKey(key);
  if (!value.is_array()) return std::nullopt;
  std::vector<std::string> texts;
  for (const auto& item : value) {
    if (!item.is_string()) return std::nullopt;
    texts.push_back(item.get<std::string>());
  }
  return texts;
}

Json UserDefaults::dictionaryRepresentation() const {
  std::lock_guard lock(state_->mutex);
  return state_->values_;
}

void UserDefaults::setObject(const Json& value, const std::string& key) {
  if (value.is_null() || value.is_discarded()) {
    removeObjectForKey(key);
    return;
  }
  {
    std::lock_guard lock(state_->mutex);
    state_->values_[key] = value;
    state_->changed();
  }
  state_->writeNow();
}

void UserDefaults::setString(const std::string& value, const std::string& key) {
  setObject(Json(value), key);
}

void UserDefaults::setInteger(std::int64_t value, const std::string& key) {
  setObject(Json(value), key);
}

void UserDefaults::setDouble(double value, const std::string& key) {
  setObject(Json(value), key);
}

void UserDefaults::setBool(bool value, const std::string& key) {
  setObject(Json(value), key);
}

void UserDefaults::removeObjectForKey(const std::string& key) {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->values_.erase(key) == 0) return;
    state_->changed();
  }
  state_->writeNow();
}

void UserDefaults::stageObject(const Json& value, const std::string& key) {
  std::lock_guard lock(state_->mutex);
  if (value.is_null() || value.is_discarded()) {
    if (state_->values_.erase(key) == 0) return;
  } else {
    auto found = state_->values_.find(key);
    if (found != state_->values_.end() && *found == value) return;
    state_->values_[key] = value;
  }
  state_->changed();
}

bool UserDefaults::hasUnsavedChanges() const {
  std::lock_guard lock(state_->mutex);
  return state_->dirty_;
}

std::uint64_t UserDefaults::fileWrites() const {
  std::lock_guard lock(state_->mutex);
  return state_->fileWrites_;
}

bool UserDefaults::synchronize() {
  return state_->writeNow();
}

void UserDefaults::synchronizeInBackground() {
  std::shared_ptr<SerialQueue> writer;
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->dirty_ || !state_->writable_ || state_->writeQueued_) return;
    state_->writeQueued_ = true;
    if (!state_->writer_) state_->writer_ = SerialQueue::create("user-defaults");
    writer = state_->writer_;
  }
  // The destructor waits for this task, so the state outlives it.
  writer->async([state = state_.get()] {
    {
      std::lock_guard lock(state->mutex);
      state->writeQueued_ = false;
    }
    state->writeNow();
  });
}

std::filesystem::path UserDefaults::filePath() const {
  std::lock_guard lock(state_->mutex);
  return state_->file_;
}

}  // namespace platform
