/*
 * Supplies the strategy tab's two segments; titles and child screens pair up by position, so both
 * lists must keep the same order.
 */
#include "channel/usercentre/VLSuStrategyVC.h"

#include <memory>

#include "channel/usercentre/posts/VLPingVC.h"
#include "channel/usercentre/posts/VLStrategyVC.h"

namespace channel {

std::vector<std::string> VLSuStrategyVC::segmentTitles() const {
  return {"攻略", "评论"};
}

void VLSuStrategyVC::addVcs() {
  addChildViewController(std::make_shared<VLStrategyVC>());
  addChildViewController(std::make_shared<VLPingVC>());
}

}  // namespace channel
