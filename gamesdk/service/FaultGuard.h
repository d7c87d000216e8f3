#pragma once
// The guard that catches misuse of the foundation types (unrecognised calls,
// dictionaries, arrays and sets, the notification centre, strings) and hands
// each caught fault to its handler. This stand-in catches nothing by itself:
// code and tests report faults through reportFault, which passes a fault of
// a guarded category to the handler, on the reporting thread, once the
// guard is started.
//
// Categories are bits: 1 zombies, 2 unrecognised calls, 4 dictionaries,
// 8 arrays and sets, 16 key-value observing, 32 timers, 128 notification
// centre, 256 strings and attributed strings. Any thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/values/Json.h"

namespace gamesdk {

class FaultGuardHandler {
 public:
  virtual ~FaultGuardHandler() = default;
  virtual void handleCrashException(const std::string& description, std::int64_t category,
                                    const platform::Json& extraInfo) = 0;
};

class ZRFaultGuard {
 public:
  static constexpr std::int64_t kUnrecognisedSelector = 2;
  static constexpr std::int64_t kDictionary = 4;
  static constexpr std::int64_t kArrayAndSet = 8;
  static constexpr std::int64_t kNotificationCenter = 128;
  static constexpr std::int64_t kString = 256;

  // The application context's guard.
  static ZRFaultGuard& shared();

  void setHandler(std::weak_ptr<FaultGuardHandler> handler);
  void setCategoryMask(std::int64_t mask);
  void start();

  std::int64_t categoryMask() const;
  bool isStarted() const;

  // A caught fault: handed to the handler when the guard runs and `category`
  // is guarded. Answers whether it was handed on.
  bool reportFault(const std::string& description, std::int64_t category,
                   const platform::Json& extraInfo = {});

 private:
  mutable std::mutex mutex_;
  std::weak_ptr<FaultGuardHandler> handler_;
  std::int64_t mask_ = 0;
  bool started_ = false;
};

}  // namespace gamesdk
