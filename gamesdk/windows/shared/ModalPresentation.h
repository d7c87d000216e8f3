#ifndef GAMESDK_WINDOWS_SHARED_MODALPRESENTATION_H_
#define GAMESDK_WINDOWS_SHARED_MODALPRESENTATION_H_
// How the operations pop-ups present and leave (the reward, rules and result
// pop-ups and the token purchase pop-up): a full-window cover button without
// action holding a dark blur, then the pop-up's fixed box centred on its
// window; closing removes the cover, the close button and the pop-up through
// a task on the main queue. Sizes are design units, scaled by the status-bar
// orientation when shown. Main queue only.
//
//   cover_ = modal::present(self, modal::kRewardStyle);
//   ...
//   modal::dismiss({cover_, closeBtn_, self});                  // close button
//   modal::dismiss({cover_, closeBtn_, self}, closeBlock);      // block first, then removal
#include <functional>
#include <initializer_list>
#include <memory>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/PopupLayout.h"

namespace gamesdk::modal {

// Where the cover and the box go.
enum class ModalHost {
  // Straight on the key window.
  KeyWindow,
  // The application delegate's window (the key window when it has none);
  // inside its root view controller's view when it has one, the box brought
  // to the front.
  HostWindow,
};

struct ModalStyle {
  platform::popup::CoverTint tint = platform::popup::CoverTint::Dimmed;
  // The box in design units, while the status bar is landscape and portrait.
  platform::Size landscapeBox{360, 286};
  platform::Size portraitBox{360, 286};
  ModalHost host = ModalHost::KeyWindow;
};

// The reward pop-up and the turntables' result pop-up: clear cover, blur
// 0.5, 360 x 286 on the key window.
inline constexpr ModalStyle kRewardStyle{
    platform::popup::CoverTint::Clear, {360, 286}, {360, 286}, ModalHost::KeyWindow};
// The rules pop-up: black 0.3 under the blur 0.5, 360 x 286 on the key window.
inline constexpr ModalStyle kRulesStyle{
    platform::popup::CoverTint::Dimmed, {360, 286}, {360, 286}, ModalHost::KeyWindow};
// The token purchase pop-up: black 0.3 under the blur 0.5, 380 x 286 in
// landscape and 375 x 286 in portrait, on the host window.
inline constexpr ModalStyle kTokenPurchaseStyle{
    platform::popup::CoverTint::Dimmed, {380, 286}, {375, 286}, ModalHost::HostWindow};

// The window a style's pop-up goes on (null when there is none).
std::shared_ptr<platform::Window> hostWindow(ModalHost host);

// The box's frame in points for the current orientation: origin 0, 0.
platform::Rect boxFrame(const ModalStyle& style);

// Shows `popup` over a new cover as the style says and answers the cover
// (the pop-up keeps it to remove it later). Nothing happens and null comes
// back when there is no window to show it on.
std::shared_ptr<platform::Button> present(const std::shared_ptr<platform::View>& popup,
                                          const ModalStyle& style);

// Shows `card` straight on `window` over a new clear cover as large as the
// window: at `frame` (points), moved to the window's centre when `centred`.
// Answers the cover (the card keeps it to remove it later).
std::shared_ptr<platform::Button> showOnClearCover(platform::Window& window,
                                                   const std::shared_ptr<platform::View>& card,
                                                   const platform::Rect& frame,
                                                   bool centred = true);

// The cards' round close button: "gifts/pop_limitbuy_closebtn" at `frame`
// (points), running `onTap` on a tap.
std::shared_ptr<platform::Button> makeCloseButton(const platform::Rect& frame,
                                                  std::function<void(platform::Control&)> onTap);

// Schedules on the main queue: `beforeRemoval` (when set), then the removal
// of `views` (null entries skipped) from their superviews. The views stay
// alive until then.
void dismiss(std::initializer_list<std::shared_ptr<platform::View>> views,
             std::function<void()> beforeRemoval = {});

// The close button's last place, once the pop-up has added its subviews: in
// landscape it is added to the pop-up again (in front of everything), in
// portrait moved into the box picture `backBg` (which then takes touches) at
// the same frame.
void placeCloseButton(platform::View& popup, platform::View& backBg,
                      const std::shared_ptr<platform::Button>& closeBtn);

// The confirm button's title "确 定": "FZCuYuan-M03S" at `designFontSize`
// (scaled by orientation), colour 143, 62, 13, a shadow of 252, 232, 109
// one point down without blur.
platform::AttributedString confirmTitle(double designFontSize);

}  // namespace gamesdk::modal

#endif  // GAMESDK_WINDOWS_SHARED_MODALPRESENTATION_H_
