#pragma once
// Persistent key-value settings of the application, kept as one JSON object
// in "UserDefaults.json" in the data folder.
//
// Every change is written through at once, atomically (temporary file and
// rename), so nothing set is lost when the process ends abruptly;
// synchronize() only retries a write that failed. A writer that changes one
// key many times in a burst stages its changes instead (stageObject) and
// calls synchronize(), or synchronizeInBackground() off the caller's
// thread, once afterwards; staged changes also go out with the next written
// change and when the defaults end. The standard defaults' first use (the
// launch) removes the temporary files that writes killed midway left in
// the data folder. A missing file starts
// empty; a damaged one is moved aside as "UserDefaults.json.corrupt" and the
// defaults start empty. A file that exists but cannot be read (permissions,
// I/O) is never written over: the defaults work in memory for the session.
//
// The file never grows past what a read takes back (maxFileBytes, the JSON
// reader's limit unless smaller; nesting and members of one object as the
// reader allows): a change that would take it there fails alone, with a
// log line; that key keeps its value and nothing else changes. A file
// larger than the limit reads as damaged.
//
// Getters convert: stringForKey of a number answers its
// text, integerForKey of a text its leading integer ("12abc" -> 12), a value
// of another kind answers nothing / 0 / false. Safe to use from any thread.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/values/Json.h"
#include "platform/values/JsonText.h"

namespace platform {

class UserDefaults {
 public:
  explicit UserDefaults(std::filesystem::path file, std::size_t maxFileBytes = kMaxJsonTextBytes);
  ~UserDefaults();
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  // The application context's defaults over "UserDefaults.json" in the
  // data folder, loaded at first use (a fresh context loads them afresh).
  static UserDefaults& standardUserDefaults();

  // The stored value, or null when absent.
  Json objectForKey(const std::string& key) const;
  // A text as is, a number or boolean as its text; nothing otherwise.
  std::optional<std::string> stringForKey(const std::string& key) const;
  std::int64_t integerForKey(const std::string& key) const;
  double doubleForKey(const std::string& key) const;
  bool boolForKey(const std::string& key) const;
  // The array or object stored, or nothing when the value is of another kind.
  std::optional<Json> arrayForKey(const std::string& key) const;
  std::optional<Json> dictionaryForKey(const std::string& key) const;
  // An array whose members are all texts, or nothing.
  std::optional<std::vector<std::string>> stringArrayForKey(const std::string& key) const;
  // Every stored key and value.
  Json dictionaryRepresentation() const;
  // Runs `read` on the stored value (null when absent) without copying it,
  // under the defaults' lock: `read` must not call the defaults.
  void readObject(const std::string& key, const std::function<void(const Json&)>& read) const;

  // Setting null removes the key. False (and a log line) when the file
  // could not hold the value: the key keeps the value it had.
  bool setObject(const Json& value, const std::string& key);
  bool setString(const std::string& value, const std::string& key);
  bool setInteger(std::int64_t value, const std::string& key);
  bool setDouble(double value, const std::string& key);
  bool setBool(bool value, const std::string& key);
  void removeObjectForKey(const std::string& key);
  // Sets `key` in memory only (readers see it at once); the file is written
  // by the next synchronize(), the next written change or the end of the
  // defaults. Setting null removes the key. False as setObject.
  bool stageObject(const Json& value, const std::string& key);

  // True when every change is on disk (writing staged changes, retrying a
  // write that failed).
  bool synchronize();
  // Writes the staged changes on the defaults' own background queue: the
  // caller does not wait for the disk. Calls made before that write begins
  // share it; the in-memory values stay what readers see; the defaults'
  // end (exit) waits for it.
  void synchronizeInBackground();
  // Whether a change is waiting for its write.
  bool hasUnsavedChanges() const;
  // How many times the file was written (successfully or not).
  std::uint64_t fileWrites() const;

  std::filesystem::path filePath() const;
  std::size_t maxFileBytes() const;

 private:
  class State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
