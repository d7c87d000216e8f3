#ifndef CHANNEL_USERCENTRE_USERCENTRESCENES_H_
#define CHANNEL_USERCENTRE_USERCENTRESCENES_H_
// The user centre's scenes and nibs, registered in one place.

namespace channel {

// Registers every user-centre screen under the storyboard "VLSuTabBarVC"
// and the nibs of its rows, forms and headers. The registry lives in the
// application context, so this runs in each context: the floating button's
// installation and the tab bar call it; later calls in the same context
// return at once.
void registerUserCentreScenes();

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_USERCENTRESCENES_H_
