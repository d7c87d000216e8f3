#ifndef CHANNEL_HELPERBUTTON_KVDHELPERBTN_H_
#define CHANNEL_HELPERBUTTON_KVDHELPERBTN_H_
// The floating assistant button: a small picture button over the game,
// half hidden at a screen edge. The player drags it anywhere; released, it
// docks at the nearest edge (or stays where it was dropped in the middle);
// a tap opens the user centre, whose logout reaches the game as the login
// failure ("注销", "-9"). It also runs the online-time timer of a
// logged-in account: a report every 120 seconds, and the anti-addiction
// cover (VLGameOverView) when the server says the day's time is used up.
//
// One instance per application context, made at the first shared() and
// kept; it lies in the top window of its creation, whose size it keeps.
// Main queue only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/dispatch/Forward.h"
#include "platform/ui/Button.h"

namespace channel {

class LoginResult;

class KVDHelperBtn : public platform::Button {
 public:
  // Docking codes.
  enum : std::int32_t {
    kDockLeft = 0,
    kDockTop = 1,
    kDockRight = 2,
    kDockBottom = 3,
    kDockNone = 4
  };

  static constexpr double kSide = 60;
  static constexpr double kHeight = 90;
  static constexpr double kDockedAlpha = 0.5;
  static constexpr double kDraggingAlpha = 0.51;
  // Points per second of a glide.
  static constexpr double kGlideSpeed = 600;
  static constexpr double kDockDuration = 0.1;
  static constexpr double kArmDistance = 30;
  static constexpr int kReportIntervalSeconds = 120;

  using FailedCallback = std::function<void(const std::string& message, const std::string& code)>;

  static std::shared_ptr<KVDHelperBtn> shared();
  static void show();
  static void hide();

  // Logs "开启定时器", then requestTimer. A timer already running is
  // cancelled first.
  void startTimer();
  void requestTimer();

  // Cancels the online-time timer and drops it (a logout).
  void stopTimer();

  // The online-time timer; nullptr when none was started or a logout
  // dropped it (after the day's time ran out it is kept, cancelled).
  const std::shared_ptr<platform::RepeatingTimer>& timer() const { return timer_; }
  const std::shared_ptr<LoginResult>& loginData() const { return loginData_; }
  void setLoginData(std::shared_ptr<LoginResult> data) { loginData_ = std::move(data); }

  // The login window's failure callback: (message, code text).
  FailedCallback FailedBlock;

  double keyWindowWidth = 0;
  double keyWindowHeight = 0;
  bool isMoving = false;
  std::int32_t status = 0;
  std::int32_t btnAnimations = 0;
  std::int32_t screenFlag = 0;
  std::int32_t touchCount = 0;

  void setStatus(std::int32_t value);
  void touchesMoved(const platform::TouchSet& touches) override;
  void endDo();
  std::int32_t checkingDirection() const;
  void startAnimation(std::int32_t code);
  void starMoveToCenter(platform::Point point);
  void recordScreenStatus();
  void moveWhenTouchToChangesStatus();
  void doShowHelperVC();

  KVDHelperBtn();
  ~KVDHelperBtn() override;

 private:
  std::shared_ptr<platform::RepeatingTimer> timer_;
  std::shared_ptr<LoginResult> loginData_;

  void setUp();
  void showDockedRightLook();
  void showDockedLeftLook();
  void showDraggingLook();
  void timeIsUp(const std::weak_ptr<platform::RepeatingTimer>& firing);
};

}  // namespace channel

#endif  // CHANNEL_HELPERBUTTON_KVDHELPERBTN_H_
