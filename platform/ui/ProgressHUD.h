#ifndef PLATFORM_UI_PROGRESSHUD_H_
#define PLATFORM_UI_PROGRESSHUD_H_
// The progress HUD: a transient status text with an icon (the "error" style
// also carries success texts) and a loading overlay with a spinner that
// swallows touches. One HUD at a time, on the key window, in front: a new
// show replaces what is shown. The calls may come from any thread; they take
// effect on the main queue (at once when made there). Tests read what was
// shown and for how long (history()).
//
// Timing, as the platform's HUD library: the HUD fades in over 0.15 s; a
// transient text then stays displayDurationForString(text) and fades out
// over 0.15 s. The display duration is
//     max(UTF-16 length × 0.06 s + 0.5 s, minimum), at most the maximum
// (minimum 1.5 s and no maximum unless set), so "领取成功" stays 1.5 s and a
// 30-character text 2.3 s. When a HUD is already fully shown, a new text
// starts its time at once.
//
// Touches: a transient text lets them through to the views below; the
// loading overlay (show, showWithStatus) covers the window and takes them.
#include "platform/dispatch/Clock.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class HudView;

class ProgressHUD {
 public:
  // Error, Success, Info: transient texts. Status: spinner with a text
  // (showWithStatus); Loading: spinner alone (show). Both stay until dismissed.
  enum class Kind { Error, Success, Info, Status, Loading };
  struct Shown {
    Kind kind;
    std::string text;
    TimePoint shownAt;
    // When it began to go: dismissed, timed out, or replaced by a new show.
    std::optional<TimePoint> hiddenAt;
    // Transient texts: how long it stays once faded in.
    std::optional<Duration> displayDuration;
  };

  static constexpr double kFadeDuration = 0.15;

  // A transient text that hides itself after displayDurationForString(text).
  static void showErrorWithStatus(const std::string& text);
  static void showSuccessWithStatus(const std::string& text);
  static void showInfoWithStatus(const std::string& text);
  // A spinner with an optional text that stays until dismissed.
  static void showWithStatus(const std::string& text = {});
  static void show();
  static void dismiss();
  static void dismissWithDelay(Duration delay);
  // Whether a HUD is shown and not going away (main queue).
  static bool isVisible();

  static Duration displayDurationForString(const std::string& text);
  static void setMinimumDismissTimeInterval(Duration interval);
  static void setMaximumDismissTimeInterval(std::optional<Duration> interval);

  // The view shown now, nullptr when none (main queue).
  static std::shared_ptr<HudView> currentView();
  // Every HUD shown in this application context, oldest first (main queue).
  static std::vector<Shown> history();
};

}  // namespace platform

#endif  // PLATFORM_UI_PROGRESSHUD_H_
