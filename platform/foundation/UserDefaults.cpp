#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/ApplicationContext.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/WriteBehindFile.h"
#include "platform/log/Log.h"
#include "platform/values/JsonText.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace platform {
namespace {

// What one key adds to the file: its text, the colon and the value's text
// as dumpJson writes them; `value` is the value's text alone. Nothing is
// counted past the bound: `fits` is false when the value's text is longer
// than it; `readable` false when the reader would not take the value back
// (nesting and members; a value of the file's object is one level down).
struct DefaultsEntry {
  std::size_t bytes = 0;
  std::size_t value = 0;
  bool fits = true;
  bool readable = true;
};

// Adds the text of `value` at `level` to `entry.value`, walking no further
// than `limit` bytes, so a value of any size costs at most about `limit`
// bytes of work. False once the value is past the limit or unreadable.
bool measureDefaultsValue(const Json& value, int level, std::size_t limit, DefaultsEntry& entry,
                          std::string& scratch) {
  const auto add = [&](std::size_t bytes) {
    entry.value += bytes;
    if (entry.value > limit) entry.fits = false;
    return entry.fits;
  };
  if (value.is_structured()) {
    if (level > kMaxJsonDepth || (value.is_object() && value.size() > kMaxJsonObjectMembers)) {
      entry.readable = false;
      return false;
    }
    // Brackets and the commas between the members.
    if (!add(2 + (value.empty() ? 0 : value.size() - 1))) return false;
    if (value.is_object()) {
      for (const auto& [key, member] : value.items()) {
        // The key's text (at least the key and its quotes) and the colon.
        if (entry.value + key.size() + 3 > limit) return add(key.size() + 3);
        scratch.clear();
        appendJsonText(scratch, key);
        if (!add(scratch.size() + 1)) return false;
        if (!measureDefaultsValue(member, level + 1, limit, entry, scratch)) return false;
      }
    } else {
      for (const auto& member : value)
        if (!measureDefaultsValue(member, level + 1, limit, entry, scratch)) return false;
    }
    return true;
  }
  if (value.is_string()) {
    // A text's JSON is never shorter than the text and its quotes: a long
    // one is past the limit before it is written out.
    const auto& text = value.get_ref<const std::string&>();
    if (entry.value + text.size() + 2 > limit) return add(text.size() + 2);
  }
  scratch.clear();
  appendJson(scratch, value);
  return add(scratch.size());
}

DefaultsEntry measureDefaultsEntry(const std::string& key, const Json& value,
                                   std::size_t maxValueBytes) {
  DefaultsEntry entry;
  std::string scratch;
  measureDefaultsValue(value, 2, maxValueBytes, entry, scratch);
  scratch.clear();
  appendJsonText(scratch, key);
  entry.bytes = scratch.size() + 1 + entry.value;
  return entry;
}

}  // namespace

class UserDefaults::State {
 public:
  State(std::filesystem::path file, std::size_t maxFileBytes, std::size_t maxValueBytes)
      : maxFileBytes_(std::min(maxFileBytes, kMaxJsonTextBytes)),
        maxValueBytes_(std::min(maxValueBytes, maxFileBytes_)),
        // A reader of the file finds the changes still behind written first.
        writer_(std::make_unique<WriteBehindFile>(file, 0600, "user-defaults",
                                                  [this] { return content(); })) {
    load(std::move(file));
    scheduleWrite();  // what the load left out
  }

  // Replaces the contents with those of `file` (see the header for what a
  // missing, damaged or unreadable file gives).
  void load(std::filesystem::path file) {
    file_ = std::move(file);
    values_ = Json::object();
    entryBytes_.clear();
    entriesBytes_ = 0;
    writable_ = true;
    auto text = readWholeFile(file_);
    if (!text.has_value()) {
      if (text.error().code == ENOENT) return;
      writable_ = false;
      platform::log::warn("user defaults: {}; keeping changes in memory only",
                          text.error().message);
      return;
    }
    // A file past the limit reads as damaged, as the reader refuses it.
    if (text->size() <= maxFileBytes_) {
      auto parsed = parseJson(*text);
      if (parsed.has_value() && parsed->is_object()) {
        text->clear();
        text->shrink_to_fit();
        values_ = std::move(*parsed);
        for (auto it = values_.begin(); it != values_.end();) {
          const auto entry = measureDefaultsEntry(it.key(), it.value(), maxValueBytes_);
          if (entry.fits) {
            countEntry(it.key(), entry.bytes);
            ++it;
            continue;
          }
          platform::log::warn("user defaults: \"{}\" left out: its value is over {} bytes",
                              it.key(), maxValueBytes_);
          it = values_.erase(it);
          changed();
        }
        return;
      }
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

  // The file's bytes as a write begins, on the writer's queue: the
  // values as they stand then, so the file's last replacement holds the
  // newest values. Readers and setters wait only for this snapshot, never
  // for the disk. Nothing when the file is not to be written.
  std::optional<std::string> content() {
    std::lock_guard lock(mutex);
    if (!writable_) return std::nullopt;
    ++fileWrites_;
    auto bytes = dumpJson(values_);
    if (bytes.size() > maxFileBytes_) {
      // Changes past the limit were refused; a file loaded just within it
      // may still write back larger (numbers as the writer spells them).
      // A file the store would not read back is never written: the one
      // on disk stays.
      platform::log::error("user defaults not saved: {} bytes, over the limit of {}", bytes.size(),
                           maxFileBytes_);
      return std::nullopt;
    }
    return bytes;
  }

  // Asks the writer for a write of what changed.
  void scheduleWrite() {
    {
      std::lock_guard lock(mutex);
      if (!writable_) return;
    }
    writer_->requestWrite();
  }

  // Writes what changed after the writes asked before, and waits for it.
  bool flush() {
    const bool done = writer_->flush();
    std::lock_guard lock(mutex);
    return done && writable_;
  }

  // Caller holds mutex.
  void changed() { writer_->changed(); }

  // The bytes of the file that values_ make now: braces, entries, commas.
  // Caller holds mutex.
  std::size_t fileBytes() const {
    return 2 + entriesBytes_ + (entryBytes_.empty() ? 0 : entryBytes_.size() - 1);
  }

  // Makes room for `key` as `entry` when its value is within its bound and
  // the file can hold it (within the limit, or no larger than it is now)
  // and answers nothing; otherwise answers why not and changes nothing.
  // Caller holds mutex.
  std::optional<std::string> admit(const std::string& key, const DefaultsEntry& entry) {
    if (!entry.readable)
      return "the value nests deeper, or holds larger objects, than a read takes back";
    if (!entry.fits)
      return "its value is over " + std::to_string(maxValueBytes_) +
             " bytes, the most one value takes";
    const auto found = entryBytes_.find(key);
    if (found == entryBytes_.end() && entryBytes_.size() >= kMaxJsonObjectMembers)
      return "the defaults hold as many keys as a read takes back";
    const std::size_t now = fileBytes();
    const std::size_t after = now - (found != entryBytes_.end() ? found->second : 0) + entry.bytes +
                              (found == entryBytes_.end() && !entryBytes_.empty());
    if (after > maxFileBytes_ && after > now)
      return "the file would reach " + std::to_string(after) + " bytes, over its limit of " +
             std::to_string(maxFileBytes_);
    countEntry(key, entry.bytes);
    return std::nullopt;
  }

  // Caller holds mutex.
  void countEntry(const std::string& key, std::size_t bytes) {
    auto& counted = entryBytes_[key];
    entriesBytes_ = entriesBytes_ - counted + bytes;
    counted = bytes;
  }
  void uncountEntry(const std::string& key) {
    const auto found = entryBytes_.find(key);
    if (found == entryBytes_.end()) return;
    entriesBytes_ -= found->second;
    entryBytes_.erase(found);
  }

  mutable std::mutex mutex;
  std::filesystem::path file_;
  const std::size_t maxFileBytes_;
  const std::size_t maxValueBytes_;
  Json values_ = Json::object();
  // What each key's entry adds to the file, and their sum.
  std::unordered_map<std::string, std::size_t> entryBytes_;
  std::size_t entriesBytes_ = 0;
  bool writable_ = true;
  std::uint64_t fileWrites_ = 0;
  // Writes the file behind, in order; declared last, so it ends (writing
  // what is still behind) before the values it writes.
  const std::unique_ptr<WriteBehindFile> writer_;
};

UserDefaults::UserDefaults(std::filesystem::path file, std::size_t maxFileBytes,
                           std::size_t maxValueBytes)
    : state_(std::make_unique<State>(std::move(file), maxFileBytes, maxValueBytes)) {}

// The changes still behind are written before the defaults end (the
// application context's end, at exit), on the writer queue.
UserDefaults::~UserDefaults() {
  if (!state_) return;
  state_->flush();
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

void UserDefaults::readObject(const std::string& key,
                              const std::function<void(const Json&)>& read) const {
  const Json absent;
  std::lock_guard lock(state_->mutex);
  const auto found = state_->values_.find(key);
  read(found != state_->values_.end() ? *found : absent);
}

namespace {

void logRefusedDefault(const std::string& key, const std::string& why) {
  platform::log::warn("user defaults: \"{}\" keeps its value: {}", key, why);
}

}  // namespace

bool UserDefaults::setObject(const Json& value, const std::string& key) {
  if (value.is_null() || value.is_discarded()) {
    removeObjectForKey(key);
    return true;
  }
  const auto entry = measureDefaultsEntry(key, value, state_->maxValueBytes_);
  std::optional<std::string> refused;
  {
    std::lock_guard lock(state_->mutex);
    refused = state_->admit(key, entry);
    if (!refused) {
      state_->values_[key] = value;
      state_->changed();
    }
  }
  if (refused) {
    logRefusedDefault(key, *refused);
    return false;
  }
  state_->scheduleWrite();
  return true;
}

bool UserDefaults::setString(const std::string& value, const std::string& key) {
  return setObject(Json(value), key);
}

bool UserDefaults::setInteger(std::int64_t value, const std::string& key) {
  return setObject(Json(value), key);
}

bool UserDefaults::setDouble(double value, const std::string& key) {
  return setObject(Json(value), key);
}

bool UserDefaults::setBool(bool value, const std::string& key) {
  return setObject(Json(value), key);
}

void UserDefaults::removeObjectForKey(const std::string& key) {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->values_.erase(key) == 0) return;
    state_->uncountEntry(key);
    state_->changed();
  }
  state_->scheduleWrite();
}

bool UserDefaults::stageObject(const Json& value, const std::string& key) {
  if (value.is_null() || value.is_discarded()) {
    std::lock_guard lock(state_->mutex);
    if (state_->values_.erase(key) == 0) return true;
    state_->uncountEntry(key);
    state_->changed();
    return true;
  }
  const auto entry = measureDefaultsEntry(key, value, state_->maxValueBytes_);
  std::optional<std::string> refused;
  {
    std::lock_guard lock(state_->mutex);
    auto found = state_->values_.find(key);
    if (found != state_->values_.end() && *found == value) return true;
    refused = state_->admit(key, entry);
    if (!refused) {
      state_->values_[key] = value;
      state_->changed();
    }
  }
  if (refused) logRefusedDefault(key, *refused);
  return !refused;
}

bool UserDefaults::hasUnsavedChanges() const {
  return state_->writer_->hasUnsavedChanges();
}

std::uint64_t UserDefaults::fileWrites() const {
  std::lock_guard lock(state_->mutex);
  return state_->fileWrites_;
}

bool UserDefaults::synchronize() {
  if (!isMainThread()) return state_->flush();
  state_->scheduleWrite();
  std::lock_guard lock(state_->mutex);
  return state_->writable_;
}

void UserDefaults::synchronizeInBackground() {
  state_->scheduleWrite();
}

bool UserDefaults::flush() {
  return state_->flush();
}

std::filesystem::path UserDefaults::filePath() const {
  std::lock_guard lock(state_->mutex);
  return state_->file_;
}

std::size_t UserDefaults::maxFileBytes() const {
  return state_->maxFileBytes_;
}

std::size_t UserDefaults::maxValueBytes() const {
  return state_->maxValueBytes_;
}

}  // namespace platform
