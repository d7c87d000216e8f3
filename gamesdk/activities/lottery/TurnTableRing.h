#ifndef GAMESDK_ACTIVITIES_LOTTERY_TURNTABLERING_H_
#define GAMESDK_ACTIVITIES_LOTTERY_TURNTABLERING_H_
// The ring of a turntable: eight prize pieces standing on the ring's centre,
// the highlight on exactly one of them, the prizes bound to them, and the
// spin that walks the highlight round on a main-queue timer. The welfare,
// super and bug turntables each own one and give it their own look.
//
// Spin: the first step comes one interval after the start; step k lights
// piece k mod 8; the spin ends in the step that takes the step count past
// the stop value (15: 16 steps, 23: 24 steps), with the highlight back on
// piece 0. The timer stops in that tick; the looks and the end follow on
// later main-queue turns, in order. A running spin holds its owner.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamesdk/windows/shared/AnyRewardItem.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace gamesdk {

class ZRPieceTurnView;

// How one turntable builds its pieces.
struct TurnTableRingLook {
  // A piece's size in design units.
  platform::Size pieceSize{93, 118};
  // How far above the ring's centre the pieces stand, in design units.
  double footRaise = 16;
  // The arrow under the highlight, and slot 0's icon frame (empty: kept).
  std::string arrowPicture;
  std::string firstIconFrame;
  // The item type the pieces hand their tips.
  std::int64_t tipType = 0;
};

inline constexpr std::chrono::milliseconds kTurnTableStepInterval{60};
inline constexpr int kTurnTablePieceCount = 8;

class TurnTableRing {
 public:
  TurnTableRing() = default;
  TurnTableRing(const TurnTableRing&) = delete;
  TurnTableRing& operator=(const TurnTableRing&) = delete;
  ~TurnTableRing();

  // Makes the eight pieces on `ring` (once), piece 0 lit, sized on the
  // ring's canvas.
  void build(platform::View& ring, const TurnTableRingLook& look,
             platform::DesignOrientation orientation);

  const std::vector<std::shared_ptr<ZRPieceTurnView>>& pieces() const { return pieces_; }

  // With exactly as many prizes as pieces, piece i shows prize i with the
  // caption "name * amount" (truncated in the middle); otherwise nothing
  // changes. Answers whether the pieces took them.
  bool bindPrizes(const std::vector<AnyRewardItem>& prizes);

  // Lights `index` and darkens every other piece.
  void select(size_t index);
  // The lit piece.
  size_t selectedIndex() const;

  // Starts a spin that stops after the step taking the count past
  // `stopTime`; `onEnd` runs on a later main-queue turn. `owner` is held
  // while the spin runs. A running spin is replaced. `interval`: the time
  // between steps.
  void spin(int stopTime, std::shared_ptr<void> owner, std::function<void()> onEnd,
            std::chrono::milliseconds interval = kTurnTableStepInterval);
  // Stops a running spin without its end.
  void stop();
  bool isSpinning() const { return timer_.isRunning(); }
  int currentTime() const { return currentTime_; }
  int stopTime() const { return stopTime_; }

 private:
  void step(const std::shared_ptr<void>& owner);

  std::vector<std::shared_ptr<ZRPieceTurnView>> pieces_;
  platform::RepeatingTimer timer_;
  int currentTime_ = 0;
  int stopTime_ = 0;
  std::function<void()> onEnd_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_LOTTERY_TURNTABLERING_H_
