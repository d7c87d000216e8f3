/*
 * Keeps recorded requests in one vector guarded by one mutex, and looks up fields inside a single
 * entry. Servers call record, which stamps and appends an entry and then wakes waiters; readers
 * get copies, so a result stays valid after later appends or a clear. waitFor sleeps on the
 * condition variable that record signals, and waitForPath is a thin wrapper over it. The entry
 * lookups take no lock, as they touch only their own entry.
 */
#include "devserver/lib/Journal.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <mutex>

#include "platform/values/TextOf.h"

namespace devserver {

namespace {

// A null slot or a JSON value that is not an object gives nothing, so callers need not check which
// slots were filled.
std::optional<std::string> keyOf(const std::shared_ptr<const platform::Json>& object,
                                 std::string_view name) {
  if (!object || !object->is_object()) return std::nullopt;
  const auto found = object->find(name);
  if (found == object->end()) return std::nullopt;
  return platform::textOf(*found);
}

}  // namespace

std::optional<std::string> JournalEntry::header(std::string_view name) const {
  return fieldValueIgnoringCase(headers, name);
}

std::optional<std::string> JournalEntry::formField(std::string_view name) const {
  return fieldValue(form, name);
}

std::optional<std::string> JournalEntry::queryField(std::string_view name) const {
  return fieldValue(query, name);
}

std::optional<std::string> JournalEntry::bodyField(std::string_view name) const {
  // Falls through per key, not per slot: a key missing from decryptedJson is still looked up in
  // channelFields.
  if (auto value = keyOf(decryptedJson, name)) return value;
  return keyOf(channelFields, name);
}

std::optional<std::string> JournalEntry::field(std::string_view name) const {
  // Presence decides, not content: a form field found with empty text still hides a query field of
  // the same name.
  if (auto value = formField(name)) return value;
  if (auto value = queryField(name)) return value;
  return bodyField(name);
}

struct Journal::State {
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::vector<JournalEntry> entries;
  uint64_t nextSequence = 1;
};

Journal::Journal() : state_(std::make_unique<State>()) {}
Journal::~Journal() = default;

uint64_t Journal::record(JournalEntry entry) {
  uint64_t sequence = 0;
  {
    std::lock_guard lock(state_->mutex);
    // Numbering and appending share one lock, so the vector's order matches the sequence order
    // even with several servers recording at once.
    sequence = state_->nextSequence++;
    entry.sequence = sequence;
    state_->entries.push_back(std::move(entry));
  }
  state_->changed.notify_all();
  return sequence;
}

std::vector<JournalEntry> Journal::snapshot() const {
  std::lock_guard lock(state_->mutex);
  return state_->entries;
}

std::vector<JournalEntry> Journal::withPath(std::string_view path) const {
  std::lock_guard lock(state_->mutex);
  std::vector<JournalEntry> found;
  for (const auto& entry : state_->entries) {
    if (entry.path == path) found.push_back(entry);
  }
  return found;
}

std::vector<JournalEntry> Journal::withPath(std::string_view server, std::string_view path) const {
  std::lock_guard lock(state_->mutex);
  std::vector<JournalEntry> found;
  for (const auto& entry : state_->entries) {
    if (entry.server == server && entry.path == path) found.push_back(entry);
  }
  return found;
}

std::optional<JournalEntry> Journal::last() const {
  std::lock_guard lock(state_->mutex);
  if (state_->entries.empty()) return std::nullopt;
  return state_->entries.back();
}

size_t Journal::size() const {
  std::lock_guard lock(state_->mutex);
  return state_->entries.size();
}

void Journal::clear() {
  std::lock_guard lock(state_->mutex);
  // nextSequence is left alone, so numbers are not reused: after entries 1 to 3 are cleared, the
  // next one is 4.
  state_->entries.clear();
}

std::optional<JournalEntry> Journal::waitFor(const std::function<bool(const JournalEntry&)>& match,
                                             std::chrono::milliseconds limit) const {
  // Fixed once, so wake-ups for entries that do not match cannot stretch the total wait.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::unique_lock lock(state_->mutex);
  size_t checked = 0;
  for (;;) {
    // Entries are only appended (or all cleared), so each is checked once.
    if (checked > state_->entries.size()) checked = 0;
    for (; checked < state_->entries.size(); ++checked) {
      // The predicate runs with the mutex held, so it must not call back into this journal: the
      // mutex is not recursive.
      if (match(state_->entries[checked])) return state_->entries[checked];
    }
    if (state_->changed.wait_until(lock, deadline) == std::cv_status::timeout) {
      // An entry can be recorded just as the wait times out, so unchecked ones get a last look
      // before giving up.
      for (; checked < state_->entries.size(); ++checked) {
        if (match(state_->entries[checked])) return state_->entries[checked];
      }
      return std::nullopt;
    }
  }
}

std::optional<JournalEntry> Journal::waitForPath(std::string_view path,
                                                 std::chrono::milliseconds limit) const {
  const std::string wanted(path);
  return waitFor([&wanted](const JournalEntry& entry) { return entry.path == wanted; }, limit);
}

}  // namespace devserver
