/*
 * Follows a touch on a list item from highlight to selection, with the client supplying items,
 * rects and reactions. touched_ holds the highlighted item between calls, and the bool results
 * tell the caller whether the touch was taken here.
 */
#include "platform/ui/TouchSelectionTracker.h"

namespace platform {

bool TouchSelectionTracker::touchInside(const TouchSet& touches, const IndexPath& indexPath) {
  return !touches.empty() &&
         client_.rectForTouchedItem(indexPath).contains(touches.front()->locationInView(&list_));
}

void TouchSelectionTracker::endHighlight() {
  if (!touched_) return;
  // The item is copied and touched_ cleared before the client is told, so a call back into
  // endHighlight finds nothing left to end.
  const IndexPath item = *touched_;
  touched_.reset();
  client_.touchHighlightDidChange(item, false);
}

void TouchSelectionTracker::endHighlightAt(const IndexPath& indexPath) {
  if (touched_ == indexPath) endHighlight();
}

bool TouchSelectionTracker::touchesBegan(const TouchSet& touches, bool allowsSelection) {
  endHighlight();
  std::optional<IndexPath> item;
  if (allowsSelection && !touches.empty())
    item = client_.indexPathForTouchAt(touches.front()->locationInView(&list_));
  if (!item) return false;
  // A touch on an item the delegate will not highlight is still not the
  // scroll view's.
  if (!client_.shouldHighlightTouchedItem(*item)) return true;
  touched_ = item;
  client_.touchHighlightDidChange(*item, true);
  return true;
}

bool TouchSelectionTracker::touchesMoved(const TouchSet& touches) {
  if (!touched_) return false;
  // Leaving the item ends the highlight for good; moving back does not restore it, and later calls
  // return false.
  if (!touches.empty() && !touchInside(touches, *touched_)) endHighlight();
  return true;
}

bool TouchSelectionTracker::touchesEnded(const TouchSet& touches) {
  if (!touched_) return false;
  // endHighlight clears touched_, so the item and the hit test are taken first. The client hears
  // the highlight end before the selection.
  const IndexPath item = *touched_;
  const bool inside = touchInside(touches, item);
  endHighlight();
  if (inside) client_.selectTouchedItem(item);
  return true;
}

bool TouchSelectionTracker::touchesCancelled() {
  if (!touched_) return false;
  endHighlight();
  return true;
}

}  // namespace platform
