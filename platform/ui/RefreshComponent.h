#ifndef PLATFORM_UI_REFRESHCOMPONENT_H_
#define PLATFORM_UI_REFRESHCOMPONENT_H_
// The common part of the pull-to-refresh header and footer: a strip that a
// list view (TableView, CollectionView) carries as a subview, following the
// list's scrolling through the two scrollView... calls the list makes.
//
// States: idle, pulling (dragged far enough; releasing will refresh),
// refreshing and no more data (footers). Entering refreshing, by a drag or
// by beginRefreshing(), runs the refreshing block on the next turn of the
// main queue (if the component is still refreshing then); the owner ends it
// with endRefreshing(). The block is copied before it runs, so it may
// replace itself or remove the component.
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

class GestureRecognizer;
class Label;
class ScrollView;
enum class GestureRecognizerState;

enum class RefreshState { Idle, Pulling, Refreshing, NoMoreData };

class RefreshComponent : public View {
 public:
  using RefreshingBlock = std::function<void()>;

  ~RefreshComponent() override;

  void setRefreshingBlock(RefreshingBlock block) { refreshingBlock_ = std::move(block); }
  const RefreshingBlock& refreshingBlock() const { return refreshingBlock_; }

  RefreshState state() const { return state_; }
  bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
  void beginRefreshing();
  // Back to idle (a footer with no more data stays so: use resetNoMoreData).
  void endRefreshing();
  // How much of the component a pull has brought into view (1: all of it).
  double pullingPercent() const { return pullingPercent_; }

  // The text that names the state; hide it to show only the indicator.
  const std::shared_ptr<Label>& stateLabel() const { return stateLabel_; }
  void setTitle(std::string title, RefreshState state);
  std::string titleForState(RefreshState state) const;

  // The scroll view it is installed on, nullptr when none.
  ScrollView* scrollView() const;

  // ---- Called by the list view that carries the component ---------------------
  void scrollViewDidScroll();
  void scrollViewDidLayout();

  void willMoveToSuperview(View* newSuperview) override;
  void didMoveToSuperview() override;

 protected:
  explicit RefreshComponent(double height);

  // Subclasses update their looks, then call this (which stores the state
  // and shows its title).
  virtual void setState(RefreshState state);
  virtual void scrollViewContentOffsetDidChange() {}
  // The finger left the scroll view after a drag.
  virtual void scrollViewDragDidEnd() {}
  // Places the component in its scroll view (after layout or install).
  virtual void placeInScrollView(ScrollView&) {}
  virtual void didInstall(ScrollView&) {}
  virtual void willUninstall(ScrollView&) {}

  void setPullingPercent(double percent) { pullingPercent_ = percent; }
  // Runs the refreshing block on the next main-queue turn.
  void executeRefreshingCallback();
  double height() const { return height_; }

 private:
  void panStateChanged(GestureRecognizerState state);
  void updateStateLabel();

  double height_;
  RefreshState state_ = RefreshState::Idle;
  double pullingPercent_ = 0;
  bool wasDragging_ = false;
  RefreshingBlock refreshingBlock_;
  std::shared_ptr<Label> stateLabel_;
  std::map<RefreshState, std::string> titles_;
  // The pan target added to the scroll view's pan recognizer.
  std::weak_ptr<GestureRecognizer> pan_;
  std::uint64_t panTarget_ = 0;
};

}  // namespace platform

#endif  // PLATFORM_UI_REFRESHCOMPONENT_H_
