/*
 * Gives the shared booking list its title and request path; loading and showing rows stay with the
 * base class.
 */
#include "channel/usercentre/bookings/VLSuMyOrderVC.h"

#include "channel/ui/VLRefreshViewController.h"
#include "channel/wire/ChannelAddresses.h"

namespace channel {

void VLSuMyOrderVC::viewDidLoad() {
  VLRefreshViewController::viewDidLoad();
  setUpList("我的预约");
}

std::string VLSuMyOrderVC::listPath() const {
  return std::string(paths::kSdkhomeMybookinglist);
}

}  // namespace channel
