#ifndef PLATFORM_FOUNDATION_APPLICATIONNOTIFICATIONS_H_
#define PLATFORM_FOUNDATION_APPLICATIONNOTIFICATIONS_H_
// Names of the application's life-cycle and keyboard notifications, posted
// by the shell on the default centre.
namespace platform {

inline constexpr const char* UIApplicationDidBecomeActiveNotification =
    "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* UIApplicationWillResignActiveNotification =
    "UIApplicationWillResignActiveNotification";
inline constexpr const char* UIApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* UIApplicationDidEnterBackgroundNotification =
    "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* UIApplicationWillTerminateNotification =
    "UIApplicationWillTerminateNotification";
inline constexpr const char* UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";

}  // namespace platform

namespace platform {

// userInfo keys of the keyboard notifications: the keyboard's final frame as
// {"x", "y", "width", "height"} in points, and the animation length in seconds.
inline constexpr const char* UIKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* UIKeyboardAnimationDurationUserInfoKey =
    "UIKeyboardAnimationDurationUserInfoKey";

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_APPLICATIONNOTIFICATIONS_H_
