#ifndef CHANNEL_UI_ACCOUNTFORMNIBS_H_
#define CHANNEL_UI_ACCOUNTFORMNIBS_H_
// The nibs of the account forms (the real-name form, the web panel and the
// forgotten-password form), each named after its class.
#include <memory>

#include "channel/ui/StepPanelParts.h"

namespace channel {

// Registers the nibs of the forms (once).
void registerAccountFormNibs();

// A form from its nib in the SDK bundle, registering the forms' nibs first.
template <class V>
std::shared_ptr<V> formFromNib(const char* name) {
  registerAccountFormNibs();
  return stepPanelFromNib<V>(name);
}

}  // namespace channel

#endif  // CHANNEL_UI_ACCOUNTFORMNIBS_H_
