#ifndef PLATFORM_UI_TOUCHSELECTIONTRACKER_H_
#define PLATFORM_UI_TOUCHSELECTIONTRACKER_H_
// The tap-to-select behaviour a list view (TableView, CollectionView) shares:
// a finger that comes down on an item highlights it while it stays there,
// and lifting it there selects the item. A finger that comes down beside
// the items is the scroll view's. The list answers the questions through
// Client; the tracker keeps which item is touched.
#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Touch.h"

#include <optional>

namespace platform {

class View;

class TouchSelectionTracker {
 public:
  class Client {
   public:
    // The item under a point of the list's bounds, if any.
    virtual std::optional<IndexPath> indexPathForTouchAt(Point point) = 0;
    // The item's rect in the list's bounds; a finger outside it lets go.
    virtual Rect rectForTouchedItem(const IndexPath& indexPath) = 0;
    virtual bool shouldHighlightTouchedItem(const IndexPath& indexPath) = 0;
    // Highlights or unhighlights the item's cell and tells the delegate.
    virtual void touchHighlightDidChange(const IndexPath& indexPath, bool highlighted) = 0;
    virtual void selectTouchedItem(const IndexPath& indexPath) = 0;

   protected:
    ~Client() = default;
  };

  // `list` is the view whose bounds the touches are located in.
  TouchSelectionTracker(const View& list, Client& client) : list_(list), client_(client) {}
  TouchSelectionTracker(const TouchSelectionTracker&) = delete;
  TouchSelectionTracker& operator=(const TouchSelectionTracker&) = delete;

  // Each returns false when the touches are not the tracker's (no item
  // was touched): the list passes them on to the scroll view.
  bool touchesBegan(const TouchSet& touches, bool allowsSelection);
  bool touchesMoved(const TouchSet& touches);
  bool touchesEnded(const TouchSet& touches);
  bool touchesCancelled();

  const std::optional<IndexPath>& touchedItem() const { return touched_; }
  // Unhighlights the touched item (if any) and forgets it.
  void endHighlight();
  // The same, only when `indexPath` is the touched item (its cell leaves).
  void endHighlightAt(const IndexPath& indexPath);

 private:
  bool touchInside(const TouchSet& touches, const IndexPath& indexPath);

  const View& list_;
  Client& client_;
  std::optional<IndexPath> touched_;
};

}  // namespace platform

#endif  // PLATFORM_UI_TOUCHSELECTIONTRACKER_H_
