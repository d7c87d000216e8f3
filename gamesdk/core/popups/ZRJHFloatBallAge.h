#ifndef GAMESDK_CORE_POPUPS_ZRJHFLOATBALLAGE_H_
#define GAMESDK_CORE_POPUPS_ZRJHFLOATBALLAGE_H_
// The age badge: a small picture button with the game's age rating that
// floats over the game. The player can drag it; let go near an edge it
// snaps flush to that edge. A tap tells its listener.
//
// Start (from "age" and "position" of ZRJHPLIST.plist): picture by "age"
// ("8", "12", else 16); "position" is "side,height" — side "0" at the left
// edge (inside the window's left safe-area inset), anything else 2 points
// from the right edge (inside the right inset); height in design points.
// Size 35 x 55 design points. With a "position" of other than two parts the
// badge gets no picture and no frame.
//
// Main queue only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace gamesdk {

// The badge's listener, held weakly.
class SuspendBallAgeDelegte {
 public:
  virtual ~SuspendBallAgeDelegte() = default;
  virtual void suspendBallAgeDidSelect() {}
};

class ZRJHFloatBallAge : public platform::Button {
  struct Key {};

 public:
  // Within this many points of an edge a released badge snaps to it.
  static constexpr double kSnapDistance = 22;
  // The far edges' snap offset, in points whatever the badge's size.
  static constexpr double kFarEdgeOffset = 44;
  static constexpr double kSnapSeconds = 0.5;

  // The platform's `init`: built, with the start frame and picture of the
  // current settings (at the current orientation's design scale).
  static std::shared_ptr<ZRJHFloatBallAge> create();
  // A new badge given `frame` (replacing the start frame) and `delegate`.
  static std::shared_ptr<ZRJHFloatBallAge> suspendBallAgeWithFrame(
      const platform::Rect& frame, std::weak_ptr<SuspendBallAgeDelegte> delegate);
  explicit ZRJHFloatBallAge(Key);
  ~ZRJHFloatBallAge() override;

  // The picture of an "age" value.
  static std::string imageNameForAge(const std::string& age);
  // The start frame the initialiser gives for these values on the current
  // screen and host window; nothing unless "position" has two parts.
  static std::optional<platform::Rect> startFrame(const std::string& position);

  std::shared_ptr<SuspendBallAgeDelegte> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SuspendBallAgeDelegte> delegate) {
    delegate_ = std::move(delegate);
  }
  bool stickToScreen() const { return stickToScreen_; }
  void setStickToScreen(bool on) { stickToScreen_ = on; }
  const platform::Color& superBallAgeBackColor() const { return superBallAgeBackColor_; }
  // Kept for the product's sake; the system never calls them.
  std::function<void()> show;
  std::function<void()> close;

  // Touch up inside: tells the listener.
  void suspendBallAgeShow();
  // The drag: the centre follows the finger; on release, snaps to the edges
  // it is near (each edge tested on its own), then judgeLeftOrRight.
  void moveSuspend(platform::PanGestureRecognizer& recognizer);
  // Side-snapping by halves, only while stickToScreen is on.
  void judgeLeftOrRight(platform::PanGestureRecognizer& recognizer);

 private:
  void build();

  std::weak_ptr<SuspendBallAgeDelegte> delegate_;
  bool stickToScreen_ = false;
  platform::Color superBallAgeBackColor_;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_POPUPS_ZRJHFLOATBALLAGE_H_
