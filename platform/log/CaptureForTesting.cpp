/*
 * Records log lines by adding its own sink to the log's shared outputs for as long as the object
 * lives. Logging threads append to the sink, and the queries work on copies taken under the same
 * mutex. Lines held back by the log's level or its limit on repeats do not arrive.
 */
#include "platform/log/CaptureForTesting.h"

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <mutex>

#include "platform/log/internal/LogOutputs.h"

namespace platform::log {

class CaptureForTesting::Sink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<Line> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 protected:
  // base_sink holds its own mutex around these.
  void sink_it_(const spdlog::details::log_msg& message) override {
    const Level level = message.level <= spdlog::level::debug  ? Level::Debug
                        : message.level == spdlog::level::info ? Level::Info
                        : message.level == spdlog::level::warn ? Level::Warn
                                                               : Level::Error;
    // The payload is a view into the logger's buffer, so its bytes are copied to outlast the call.
    lines_.push_back({level, std::string(message.payload.data(), message.payload.size())});
  }
  void flush_() override {}

 private:
  std::vector<Line> lines_;
};

CaptureForTesting::CaptureForTesting(Level lowest)
    : sink_(std::make_shared<Sink>()), previousLevel_(level()) {
  // The threshold only goes down: with Warn asked for and Info set, Info stays.
  setLevel(std::min(lowest, previousLevel_));
  detail::addOutput(sink_);
}

CaptureForTesting::~CaptureForTesting() {
  detail::removeOutput(sink_);
  // Restores the level saved at construction, so overlapping captures must end in reverse order.
  setLevel(previousLevel_);
}

std::vector<CaptureForTesting::Line> CaptureForTesting::lines() const {
  return sink_->lines();
}

std::vector<std::string> CaptureForTesting::texts() const {
  std::vector<std::string> texts;
  for (auto& line : sink_->lines()) texts.push_back(std::move(line.text));
  return texts;
}

bool CaptureForTesting::contains(std::string_view fragment) const {
  const auto all = sink_->lines();
  return std::any_of(all.begin(), all.end(), [&](const Line& line) {
    return line.text.find(fragment) != std::string::npos;
  });
}

void CaptureForTesting::clear() {
  sink_->clear();
}

}  // namespace platform::log
