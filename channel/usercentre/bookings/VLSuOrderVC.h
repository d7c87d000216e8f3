#ifndef CHANNEL_USERCENTRE_BOOKINGS_VLSUORDERVC_H_
#define CHANNEL_USERCENTRE_BOOKINGS_VLSUORDERVC_H_
// The bookable games ("VLSuOrderVC"), with the way to the player's bookings
// in its navigation bar.
#include <memory>
#include <string>

#include "channel/usercentre/bookings/VLSuOrderListVC.h"
#include "platform/ui/Forward.h"

namespace channel {

class VLSuOrderVC : public VLSuOrderListVC {
 public:
  static constexpr const char* kScene = "VLSuOrderVC";
  void viewDidLoad() override;
  const std::shared_ptr<platform::Button>& navBtn();
  void goToMyOrderVc();

 protected:
  std::string listPath() const override;

 private:
  std::shared_ptr<platform::Button> navBtn_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_BOOKINGS_VLSUORDERVC_H_
