#include "gamesdk/service/FaultGuard.h"

#include <string_view>
#include <system_error>
#include <utility>

#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/FatalFaultRecorder.h"
#include "platform/log/Log.h"

namespace gamesdk {

ZRFaultGuard& ZRFaultGuard::shared() {
  return platform::ApplicationContext::current().service<ZRFaultGuard>();
}

void ZRFaultGuard::setHandler(std::weak_ptr<FaultGuardHandler> handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

void ZRFaultGuard::setCategoryMask(std::int64_t mask) {
  std::lock_guard lock(mutex_);
  mask_ = mask;
}

void ZRFaultGuard::start() {
  {
    std::lock_guard lock(mutex_);
    started_ = true;
  }
  auto armed = platform::FatalFaultRecorder::shared().install(recordsFolder());
  if (!armed.has_value())
    platform::log::warn("fault guard: crashes will not be recorded: {}", armed.error().message);
}

std::int64_t ZRFaultGuard::categoryMask() const {
  std::lock_guard lock(mutex_);
  return mask_;
}

bool ZRFaultGuard::isStarted() const {
  std::lock_guard lock(mutex_);
  return started_;
}

bool ZRFaultGuard::reportFault(const std::string& description, std::int64_t category,
                               const platform::Json& extraInfo) {
  std::shared_ptr<FaultGuardHandler> handler;
  {
    std::lock_guard lock(mutex_);
    if (!started_ || (mask_ & category) == 0) return false;
    handler = handler_.lock();
  }
  if (!handler) return false;
  handler->handleCrashException(description, category, extraInfo);
  return true;
}

std::size_t ZRFaultGuard::reportStoredFaults() {
  std::shared_ptr<FaultGuardHandler> handler;
  std::int64_t mask = 0;
  {
    std::lock_guard lock(mutex_);
    if (!started_) return 0;
    handler = handler_.lock();
    mask = mask_;
  }
  if (!handler) return 0;
  const auto drop = [](const std::filesystem::path& file, std::string_view why) {
    platform::log::warn("fault guard: crash record {} dropped: {}", file.filename().string(), why);
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  };
  std::size_t handed = 0;
  for (auto& stored : platform::FatalFaultRecorder::storedRecords(recordsFolder())) {
    if (handed == kMaxStoredFaultsPerLaunch) break;
    if (!stored.record.has_value()) {
      drop(stored.file, stored.record.error().message);
      continue;
    }
    const std::int64_t category = categoryOf(*stored.record);
    if ((mask & category) == 0) {
      drop(stored.file, "its category is not guarded");
      continue;
    }
    handler->handleStoredCrash(stored.record->description(), category,
                               [file = stored.file](bool accepted) {
                                 if (!accepted) return;
                                 std::error_code ignored;
                                 std::filesystem::remove(file, ignored);
                               });
    ++handed;
  }
  return handed;
}

std::int64_t ZRFaultGuard::categoryOf(const platform::FatalFaultRecord& record) {
  if (record.kind != "exception") return kUnrecognisedSelector;
  const std::string_view type = record.fault;
  if (type.find("nlohmann::") != std::string_view::npos) return kDictionary;
  if (type == "std::out_of_range" || type == "std::length_error") return kArrayAndSet;
  if (type == "std::invalid_argument" || type == "std::regex_error") return kString;
  return kUnrecognisedSelector;
}

std::filesystem::path ZRFaultGuard::recordsFolder() {
  return platform::dataPath("Crashes");
}

}  // namespace gamesdk
