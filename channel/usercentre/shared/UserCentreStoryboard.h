#pragma once
// The storyboard every user-centre screen is defined under: the top
// registers them there (registerUserCentreScenes), the screens are made
// from it.

namespace channel {

inline constexpr const char* kUserCentreStoryboard = "VLSuTabBarVC";

}  // namespace channel
