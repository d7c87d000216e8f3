/*
 * Registers the three account forms under their class names, each with a 300 by 310 frame, so that
 * formFromNib can build them by name.
 */
#include "channel/ui/AccountFormNibs.h"

#include "channel/ui/VLLoginRzView.h"
#include "channel/ui/VLLoginWebView.h"
#include "channel/ui/VLSuForgetView.h"
#include "platform/ui/Geometry.h"

namespace channel {

using platform::Rect;

void registerAccountFormNibs() {
  registerStepNib<VLLoginRzView>("VLLoginRzView", Rect(0, 0, 300, 310));
  registerStepNib<VLLoginWebView>("VLLoginWebView", Rect(0, 0, 300, 310));
  registerStepNib<VLSuForgetView>("VLSuForgetView", Rect(0, 0, 300, 310));
}

}  // namespace channel
