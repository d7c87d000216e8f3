#pragma once
// Snippets for scripts/check-idioms --self-test: orientation named by a flag.
#include "platform/ui/DesignScale.h"
#include "platform/ui/Screen.h"

#include <atomic>
#include <optional>

namespace idiomtests {

// An orientation of a file's own, and a flag in a wrapper.
enum class Facing : bool { Portrait, Landscape };
struct Flag {
  bool on = false;
};
struct IsPortrait {
  bool value = false;
};
using Orientation = int;
using IsLandscape = bool;
enum class Screen { Gifts, PortraitGifts };

class Twin {
 public:
  explicit Twin(bool landscape);  // finds: orientation-flag
  static constexpr auto kTall = platform::DesignOrientation::Portrait;
  explicit Twin(platform::DesignOrientation orientation)
      : orientation_(orientation), compact_(orientation == kTall) {}  // finds: orientation-flag
  void layout(bool portrait);                                         // finds: orientation-flag
  void place(bool isTall);                                            // finds: orientation-flag
  void show(bool animated);

 private:
  bool portrait_ = false;        // finds: orientation-flag
  const bool landscape_ = true;  // finds: orientation-flag
  bool hidden_ = false;
  platform::DesignOrientation orientation_ = platform::DesignOrientation::Landscape;
  // The same flag kept in an integer, an alias, an enum or a wrapper.
  int landscapeMode_ = 0;                // finds: orientation-flag
  Orientation layout_ = 0;               // finds: orientation-flag
  Facing facing_ = Facing::Landscape;    // finds: orientation-flag
  std::optional<bool> portraitNow_;      // finds: orientation-flag
  std::atomic<int> orientationCode_{0};  // finds: orientation-flag
  Flag landscapeFlag_;                   // finds: orientation-flag
  IsPortrait shape_;                     // finds: orientation-flag
  // Clean: sizes named for a canvas, a count, a wrapper of something else.
  int landscapeWidth_ = 0;
  double portraitScale_ = 1.0;
  Flag hiddenFlag_;
  std::optional<int> count_;
  std::optional<platform::DesignOrientation> canvas_;
  unsigned isLandscape_ : 1;    // finds: orientation-flag
  std::atomic_bool wide_;       // finds: orientation-flag
  void set(IsLandscape value);  // finds: orientation-flag
  // The orientation under another name.
  int shapeCode_ = static_cast<int>(kTall);  // finds: orientation-flag
  bool big_ = orientation_ == kTall;         // finds: orientation-flag
  bool compact_ = false;
  int columns_ = orientation_ == platform::DesignOrientation::Portrait ? 3 : 4;
  // A value chosen per canvas is no flag, nor is the platform's own mask.
  Screen pick(Screen landscape, Screen portrait);
  platform::InterfaceOrientationMask supported_ = platform::InterfaceOrientationMask::Portrait;
};

void rotate(int orientation);  // finds: orientation-flag
void resize(int portraitHeight);

template <platform::DesignOrientation kOrientation>
struct TwinTable {
  // A twin's compile-time constant of its canvas is no flag.
  static constexpr bool kPortrait = kOrientation == platform::DesignOrientation::Portrait;
};

}  // namespace idiomtests
