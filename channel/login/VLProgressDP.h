#ifndef CHANNEL_LOGIN_VLPROGRESSDP_H_
#define CHANNEL_LOGIN_VLPROGRESSDP_H_
// A dotted loading view of the login window that no road shows. Main queue
// only.
#include <memory>
#include <string>
#include <vector>

#include "platform/dispatch/Timer.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace channel {

// A ring of nine grey dots that shrink in turn and a title followed by one
// to three dots changing every 0.2 s.
class VLProgressDP : public platform::View {
 public:
  static constexpr int kDots = 9;
  static constexpr double kStepSeconds = 0.2;
  explicit VLProgressDP(const platform::Rect& frame);

  void setTitle(const std::string& title);
  void start();
  void stop();
  int step() const { return step_; }
  std::string shownTitle() const;
  const std::vector<std::shared_ptr<platform::View>>& dots() const { return dots_; }

 private:
  void tick();
  std::vector<std::shared_ptr<platform::View>> dots_;
  std::shared_ptr<platform::Label> titleL_;
  std::string title_;
  int step_ = 0;
  platform::RepeatingTimer timer_;
};

}  // namespace channel

#endif  // CHANNEL_LOGIN_VLPROGRESSDP_H_
