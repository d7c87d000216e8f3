#ifndef CHANNEL_UI_VLWEBPROGRESSLAYER_H_
#define CHANNEL_UI_VLWEBPROGRESSLAYER_H_
// A thin orange progress line for web pages: it creeps forward while the
// page loads (slower past 80 %, waiting at 97 %), jumps to the end when the
// page finishes and leaves 0.25 s later. Nothing creates it yet.
#include "channel/ui/VLTimer.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/ShapeView.h"

#include <memory>

namespace channel {

class VLWebProgressLayer : public platform::ShapeView {
 public:
  static std::shared_ptr<VLWebProgressLayer> create();
  ~VLWebProgressLayer() override;

  void startLoad();
  void finishedLoad();

 private:
  VLWebProgressLayer();
  void step();

  std::shared_ptr<VLTimer> timer_;
  platform::OneShotTimer removal_;
};

}  // namespace channel

#endif  // CHANNEL_UI_VLWEBPROGRESSLAYER_H_
