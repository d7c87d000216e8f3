#ifndef CHANNEL_USERCENTRE_SHARED_VLSUTABROOTVC_H_
#define CHANNEL_USERCENTRE_SHARED_VLSUTABROOTVC_H_
// A user centre tab root that is not a web page. It has the SDK's back
// button, which closes the whole centre through its navigation controller
// and then brings the floating button back unless the player switched it
// off (ShareVale::isHideSuspend).
#include <string>

#include "channel/ui/VLBaseVC.h"

namespace channel {

class VLSuTabRootVC : public VLBaseVC {
 public:
  void viewDidLoad() override;
  void popAction() override;

 protected:
  virtual std::string rootTitle() const = 0;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_SHARED_VLSUTABROOTVC_H_
