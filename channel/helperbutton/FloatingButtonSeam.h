#ifndef CHANNEL_HELPERBUTTON_FLOATINGBUTTONSEAM_H_
#define CHANNEL_HELPERBUTTON_FLOATINGBUTTONSEAM_H_
// Fills the floating-button seam (channel/ui/FloatingButton.h) with the
// floating assistant button of this context (KVDHelperBtn::shared()), so the
// login window, the pay centre and the user centre reach it from below,
// and registers the user centre's scenes in this context.
// Whoever sets the channel SDK up calls it once (the runner; the tests of
// those screens).

namespace channel {

void installFloatingButton();

}  // namespace channel

#endif  // CHANNEL_HELPERBUTTON_FLOATINGBUTTONSEAM_H_
