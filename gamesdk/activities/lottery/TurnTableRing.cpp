/*
 * Lays out prize pieces as a fan about one shared foot point and walks a highlight round them with
 * a repeating timer. build has to come first, since binding, selecting and spinning all work on
 * the pieces it makes. The ring keeps no index of the lit piece: the pieces' select buttons hold
 * that state and selectedIndex reads it back. During a spin, step counts at once but queues the
 * look changes for a later main-queue turn.
 */
#include "gamesdk/activities/lottery/TurnTableRing.h"

#include <cmath>
#include <numbers>

#include "gamesdk/activities/lottery/ZRPieceTurnView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace gamesdk {

TurnTableRing::~TurnTableRing() {
  timer_.cancel();
}

void TurnTableRing::build(platform::View& ring, const TurnTableRingLook& look,
                          platform::DesignOrientation orientation) {
  if (!pieces_.empty()) return;
  auto scale = [orientation](double units) { return platform::designScale(orientation, units); };
  const platform::Rect bounds = ring.bounds();
  for (int i = 0; i < kTurnTablePieceCount; ++i) {
    auto piece = std::make_shared<ZRPieceTurnView>(
        platform::Rect{0, 0, scale(look.pieceSize.width), scale(look.pieceSize.height)});
    // With the anchor at the bottom middle, setCenter places the piece's foot and the rotation
    // below swings round it; a central anchor would turn each piece in place.
    piece->setAnchorPoint(platform::Point{0.5, 1.0});
    piece->setCenter(
        platform::Point{bounds.width() * 0.5, bounds.height() * 0.5 - scale(look.footRaise)});
    const double turn = i * std::numbers::pi / 4;
    piece->setTransform(platform::AffineTransform::makeRotation(turn));
    piece->iconBg()->setTransform(platform::AffineTransform::makeRotation(-turn));
    piece->maskingBg()->setTransform(platform::AffineTransform::makeRotation(turn));
    piece->setType(look.tipType);
    ring.addSubview(piece);
    piece->setUserInteractionEnabled(true);
    if (!look.arrowPicture.empty()) piece->arrow()->setImageNamed(look.arrowPicture);
    if (i == 0 && !look.firstIconFrame.empty()) piece->iconBg()->setImageNamed(look.firstIconFrame);
    piece->setSelectedLook(i == 0);
    // Piece 4 is turned by 4 * pi / 4 = pi and stands on its head; this half turn makes its
    // caption readable.
    if (i == kTurnTablePieceCount / 2)
      piece->name()->setTransform(platform::AffineTransform::makeRotation(-std::numbers::pi));
    pieces_.push_back(std::move(piece));
  }
}

bool TurnTableRing::bindPrizes(const std::vector<AnyRewardItem>& prizes) {
  if (prizes.size() != pieces_.size()) return false;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    pieces_[i]->setItem(prizes[i]);
    pieces_[i]->name()->setText(prizes[i].name() + " * " + std::to_string(prizes[i].amount()));
    pieces_[i]->name()->setLineBreakMode(platform::LineBreakMode::TruncatingMiddle);
  }
  return true;
}

void TurnTableRing::select(size_t index) {
  for (size_t i = 0; i < pieces_.size(); ++i) pieces_[i]->setSelectedLook(i == index);
}

// Also answers 0 when no piece is lit, as after select with an index past the end.
size_t TurnTableRing::selectedIndex() const {
  for (size_t i = 0; i < pieces_.size(); ++i)
    if (pieces_[i]->selectBtn()->isSelected()) return i;
  return 0;
}

void TurnTableRing::spin(int stopTime, std::shared_ptr<void> owner, std::function<void()> onEnd,
                         std::chrono::milliseconds interval) {
  currentTime_ = 0;
  stopTime_ = stopTime;
  timer_.cancel();
  onEnd_ = std::move(onEnd);
  // step takes a remainder by the piece count, so an empty ring must not start the timer; onEnd is
  // then not called.
  if (pieces_.empty()) return;
  timer_ = platform::RepeatingTimer::start(platform::mainQueue(), interval,
                                           [this, owner] { step(owner); });
}

void TurnTableRing::stop() {
  timer_.cancel();
  timer_ = platform::RepeatingTimer{};
  onEnd_ = nullptr;
}

void TurnTableRing::step(const std::shared_ptr<void>& owner) {
  if (!timer_.isRunning()) return;
  const auto count = static_cast<int>(pieces_.size());
  auto previous = pieces_[static_cast<size_t>(currentTime_ % count)];
  ++currentTime_;
  auto next = pieces_[static_cast<size_t>(currentTime_ % count)];
  platform::mainQueue()->async([previous, next] {
    previous->setSelectedLook(false);
    next->setSelectedLook(true);
  });
  if (currentTime_ <= stopTime_) return;
  timer_.cancel();
  // Taken into a local so that a spin started before the queued end runs can set its own onEnd_
  // without replacing this one.
  auto end = std::move(onEnd_);
  onEnd_ = nullptr;
  // Queued after the look change above, so the last highlight is in place before the end runs.
  platform::mainQueue()->async([owner, end] {
    if (end) end();
  });
  // Drops the tick (and its hold on the owner) once this tick is done.
  timer_ = platform::RepeatingTimer{};
}

}  // namespace gamesdk
