#ifndef PLATFORM_UI_REFRESHFOOTER_H_
#define PLATFORM_UI_REFRESHFOOTER_H_
// The auto-loading footer (the normal style): a strip just below the list's
// content (the bottom inset grows by its height while it is installed and
// shown) that starts refreshing by itself when the list is scrolled to
// show it whole, when a drag ends at the bottom (or anywhere, on a list
// shorter than its view), or when its text is tapped. In the no-more-data
// state it shows "已全部加载完毕" and loads nothing until resetNoMoreData().
//
//   auto footer = RefreshFooter::footerWithRefreshingBlock([weak] { ... });
//   footer->setTitle("已全部加载完毕", RefreshState::NoMoreData);
//   table->setRefreshFooter(footer);
#include "platform/ui/RefreshComponent.h"

namespace platform {

class ActivityIndicatorView;

class RefreshFooter : public RefreshComponent {
 public:
  static constexpr double kHeight = 44;

  RefreshFooter();
  ~RefreshFooter() override;
  static std::shared_ptr<RefreshFooter> footerWithRefreshingBlock(RefreshingBlock block);

  void endRefreshingWithNoMoreData();
  // Back to idle from the no-more-data state.
  void resetNoMoreData();

  // Whether reaching the footer starts refreshing (on by default).
  bool isAutomaticallyRefresh() const { return automaticallyRefresh_; }
  void setAutomaticallyRefresh(bool on) { automaticallyRefresh_ = on; }
  // How much of the footer must show before it starts (1: all of it).
  double triggerAutomaticallyRefreshPercent() const { return triggerPercent_; }
  void setTriggerAutomaticallyRefreshPercent(double percent) { triggerPercent_ = percent; }
  // Hides the text while refreshing (the spinner alone shows).
  bool isRefreshingTitleHidden() const { return refreshingTitleHidden_; }
  void setRefreshingTitleHidden(bool hidden);

  const std::shared_ptr<ActivityIndicatorView>& loadingView() const { return spinner_; }

  // A hidden footer gives its room back and loads nothing.
  void setHidden(bool hidden) override;
  void layoutSubviews() override;

 protected:
  void setState(RefreshState state) override;
  void scrollViewContentOffsetDidChange() override;
  void scrollViewDragDidEnd() override;
  void placeInScrollView(ScrollView& scroll) override;
  void didInstall(ScrollView& scroll) override;
  void willUninstall(ScrollView& scroll) override;

 private:
  void adjustBottomInset(ScrollView& scroll, double delta);

  std::shared_ptr<ActivityIndicatorView> spinner_;
  bool automaticallyRefresh_ = true;
  double triggerPercent_ = 1;
  bool refreshingTitleHidden_ = false;
  // Whether this footer's height is in the scroll view's bottom inset.
  bool insetApplied_ = false;
};

}  // namespace platform

#endif  // PLATFORM_UI_REFRESHFOOTER_H_
