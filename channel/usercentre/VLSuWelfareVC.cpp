/*
 * Gives the segmented base page its titles and one child controller for each title.
 */
#include "channel/usercentre/VLSuWelfareVC.h"

#include <memory>

#include "channel/usercentre/posts/VLActivityVC.h"
#include "channel/usercentre/welfare/VLGiftVC.h"
#include "channel/usercentre/welfare/VLServerVC.h"
#include "channel/usercentre/welfare/VLWelfareVC.h"

namespace channel {

std::vector<std::string> VLSuWelfareVC::segmentTitles() const {
  return {"福利", "活动", "礼包", "开服"};
}

// The children go in the same order as the entries of segmentTitles, so a change to one list needs
// the same change in the other.
void VLSuWelfareVC::addVcs() {
  addChildViewController(VLWelfareVC::fromStoryboard());
  addChildViewController(std::make_shared<VLActivityVC>());
  addChildViewController(VLGiftVC::fromStoryboard());
  addChildViewController(VLServerVC::fromStoryboard());
}

}  // namespace channel
