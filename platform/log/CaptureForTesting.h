#ifndef PLATFORM_LOG_CAPTUREFORTESTING_H_
#define PLATFORM_LOG_CAPTUREFORTESTING_H_
// Collects what the log writes while it lives, after redaction, so a test can
// check what reached the outputs. Lowers the log level to `lowest` meanwhile.
//
//   platform::log::CaptureForTesting capture;
//   runTheCode();
//   EXPECT_TRUE(capture.contains("token=***"));
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

namespace platform::log {

class CaptureForTesting {
 public:
  struct Line {
    Level level;
    std::string text;
  };

  explicit CaptureForTesting(Level lowest = Level::Debug);
  ~CaptureForTesting();
  CaptureForTesting(const CaptureForTesting&) = delete;
  CaptureForTesting& operator=(const CaptureForTesting&) = delete;

  std::vector<Line> lines() const;
  std::vector<std::string> texts() const;
  // Whether any captured line holds `fragment`.
  bool contains(std::string_view fragment) const;
  void clear();

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
  Level previousLevel_;
};

}  // namespace platform::log

#endif  // PLATFORM_LOG_CAPTUREFORTESTING_H_
