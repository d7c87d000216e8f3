#ifndef PLATFORM_FOUNDATION_USERDEFAULTS_H_
#define PLATFORM_FOUNDATION_USERDEFAULTS_H_
// Persistent key-value settings of the application, kept as one JSON object
// in "UserDefaults.json" in the data folder.
//
// Readers see a change at once (memory is the truth); the file is written
// behind, on the defaults' own queue (WriteBehindFile.h), never on the
// caller's: every change asks for a write there, and the writes go in
// order, each of the values as they stand when it begins (changes made
// before it starts share it), atomically (temporary file and rename), so
// a process killed in the middle of a write leaves the old file or the
// new one. A change is never
// dropped: a write that fails is made again with the next change, and the
// changes still behind are written when the defaults end (exit) and before
// the next read of the file (readWholeFile, another defaults over it). A
// writer that changes one key many times in a burst stages its changes
// instead (stageObject), which asks for no write, and calls synchronize(),
// or synchronizeInBackground(), once afterwards. The standard defaults'
// first use (the launch) removes the temporary files that writes killed
// midway left in the data folder. A missing file starts
// empty; a damaged one is moved aside as "UserDefaults.json.corrupt" and the
// defaults start empty. A file that exists but cannot be read (permissions,
// I/O) is never written over: the defaults work in memory for the session.
//
// Each value's text is bounded (maxValueBytes, kMaxDefaultsValueBytes
// unless smaller): a value a server or a page hands to a store is far
// smaller, and the bound keeps a change cheap to measure on the main queue
// (the measure stops past it) and the file quick to load. The file never
// grows past what a read takes back (maxFileBytes, the JSON
// reader's limit unless smaller; nesting and members of one object as the
// reader allows). A change past either fails alone, with a log line; that
// key keeps its value and nothing else changes. A file
// larger than its limit reads as damaged; a stored value past the value
// bound is left out at load, with a log line, and the file written again
// without it.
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

// The longest text one stored value may take.
inline constexpr std::size_t kMaxDefaultsValueBytes = 64u * 1024u;

class UserDefaults {
 public:
  explicit UserDefaults(std::filesystem::path file, std::size_t maxFileBytes = kMaxJsonTextBytes,
                        std::size_t maxValueBytes = kMaxDefaultsValueBytes);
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

  // Setting null removes the key. False (and a log line) when the value is
  // past its bound or the file could not hold it: the key keeps the value
  // it had. The file is written behind (see above).
  bool setObject(const Json& value, const std::string& key);
  bool setString(const std::string& value, const std::string& key);
  bool setInteger(std::int64_t value, const std::string& key);
  bool setDouble(double value, const std::string& key);
  bool setBool(bool value, const std::string& key);
  void removeObjectForKey(const std::string& key);
  // Sets `key` in memory only (readers see it at once) and asks for no
  // write: the file is written by the next synchronize(), the next other
  // change or the end of the defaults. Setting null removes the key. False
  // as setObject.
  bool stageObject(const Json& value, const std::string& key);

  // Asks for a write of every change (staged ones too, retrying a write
  // that failed) on the defaults' queue, after the writes asked before.
  // Off the main queue the caller waits for it and gets true when every
  // change is on disk. On the main queue the caller never waits for the
  // disk (callers there only want the values kept, which they are): the
  // write goes behind and the answer is false only when the file cannot
  // be written this session.
  bool synchronize();
  // Asks for the write on the defaults' queue without waiting, from any
  // thread. Calls made before that write begins share it.
  void synchronizeInBackground();
  // Writes every change now and waits for the disk, from any thread (the
  // main queue too): for an exit that skips the context's end, which would
  // otherwise drop the writes still behind. True when all are on disk.
  bool flush();
  // Whether a change is waiting for its write.
  bool hasUnsavedChanges() const;
  // How many times the file was written (successfully or not).
  std::uint64_t fileWrites() const;

  std::filesystem::path filePath() const;
  std::size_t maxFileBytes() const;
  std::size_t maxValueBytes() const;

 private:
  class State;
  std::unique_ptr<State> state_;
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_USERDEFAULTS_H_
