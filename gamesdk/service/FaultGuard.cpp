/*
 * Passes faults to one weakly held handler along two paths: reportFault calls it at once on the
 * caller's thread, while reportStoredFaults reads crash records on a serial queue and delivers
 * them on the main queue. Both need start() first and a category that shares a bit with the mask,
 * which begins at 0 and so lets nothing through until it is set. The mutex covers the handler, the
 * mask and the started flag, and is released before the handler is called.
 */
#include "gamesdk/service/FaultGuard.h"

#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/FatalFaultRecorder.h"
#include "platform/log/Log.h"

namespace gamesdk {
namespace {

// Holds just what the handler needs, so it can move to the main queue after the record itself is
// gone.
struct StoredCrashReport {
  std::string description;
  std::int64_t category;
};

using StoredCrashDelivery = std::function<void(const std::vector<StoredCrashReport>&)>;

}  // namespace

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
    // The inner block frees the mutex before the recorder is installed. The flag stays set if that
    // install fails, so caught faults are still reported.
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

bool ZRFaultGuard::reportFault(const std::string& description, std::int64_t category) {
  return reportFault(description, category, platform::Json());
}

bool ZRFaultGuard::reportFault(const std::string& description, std::int64_t category,
                               const platform::Json& extraInfo) {
  std::shared_ptr<FaultGuardHandler> handler;
  {
    std::lock_guard lock(mutex_);
    // With mask 12 (4 + 8), category 8 passes and category 2 does not, because 12 & 2 is 0.
    // Category 0 never passes.
    if (!started_ || (mask_ & category) == 0) return false;
    // The shared pointer keeps the handler alive through the call below, which runs outside the
    // mutex so that the handler may call back into the guard without deadlock.
    handler = handler_.lock();
  }
  if (!handler) return false;
  handler->handleCrashException(description, category, extraInfo);
  return true;
}

bool ZRFaultGuard::reportStoredFaults() {
  // The handler gets the records on the main queue, held weakly until then.
  StoredCrashDelivery deliver;
  std::int64_t mask = 0;
  {
    std::lock_guard lock(mutex_);
    if (!started_ || handler_.expired()) return false;
    deliver = platform::bindWeak(
        handler_, [](FaultGuardHandler& handler, const std::vector<StoredCrashReport>& reports) {
          for (const auto& report : reports)
            handler.handleStoredCrash(report.description, report.category);
        });
    // The mask is copied now, so a later setCategoryMask does not change this reading.
    mask = mask_;
    // Created on first use, under the mutex so that two threads cannot each make one, then reused
    // so that readings run one after another.
    if (!recordsQueue_) recordsQueue_ = platform::SerialQueue::create("crash-records");
  }
  // Captures values and not `this`, so the task does not depend on the guard's lifetime.
  recordsQueue_->async([folder = recordsFolder(), deliver = std::move(deliver), mask]() mutable {
    std::vector<StoredCrashReport> reports;
    for (auto& stored :
         platform::FatalFaultRecorder::takeNewestRecords(folder, kMaxStoredFaultsPerLaunch)) {
      // Gone before it is sent: at most once, whatever the answer.
      std::error_code ignored;
      // The error_code overload keeps a failed removal from throwing inside the queue's task.
      std::filesystem::remove(stored.file, ignored);
      const auto name = stored.file.filename().string();
      if (!stored.record.has_value()) {
        platform::log::warn("fault guard: crash record {} dropped: {}", name,
                            stored.record.error().message);
        continue;
      }
      const std::int64_t category = categoryOf(*stored.record);
      // The file was removed above, so a record refused here does not come back when a later
      // launch widens the mask.
      if ((mask & category) == 0) {
        platform::log::warn("fault guard: crash record {} dropped: its category is not guarded",
                            name);
        continue;
      }
      reports.push_back(StoredCrashReport{stored.record->description(), category});
    }
    if (reports.empty()) return;
    platform::mainQueue()->async(
        [deliver = std::move(deliver), reports = std::move(reports)] { deliver(reports); });
  });
  return true;
}

std::int64_t ZRFaultGuard::categoryOf(const platform::FatalFaultRecord& record) {
  if (record.kind != "exception") return kUnrecognisedSelector;
  const std::string_view type = record.fault;
  // A substring test, since the JSON exception types sit in nested namespaces; the standard types
  // below are compared by full name.
  if (type.find("nlohmann::") != std::string_view::npos) return kDictionary;
  if (type == "std::out_of_range" || type == "std::length_error") return kArrayAndSet;
  if (type == "std::invalid_argument" || type == "std::regex_error") return kString;
  // Other exception types, such as std::runtime_error, end here with category 2.
  return kUnrecognisedSelector;
}

std::filesystem::path ZRFaultGuard::recordsFolder() {
  return platform::dataPath("Crashes");
}

}  // namespace gamesdk
