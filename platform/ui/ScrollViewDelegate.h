#ifndef PLATFORM_UI_SCROLLVIEWDELEGATE_H_
#define PLATFORM_UI_SCROLLVIEWDELEGATE_H_
// Listener of a scroll view; held weakly. Methods default to nothing.
#include "platform/ui/Geometry.h"

namespace platform {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView&) {}
  virtual void scrollViewWillBeginDragging(ScrollView&) {}
  // `targetContentOffset` may be changed to stop elsewhere.
  virtual void scrollViewWillEndDragging(ScrollView&, Point /*velocity*/,
                                         Point& /*targetContentOffset*/) {}
  virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
  virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
  virtual void scrollViewDidEndDecelerating(ScrollView&) {}
  virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
};

}  // namespace platform

#endif  // PLATFORM_UI_SCROLLVIEWDELEGATE_H_
