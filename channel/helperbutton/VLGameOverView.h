#ifndef CHANNEL_HELPERBUTTON_VLGAMEOVERVIEW_H_
#define CHANNEL_HELPERBUTTON_VLGAMEOVERVIEW_H_
// The anti-addiction cover: a dim layer over the whole screen with a white
// box that says the day's play time is used up. It has no button and
// takes every touch until the application ends.
#include <memory>

#include "platform/ui/View.h"

namespace channel {

class VLGameOverView : public platform::View {
 public:
  static constexpr const char* kTitle = "防沉迷提示";
  static constexpr const char* kMessage =
      "根据国家规定，未成年玩家每日在线时间受限。您今天的游戏时间已经到达上限。";

  // initWithFrame: the view with its box built.
  static std::shared_ptr<VLGameOverView> initWithFrame(const platform::Rect& frame);

  explicit VLGameOverView(const platform::Rect& frame);

 private:
  void _initUI();
};

}  // namespace channel

#endif  // CHANNEL_HELPERBUTTON_VLGAMEOVERVIEW_H_
