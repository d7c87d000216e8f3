#ifndef CHANNEL_USERCENTRE_VLSUSTRATEGYVC_H_
#define CHANNEL_USERCENTRE_VLSUSTRATEGYVC_H_
#include <string>
#include <vector>

#include "channel/usercentre/shared/VLSuSegmentsVC.h"

namespace channel {

// The strategy tab: "攻略" (VLStrategyVC) and "评论" (VLPingVC), on a
// switch 240 wide.
class VLSuStrategyVC : public VLSuSegmentsVC {
 protected:
  std::string rootTitle() const override { return "攻略"; }
  std::vector<std::string> segmentTitles() const override;
  double segmentSwitchWidth(double) const override { return 240; }
  void addVcs() override;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_VLSUSTRATEGYVC_H_
