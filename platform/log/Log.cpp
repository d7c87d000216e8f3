#include "platform/log/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/sinks/syslog_sink.h>

#include <mutex>
#include <string>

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

}  // namespace

void write(Level level, std::string_view message) {
  auto& logger = outputs().logger();
  const auto spdlogLevel = toSpdlog(level);
  if (!logger.should_log(spdlogLevel)) return;
  const std::string redacted = redactLogLine(message);
  logger.log(spdlogLevel, spdlog::string_view_t(redacted.data(), redacted.size()));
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
