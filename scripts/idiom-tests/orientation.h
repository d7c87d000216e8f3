#pragma once
// Snippets for scripts/check-idioms --self-test: orientation named by a flag.
#include "platform/ui/DesignScale.h"

namespace idiomtests {

class Twin {
 public:
  explicit Twin(bool landscape);  // finds: orientation-flag
  void layout(bool portrait);     // finds: orientation-flag
  void place(bool isTall);        // finds: orientation-flag
  void show(bool animated);

 private:
  bool portrait_ = false;        // finds: orientation-flag
  const bool landscape_ = true;  // finds: orientation-flag
  bool hidden_ = false;
  platform::DesignOrientation orientation_ = platform::DesignOrientation::Landscape;
};

template <platform::DesignOrientation kOrientation>
struct TwinTable {
  // A twin's compile-time constant of its canvas is no flag.
  static constexpr bool kPortrait = kOrientation == platform::DesignOrientation::Portrait;
};

}  // namespace idiomtests
