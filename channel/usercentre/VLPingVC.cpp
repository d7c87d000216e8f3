/*
 * Gives the screen's view a clear background and an accessibility identifier, after the base
 * class's own setup.
 */
#include "channel/usercentre/VLPingVC.h"

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace channel {

void VLPingVC::viewDidLoad() {
  ViewController::viewDidLoad();
  view()->setBackgroundColor(platform::Color::clear());
  view()->setAccessibilityIdentifier("VLPingVC");
}

}  // namespace channel
