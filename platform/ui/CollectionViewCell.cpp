/*
 * Keeps a cell's content view and its two optional backgrounds stacked and sized to the cell's
 * bounds. The selected and highlighted flags decide together whether the selected background
 * shows, so whatever changes a flag or swaps that view ends in updateBackgrounds. Layout stretches
 * all the views again when the bounds change.
 */
#include "platform/ui/CollectionViewCell.h"

namespace platform {

CollectionViewCell::CollectionViewCell() : CollectionViewCell(Rect{}) {}

CollectionViewCell::CollectionViewCell(const Rect& frame) : CollectionReusableView(frame) {
  contentView_ = std::make_shared<View>(Rect{{}, frame.size});
  addSubview(contentView_);
}

CollectionViewCell::~CollectionViewCell() = default;

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view) {
  if (view == backgroundView_) return;
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  if (backgroundView_) {
    backgroundView_->setFrame(bounds());
    // Index 0 keeps this view behind the selected background, whichever of the two was set first.
    insertSubview(backgroundView_, 0);
  }
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (view == selectedBackgroundView_) return;
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  if (selectedBackgroundView_) {
    selectedBackgroundView_->setFrame(bounds());
    insertSubviewBelow(selectedBackgroundView_, contentView_);
  }
  // The new view arrives with its own hidden state, so it is matched to the flags at once.
  updateBackgrounds();
}

void CollectionViewCell::setSelected(bool selected) {
  selected_ = selected;
  updateBackgrounds();
}

void CollectionViewCell::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  updateBackgrounds();
}

void CollectionViewCell::prepareForReuse() {
  // The flags are written directly, so a subclass's setSelected and setHighlighted overrides do
  // not run here.
  selected_ = false;
  highlighted_ = false;
  updateBackgrounds();
}

void CollectionViewCell::updateBackgrounds() {
  if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!(selected_ || highlighted_));
}

void CollectionViewCell::layoutSubviews() {
  contentView_->setFrame(bounds());
  if (backgroundView_) backgroundView_->setFrame(bounds());
  if (selectedBackgroundView_) selectedBackgroundView_->setFrame(bounds());
}

}  // namespace platform
