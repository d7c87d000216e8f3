#pragma once
// The game's comments page, second page of the strategy tab. For now an
// empty screen of that name: the strategy tab creates it with its other
// page and loads its view when "评论" is first chosen.
#include "platform/ui/ViewController.h"

namespace channel {

class VLPingVC : public platform::ViewController {
 public:
  void viewDidLoad() override;
};

}  // namespace channel
