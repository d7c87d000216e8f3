#ifndef CHANNEL_USERCENTRE_VLSUWELFAREVC_H_
#define CHANNEL_USERCENTRE_VLSUWELFAREVC_H_
#include <string>
#include <vector>

#include "channel/usercentre/shared/VLSuSegmentsVC.h"

namespace channel {

// The welfare tab: "福利" (VLWelfareVC), "活动" (VLActivityVC), "礼包"
// (VLGiftVC) and "开服" (VLServerVC).
class VLSuWelfareVC : public VLSuSegmentsVC {
 protected:
  std::string rootTitle() const override { return "福利"; }
  std::vector<std::string> segmentTitles() const override;
  double segmentSwitchWidth(double viewWidth) const override { return viewWidth - 64; }
  void addVcs() override;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_VLSUWELFAREVC_H_
