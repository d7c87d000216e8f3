/*
 * Registers the shared account forms, then the chooser with its fixed 300 by 310 frame.
 */
#include "channel/login/LoginStepNibs.h"

#include "channel/login/VLSubView.h"
#include "channel/ui/AccountFormNibs.h"
#include "channel/ui/StepPanelParts.h"
#include "platform/ui/Geometry.h"

namespace channel {

void registerLoginStepNibs() {
  registerAccountFormNibs();
  registerStepNib<VLSubView>("VLSubView", platform::Rect(0, 0, 300, 310));
}

}  // namespace channel
