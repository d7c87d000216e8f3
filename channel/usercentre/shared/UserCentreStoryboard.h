#ifndef CHANNEL_USERCENTRE_SHARED_USERCENTRESTORYBOARD_H_
#define CHANNEL_USERCENTRE_SHARED_USERCENTRESTORYBOARD_H_
// The storyboard every user-centre screen is defined under: the top
// registers them there (registerUserCentreScenes), the screens are made
// from it.

namespace channel {

inline constexpr const char* kUserCentreStoryboard = "VLSuTabBarVC";

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_SHARED_USERCENTRESTORYBOARD_H_
