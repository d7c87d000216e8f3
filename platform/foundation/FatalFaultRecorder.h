#ifndef PLATFORM_FOUNDATION_FATALFAULTRECORDER_H_
#define PLATFORM_FOUNDATION_FATALFAULTRECORDER_H_
// Leaves a small record in a folder when the process dies of a fatal signal
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) or of std::terminate (an
// uncaught exception), so the next launch can report the crash.
//
//   FatalFaultRecorder::shared().install(dataPath("Crashes"));
//   ... next launch ...
//   for (auto& stored : FatalFaultRecorder::storedRecords(folder)) ...
//
// The handlers run on the thread's alternate signal stack, so a stack
// overflow is recorded too: install gives the calling thread one, and every
// thread the project starts has its own (platform/dispatch/SignalStack.h).
// The signal handler only uses what install prepared (the record's path, a
// line buffer, the previous handlers) and async-signal-safe calls; then it
// hands the signal to the handler that was there before (a sanitizer's, or
// the default action), so the process dies as it would have. One recorder is
// armed at a time in a process: the handlers are process-wide by nature.
// The application context's recorder disarms when the context ends.
//
// Record file, one "name value" a line, then the call stack:
//   gamehost-fault 1
//   kind signal | exception
//   fault SIGSEGV | the exception's type name
//   what <the exception's message, one line, secrets redacted, exceptions only>
//   time <Unix seconds>
//   stack
//   <one frame a line>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/values/Expected.h"

namespace platform {

struct FatalFaultRecord {
  std::string kind;  // "signal" or "exception"
  std::string fault;
  std::string what;
  std::int64_t time = 0;
  std::vector<std::string> stack;

  // The record as one readable text: fault, message, time and stack.
  std::string description() const;
};

class FatalFaultRecorder {
 public:
  // Records are at most this long; a longer file is not one of ours.
  static constexpr std::uintmax_t kMaxRecordBytes = 64 * 1024;

  // The application context's recorder.
  static FatalFaultRecorder& shared();

  FatalFaultRecorder();
  ~FatalFaultRecorder();
  FatalFaultRecorder(const FatalFaultRecorder&) = delete;
  FatalFaultRecorder& operator=(const FatalFaultRecorder&) = delete;

  // Arms the handlers, writing into `folder` (created here). Fails when the
  // folder cannot be made or another recorder is armed. Again on an armed
  // recorder: nothing changes.
  Expected<void> install(const std::filesystem::path& folder);
  bool isInstalled() const { return installed_; }
  // Where this process's record goes if it dies (empty until installed);
  // a forked child writes one of its own.
  std::filesystem::path recordPath() const;

  // A record file left by an earlier process: read, or why it cannot be
  // (too long, not a record).
  struct Stored {
    std::filesystem::path file;
    Expected<FatalFaultRecord> record;
  };
  // The records in `folder`, oldest first.
  static std::vector<Stored> storedRecords(const std::filesystem::path& folder);
  // The newest `limit` records in `folder` (by the time in their names),
  // oldest first, read; everything else in the folder (older records, what
  // is not a record) is removed. The folder is listed once and only those
  // records are read, so a folder full of junk costs one listing. A record
  // this process writes (its pid in the name) is left alone: it is written
  // while the process dies, and the next launch takes it. Any thread;
  // meant for a background queue.
  static std::vector<Stored> takeNewestRecords(const std::filesystem::path& folder,
                                               std::size_t limit);

 private:
  void uninstall();

  bool installed_ = false;
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_FATALFAULTRECORDER_H_
