#pragma once
// The user centre's scenes and nibs, registered in one place.

namespace channel {

// Registers the storyboard "VLSuTabBarVC"'s scenes and the user centre's
// nibs (once).
void installUserCenterScenes();

}  // namespace channel
