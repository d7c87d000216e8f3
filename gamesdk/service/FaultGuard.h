#ifndef GAMESDK_SERVICE_FAULTGUARD_H_
#define GAMESDK_SERVICE_FAULTGUARD_H_
// The guard that catches faults and hands each to its handler as a crash
// report. Categories are bits: 1 zombies, 2 unrecognised calls, 4
// dictionaries, 8 arrays and sets, 16 key-value observing, 32 timers, 128
// notification centre, 256 strings and attributed strings; a fault is
// handed on only when the guard is started and its category is in the mask.
//
// What this platform catches, and the category each becomes:
//   a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) or an
//   uncaught exception of another type          2 (a call the program could not answer)
//   an uncaught JSON exception (nlohmann::)      4 (dictionaries: replies are JSON objects)
//   an uncaught std::out_of_range, length_error  8 (arrays and sets: at(), reserve())
//   an uncaught std::invalid_argument, regex     256 (strings: stoi and friends)
// Nothing here stands for zombies, key-value observing, timers or the
// notification centre. A fatal fault ends the process: start() arms the
// recorder (platform/foundation/FatalFaultRecorder.h), which leaves a
// record in the data folder's "Crashes"; the next launch that reaches a
// role report hands the newest records to the handler with
// reportStoredFaults, each once: a record is deleted before it is handed on,
// whatever the server answers, so a crash is reported at most once and
// never retried. reportFault hands over a fault caught without ending the
// process. A fault's text is redacted (platform/log/RedactSecrets.h) before
// it is stored and again before it is sent. Any thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Forward.h"
#include "platform/values/Json.h"

namespace gamesdk {

class FaultGuardHandler {
 public:
  virtual ~FaultGuardHandler() = default;
  virtual void handleCrashException(const std::string& description, std::int64_t category,
                                    const platform::Json& extraInfo) = 0;
  // A fault an earlier run died of (its record is already deleted). Main
  // queue.
  virtual void handleStoredCrash(const std::string& description, std::int64_t category) = 0;
};

class ZRFaultGuard {
 public:
  static constexpr std::int64_t kUnrecognisedSelector = 2;
  static constexpr std::int64_t kDictionary = 4;
  static constexpr std::int64_t kArrayAndSet = 8;
  static constexpr std::int64_t kNotificationCenter = 128;
  static constexpr std::int64_t kString = 256;
  // Records read at one launch at most: the newest; older ones are deleted
  // unread.
  static constexpr std::size_t kMaxStoredFaultsPerLaunch = 8;

  // The application context's guard.
  static ZRFaultGuard& shared();

  void setHandler(std::weak_ptr<FaultGuardHandler> handler);
  void setCategoryMask(std::int64_t mask);
  // Starts guarding; arms the fatal-fault recorder on the data folder's
  // "Crashes" (a failure there is logged, the guard runs on).
  void start();

  std::int64_t categoryMask() const;
  bool isStarted() const;

  // A caught fault: handed to the handler when the guard runs and `category`
  // is guarded. Answers whether it was handed on. Without extra information
  // the handler gets null.
  bool reportFault(const std::string& description, std::int64_t category);
  bool reportFault(const std::string& description, std::int64_t category,
                   const platform::Json& extraInfo);

  // Hands the records of earlier runs' fatal faults to the handler. The
  // folder is read on a background queue (the newest
  // kMaxStoredFaultsPerLaunch records; everything else in it is removed),
  // every record read is deleted, and the readable ones of a guarded
  // category reach the handler on the main queue; the others are dropped
  // with a log line. Answers whether the reading started (the guard runs
  // and has a handler).
  bool reportStoredFaults();

  // The category a recorded fatal fault counts as (table above).
  static std::int64_t categoryOf(const platform::FatalFaultRecord& record);
  // Where the records are kept.
  static std::filesystem::path recordsFolder();

 private:
  // Where the records of earlier runs are read.
  std::shared_ptr<platform::SerialQueue> recordsQueue_;
  mutable std::mutex mutex_;
  std::weak_ptr<FaultGuardHandler> handler_;
  std::int64_t mask_ = 0;
  bool started_ = false;
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_FAULTGUARD_H_
