#include "platform/foundation/FatalFaultRecorder.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <typeinfo>

#include "platform/dispatch/SignalStack.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/log/Log.h"
#include "platform/log/RedactSecrets.h"

namespace platform {
namespace {

constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 64;
constexpr std::string_view kRecordHeader = "gamehost-fault 1";
constexpr std::string_view kRecordPrefix = "fault-";

// Everything a handler touches, made before any fault. A signal handler
// cannot be handed state, so the armed recorder's copy is reached through
// one pointer; it is set and cleared only by install and uninstall.
struct ArmedRecorder {
  char folder[3072] = {};
  long long installTime = 0;
  char path[4096] = {};
  std::array<struct sigaction, kFatalSignals.size()> previous{};
  std::terminate_handler previousTerminate = nullptr;
  std::atomic<bool> recording{false};
  void* frames[kMaxFrames] = {};
  char line[1024] = {};
};

std::atomic<ArmedRecorder*> armedRecorder{nullptr};

const char* signalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
  }
}

// ---- async-signal-safe writing: write(2) of texts made without allocating

// Writes `value` in decimal ending at `end`; answers where it starts.
char* decimalBefore(char* end, long long value) {
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
  do {
    *--end = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--end = '-';
  return end;
}

// "<folder>/fault-<install time>-<pid>.txt" into `out`: the pid read at the
// fault, so a forked child leaves a record of its own.
void recordPathInto(char* out, std::size_t capacity, const char* folder, long long installTime,
                    long long pid) {
  std::size_t used = 0;
  const auto append = [&](const char* text) {
    for (; *text != '\0' && used + 1 < capacity; ++text) out[used++] = *text;
  };
  char digits[24];
  append(folder);
  append("/fault-");
  digits[23] = '\0';
  append(decimalBefore(digits + 23, installTime));
  append("-");
  append(decimalBefore(digits + 23, pid));
  append(".txt");
  out[used] = '\0';
}

class RecordWriter {
 public:
  RecordWriter(int fd, char* buffer, std::size_t capacity)
      : fd_(fd), buffer_(buffer), capacity_(capacity) {}
  ~RecordWriter() { flush(); }

  RecordWriter& text(const char* text) {
    for (; *text != '\0'; ++text) put(*text);
    return *this;
  }
  // One line of outside text: line breaks become spaces, so it cannot
  // forge the record's other lines.
  RecordWriter& oneLine(const char* text, std::size_t limit) {
    for (std::size_t i = 0; text[i] != '\0' && i < limit; ++i)
      put(text[i] == '\n' || text[i] == '\r' ? ' ' : text[i]);
    return *this;
  }
  RecordWriter& number(long long value) {
    char digits[24];
    digits[23] = '\0';
    return text(decimalBefore(digits + 23, value));
  }
  void flush() {
    std::size_t done = 0;
    while (done < used_) {
      const ssize_t wrote = ::write(fd_, buffer_ + done, used_ - done);
      if (wrote <= 0) break;  // disk full or closed: the record is lost, the process still dies
      done += static_cast<std::size_t>(wrote);
    }
    used_ = 0;
  }

 private:
  void put(char c) {
    if (used_ == capacity_) flush();
    buffer_[used_++] = c;
  }

  int fd_;
  char* buffer_;
  std::size_t capacity_;
  std::size_t used_ = 0;
};

// Writes the record; `fault` and `what` may be null. Async-signal-safe
// (backtrace was loaded at install, backtrace_symbols_fd does not allocate).
void writeRecord(ArmedRecorder& armed, const char* kind, const char* fault, const char* what) {
  recordPathInto(armed.path, sizeof armed.path, armed.folder, armed.installTime, ::getpid());
  const int fd = ::open(armed.path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const int frames = ::backtrace(armed.frames, kMaxFrames);
  {
    RecordWriter out(fd, armed.line, sizeof armed.line);
    out.text(kRecordHeader.data()).text("\nkind ").text(kind).text("\nfault ");
    out.oneLine(fault ? fault : "unknown", 256).text("\n");
    if (what) out.text("what ").oneLine(what, 512).text("\n");
    out.text("time ").number(static_cast<long long>(::time(nullptr))).text("\nstack\n");
  }
  // Frame 0 and 1 are this function and the handler.
  if (frames > 2) ::backtrace_symbols_fd(armed.frames + 2, frames - 2, fd);
  ::close(fd);
}

int signalIndex(int signal) {
  const auto found = std::find(kFatalSignals.begin(), kFatalSignals.end(), signal);
  return found == kFatalSignals.end() ? -1 : static_cast<int>(found - kFatalSignals.begin());
}

void onFatalSignal(int signal, siginfo_t* info, void* /*context*/) {
  ArmedRecorder* armed = armedRecorder.load();
  const int index = signalIndex(signal);
  if (armed == nullptr || index < 0) {
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  // Only the first fault writes; one of the handler itself or of a second
  // thread goes straight on to the previous action.
  if (!armed->recording.exchange(true)) writeRecord(*armed, "signal", signalName(signal), nullptr);
  // Hand the signal on as if this handler had never been there: a fault
  // raised by the processor happens again on return and reaches the
  // previous handler (a sanitizer's report, or the default core dump); a
  // sent one (abort, kill) is sent again.
  ::sigaction(signal, &armed->previous[static_cast<std::size_t>(index)], nullptr);
  if (info == nullptr || info->si_code <= 0) ::raise(signal);
}

// The current exception's type and message, for the record.
void onTerminate() {
  ArmedRecorder* armed = armedRecorder.load();
  if (armed != nullptr && !armed->recording.exchange(true)) {
    const char* type = "no exception";
    const char* what = nullptr;
    std::string message;
    char* demangled = nullptr;
    if (const std::type_info* thrown = abi::__cxa_current_exception_type()) {
      int status = 0;
      demangled = abi::__cxa_demangle(thrown->name(), nullptr, nullptr, &status);
      type = status == 0 && demangled ? demangled : thrown->name();
      try {
        std::rethrow_exception(std::current_exception());
      } catch (const std::exception& exception) {
        // Redacted before it is written: a record is never stored in clear.
        message = redactSecrets(exception.what());
        what = message.c_str();
      } catch (...) {
      }
    }
    writeRecord(*armed, "exception", type, what);
    std::free(demangled);
  }
  // The abort that follows is already recorded (`recording` stays set).
  if (armed != nullptr && armed->previousTerminate) armed->previousTerminate();
  std::abort();
}

Expected<FatalFaultRecord> readRecord(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) return unexpected(1, "unreadable: " + error.message());
  if (size > FatalFaultRecorder::kMaxRecordBytes)
    return unexpected(2, "too long (" + std::to_string(size) + " bytes)");
  std::ifstream in(file, std::ios::binary);
  std::string line;
  if (!std::getline(in, line) || line != kRecordHeader) return unexpected(3, "not a fault record");
  FatalFaultRecord record;
  bool inStack = false;
  while (std::getline(in, line)) {
    if (inStack) {
      if (!line.empty()) record.stack.push_back(line);
      continue;
    }
    if (line == "stack") {
      inStack = true;
      continue;
    }
    const auto space = line.find(' ');
    const std::string name = line.substr(0, space);
    const std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
    if (name == "kind") {
      record.kind = value;
    } else if (name == "fault") {
      record.fault = value;
    } else if (name == "what") {
      record.what = redactSecrets(value);  // a record an older build left in clear
    } else if (name == "time") {
      char* end = nullptr;
      record.time = std::strtoll(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0') return unexpected(3, "not a fault record (bad time)");
    }
  }
  if ((record.kind != "signal" && record.kind != "exception") || record.fault.empty() || !inStack)
    return unexpected(3, "not a fault record (incomplete)");
  return record;
}

// The time in a record's name, "fault-<time>-<pid>.txt"; nothing for any
// other name.
std::optional<long long> recordNameTime(std::string_view name) {
  constexpr std::string_view kSuffix = ".txt";
  if (name.rfind(kRecordPrefix, 0) != 0 || name.size() <= kRecordPrefix.size() + kSuffix.size() ||
      name.substr(name.size() - kSuffix.size()) != kSuffix)
    return std::nullopt;
  const std::string_view middle =
      name.substr(kRecordPrefix.size(), name.size() - kRecordPrefix.size() - kSuffix.size());
  const auto dash = middle.find('-');
  const auto digits = [](std::string_view part) {
    return !part.empty() && part.size() <= 18 &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (dash == std::string_view::npos || !digits(middle.substr(0, dash)) ||
      !digits(middle.substr(dash + 1)))
    return std::nullopt;
  return std::stoll(std::string(middle.substr(0, dash)));
}

}  // namespace

std::string FatalFaultRecord::description() const {
  std::ostringstream out;
  out << (kind == "signal" ? "fatal signal " : "uncaught exception ") << fault;
  if (!what.empty()) out << ": " << what;
  out << "\ntime: " << time << "\nstack:";
  for (const auto& frame : stack) out << "\n" << frame;
  return out.str();
}

FatalFaultRecorder& FatalFaultRecorder::shared() {
  return ApplicationContext::current().service<FatalFaultRecorder>();
}

FatalFaultRecorder::FatalFaultRecorder() = default;

FatalFaultRecorder::~FatalFaultRecorder() {
  uninstall();
}

Expected<void> FatalFaultRecorder::install(const std::filesystem::path& folder) {
  if (installed_) return {};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return unexpected(1, "cannot make " + folder.string() + ": " + error.message());
  auto armed = std::make_unique<ArmedRecorder>();
  const std::string folderText = std::filesystem::absolute(folder).string();
  if (folderText.size() >= sizeof armed->folder)
    return unexpected(2, "the fault record folder's path is too long");
  std::memcpy(armed->folder, folderText.c_str(), folderText.size() + 1);
  armed->installTime = static_cast<long long>(::time(nullptr));
  // backtrace loads libgcc on its first call, which may allocate: not in a
  // handler.
  ::backtrace(armed->frames, kMaxFrames);
  // The arming thread (the main thread at launch) gets the stack the
  // handlers run on when its own is used up; the project's other threads
  // get theirs when they start (platform/dispatch/Thread.h).
  if (!ensureSignalStack())
    log::warn("fault recorder: no alternate signal stack; a stack overflow leaves no record");

  ArmedRecorder* expected = nullptr;
  if (!armedRecorder.compare_exchange_strong(expected, armed.get()))
    return unexpected(3, "another fault recorder is armed");
  struct sigaction action {};
  action.sa_sigaction = &onFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
    ::sigaction(kFatalSignals[i], &action, &armed->previous[i]);
  armed->previousTerminate = std::set_terminate(&onTerminate);
  armed.release();
  installed_ = true;
  return {};
}

std::filesystem::path FatalFaultRecorder::recordPath() const {
  const ArmedRecorder* armed = armedRecorder.load();
  if (!installed_ || armed == nullptr) return {};
  char path[sizeof armed->path];
  recordPathInto(path, sizeof path, armed->folder, armed->installTime, ::getpid());
  return path;
}

void FatalFaultRecorder::uninstall() {
  if (!installed_) return;
  ArmedRecorder* armed = armedRecorder.load();
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
    ::sigaction(kFatalSignals[i], &armed->previous[i], nullptr);
  std::set_terminate(armed->previousTerminate);
  armedRecorder.store(nullptr);
  delete armed;
  installed_ = false;
}

std::vector<FatalFaultRecorder::Stored> FatalFaultRecorder::storedRecords(
    const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const auto name = it->path().filename().string();
    if (name.rfind(kRecordPrefix, 0) == 0 && it->is_regular_file(error))
      files.push_back(it->path());
  }
  // Names carry the time first: sorted by name is oldest first (within a
  // number of digits, which Unix seconds keep until 2286).
  std::sort(files.begin(), files.end());
  std::vector<Stored> records;
  for (const auto& file : files) records.push_back(Stored{file, readRecord(file)});
  return records;
}

std::vector<FatalFaultRecorder::Stored> FatalFaultRecorder::takeNewestRecords(
    const std::filesystem::path& folder, std::size_t limit) {
  struct Named {
    long long time;
    std::filesystem::path file;
  };
  std::vector<Named> records;
  std::vector<std::filesystem::path> others;
  // A record of this process is none of an earlier one's: it is being
  // written while the process dies (its other threads still run meanwhile;
  // a sanitizer's report takes a while), and goes out at the next launch.
  const std::string ownEnd = "-" + std::to_string(::getpid()) + ".txt";
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code kind;
    const std::string name = it->path().filename().string();
    const auto time = recordNameTime(name);
    if (time && name.ends_with(ownEnd)) continue;
    if (time && it->is_regular_file(kind))
      records.push_back(Named{*time, it->path()});
    else
      others.push_back(it->path());
  }
  const auto newerFirst = [](const Named& a, const Named& b) {
    return a.time != b.time ? a.time > b.time : a.file > b.file;
  };
  const std::size_t kept = std::min(limit, records.size());
  std::partial_sort(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(kept),
                    records.end(), newerFirst);
  for (std::size_t i = kept; i < records.size(); ++i) others.push_back(records[i].file);
  records.resize(kept);
  for (const auto& other : others) {
    std::error_code ignored;
    std::filesystem::remove_all(other, ignored);
  }
  std::vector<Stored> taken;
  for (auto it = records.rbegin(); it != records.rend(); ++it)
    taken.push_back(Stored{it->file, readRecord(it->file)});
  return taken;
}

}  // namespace platform
