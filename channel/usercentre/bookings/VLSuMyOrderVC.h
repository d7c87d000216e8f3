/*
 * Narrows the shared booking list to one kind by overriding two points: the start-up step and the
 * path that is requested.
 */
#ifndef CHANNEL_USERCENTRE_BOOKINGS_VLSUMYORDERVC_H_
#define CHANNEL_USERCENTRE_BOOKINGS_VLSUMYORDERVC_H_
// The player's bookings ("我的预约").
#include <string>

#include "channel/usercentre/bookings/VLSuOrderListVC.h"

namespace channel {

class VLSuMyOrderVC : public VLSuOrderListVC {
 public:
  void viewDidLoad() override;

 protected:
  std::string listPath() const override;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_BOOKINGS_VLSUMYORDERVC_H_
