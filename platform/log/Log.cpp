#include "platform/log/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/sinks/syslog_sink.h>

#include <algorithm>
#include <array>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/log/RedactSecrets.h"
#include "platform/log/internal/LogOutputs.h"

namespace platform::log {
namespace {

spdlog::level::level_enum toSpdlog(Level level) {
  switch (level) {
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
  }
  return spdlog::level::err;
}

Level fromSpdlog(spdlog::level::level_enum level) {
  switch (level) {
    case spdlog::level::trace:
    case spdlog::level::debug: return Level::Debug;
    case spdlog::level::info: return Level::Info;
    case spdlog::level::warn: return Level::Warn;
    default: return Level::Error;
  }
}

class Outputs {
 public:
  Outputs()
      : all_(std::make_shared<spdlog::sinks::dist_sink_mt>()),
        logger_(std::make_shared<spdlog::logger>("gamehost", all_)) {
    auto standardError = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    standardError->set_pattern("%Y-%m-%d %H:%M:%S.%e %^%-7l%$ [%t] %v");
    all_->add_sink(std::move(standardError));
    logger_->set_level(spdlog::level::info);
    logger_->flush_on(spdlog::level::warn);
  }

  spdlog::logger& logger() { return *logger_; }
  spdlog::sinks::dist_sink_mt& all() { return *all_; }

  void setSyslog(std::shared_ptr<spdlog::sinks::sink> syslog) {
    std::lock_guard lock(syslogMutex_);
    if (syslog_) all_->remove_sink(syslog_);
    syslog_ = std::move(syslog);
    if (syslog_) all_->add_sink(syslog_);
  }

 private:
  std::shared_ptr<spdlog::sinks::dist_sink_mt> all_;
  std::shared_ptr<spdlog::logger> logger_;
  std::mutex syslogMutex_;
  std::shared_ptr<spdlog::sinks::sink> syslog_;
};

// Never destroyed: objects logging from their destructors at exit still find it.
Outputs& outputs() {
  static Outputs* const instance = new Outputs();
  return *instance;
}

// Writes a line made whole (redacted, cut) to every output.
void emit(Level level, std::string_view line) {
  outputs().logger().log(toSpdlog(level), spdlog::string_view_t(line.data(), line.size()));
}

// Kinds past this many share one count of their level: formats are the
// program's own texts, so only a message written whole makes new kinds
// without end.
constexpr std::size_t kMaxKinds = 1024;
// How much of a kind's format its count line shows.
constexpr std::size_t kShownFormatBytes = 96;

struct CountLine {
  Level level;
  std::string text;
};

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    return std::hash<std::string_view>{}(name);
  }
};

// Counts the lines of each kind in its window on the dispatch clock.
class KindLimiter {
 public:
  // Whether a line of `kind` at `level` may be written now; when not it is
  // counted. `due` receives the count lines of windows that have ended.
  bool admit(Level level, std::string_view kind, std::vector<CountLine>& due) {
    const Clock* clock = &platform::clock();
    const TimePoint now = clock->now();
    std::lock_guard lock(mutex_);
    // Times of another clock (a test's manual one comes and goes) do not
    // compare with these: every window starts again.
    if (clock != clock_ || now < lastNow_) {
      for (auto& kinds : kinds_) {
        for (auto& [name, counts] : kinds) takeCount(counts, due);
        kinds.clear();
      }
      clock_ = clock;
      nextDue_ = TimePoint::max();
    }
    lastNow_ = now;
    if (now >= nextDue_) takeEndedWindows(now, due);

    auto& kinds = kinds_[static_cast<std::size_t>(level)];
    auto found = kinds.find(kind);
    if (found == kinds.end()) {
      const std::string_view name = kinds.size() < kMaxKinds ? kind : std::string_view();
      found = kinds.find(name);
      if (found == kinds.end()) {
        Counts counts{level, now, 0, 0, std::string(name.substr(0, kShownFormatBytes))};
        found = kinds.emplace(std::string(name), std::move(counts)).first;
      }
    }
    Counts& counts = found->second;
    if (now >= counts.windowStart + kKindWindow) {
      takeCount(counts, due);
      counts.windowStart = now;
      counts.written = 0;
    }
    if (counts.written < kLinesPerKind) {
      ++counts.written;
      return true;
    }
    if (counts.dropped++ == 0) nextDue_ = std::min(nextDue_, counts.windowStart + kKindWindow);
    return false;
  }

 private:
  struct Counts {
    Level level;
    TimePoint windowStart;
    std::size_t written;
    std::size_t dropped;
    std::string shown;  // the head of the kind's format
  };

  static void takeCount(Counts& counts, std::vector<CountLine>& due) {
    if (counts.dropped == 0) return;
    due.push_back(
        {counts.level, fmt::format("… {} similar lines dropped: {}", counts.dropped,
                                   counts.shown.empty() ? "(many kinds)" : counts.shown)});
    counts.dropped = 0;
  }

  void takeEndedWindows(TimePoint now, std::vector<CountLine>& due) {
    nextDue_ = TimePoint::max();
    for (auto& kinds : kinds_) {
      for (auto& [name, counts] : kinds) {
        if (counts.dropped == 0) continue;
        const TimePoint end = counts.windowStart + kKindWindow;
        if (now >= end) {
          takeCount(counts, due);
          counts.windowStart = now;
          counts.written = 0;
        } else {
          nextDue_ = std::min(nextDue_, end);
        }
      }
    }
  }

  std::mutex mutex_;
  const Clock* clock_ = nullptr;
  TimePoint lastNow_{};
  TimePoint nextDue_ = TimePoint::max();
  std::array<std::unordered_map<std::string, Counts, NameHash, std::equal_to<>>, 4> kinds_;
};

// Never destroyed, like the outputs.
KindLimiter& limiter() {
  static KindLimiter* const instance = new KindLimiter();
  return *instance;
}

}  // namespace

namespace detail {

bool admit(Level level, std::string_view format) {
  if (level == Level::Debug) return true;
  std::vector<CountLine> due;
  const bool admitted = limiter().admit(level, format, due);
  for (const CountLine& line : due) emit(line.level, redactLogLine(line.text));
  return admitted;
}

void writeFormatted(Level level, fmt::string_view format, fmt::format_args args) {
  // One byte past the limit tells a line that runs over it.
  std::string head(kMaxLogLineBytes + 1, '\0');
  const auto made = fmt::vformat_to_n(head.data(), head.size(), format, args);
  head.resize(std::min(made.size, head.size()));
  emit(level, redactLogLine(head, kMaxLogLineBytes, made.size));
}

}  // namespace detail

void write(Level level, std::string_view message) {
  if (!isEnabled(level) || !detail::admit(level, message.substr(0, kKindNameBytes))) return;
  emit(level, redactLogLine(message));
}

bool isEnabled(Level level) {
  return outputs().logger().should_log(toSpdlog(level));
}

Level level() {
  return fromSpdlog(outputs().logger().level());
}

void setLevel(Level lowest) {
  outputs().logger().set_level(toSpdlog(lowest));
}

void enableSyslog(std::string_view ident) {
  outputs().setSyslog(std::make_shared<spdlog::sinks::syslog_sink_mt>(
      std::string(ident), LOG_PID, LOG_USER, /*enable_formatting=*/false));
}

void disableSyslog() {
  outputs().setSyslog(nullptr);
}

namespace detail {

void addOutput(std::shared_ptr<spdlog::sinks::sink> output) {
  outputs().all().add_sink(std::move(output));
}

void removeOutput(const std::shared_ptr<spdlog::sinks::sink>& output) {
  outputs().all().remove_sink(output);
}

}  // namespace detail
}  // namespace platform::log
