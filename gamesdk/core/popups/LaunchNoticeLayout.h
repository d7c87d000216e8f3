#ifndef GAMESDK_CORE_POPUPS_LAUNCHNOTICELAYOUT_H_
#define GAMESDK_CORE_POPUPS_LAUNCHNOTICELAYOUT_H_
// The launch notice's frames in design units, for the current orientation.
// The open-service list uses the same frame.
#include "platform/ui/Geometry.h"
#include "platform/ui/PopupLayout.h"

namespace gamesdk::launch_notice_layout {

struct Layout {
  platform::Rect panel;
  platform::Rect close;
  platform::Rect title;
  platform::Rect content;
};

inline constexpr Layout kPortrait{
    {0, 0, 360, 360}, {105, 300, 150, 35}, {0, 5, 360, 25}, {20, 42, 320, 255}};
inline constexpr Layout kLandscape{
    {0, 0, 400, 320}, {125, 260, 150, 35}, {0, 5, 400, 25}, {20, 40, 360, 215}};

inline const Layout& current() {
  return platform::popup::isLandscape() ? kLandscape : kPortrait;
}

}  // namespace gamesdk::launch_notice_layout

#endif  // GAMESDK_CORE_POPUPS_LAUNCHNOTICELAYOUT_H_
