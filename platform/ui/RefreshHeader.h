#ifndef PLATFORM_UI_REFRESHHEADER_H_
#define PLATFORM_UI_REFRESHHEADER_H_
// The pull-down header (the normal style): an arrow and a state text above
// the list's content, a spinner while refreshing, and the time of the last
// refresh. Pulling the list down past the header's height turns it to
// "pulling"; releasing there refreshes: the header stays in view (the top
// inset grows by its height) until endRefreshing() gives the room back.
//
//   auto header = RefreshHeader::headerWithRefreshingBlock([weak] { ... });
//   header->stateLabel()->setHidden(true);
//   table->setRefreshHeader(header);
#include "platform/dispatch/Clock.h"
#include "platform/ui/RefreshComponent.h"

#include <optional>

namespace platform {

class ActivityIndicatorView;

class RefreshHeader : public RefreshComponent {
 public:
  static constexpr double kHeight = 54;

  RefreshHeader();
  ~RefreshHeader() override;
  static std::shared_ptr<RefreshHeader> headerWithRefreshingBlock(RefreshingBlock block);

  const std::shared_ptr<Label>& arrowView() const { return arrow_; }
  const std::shared_ptr<ActivityIndicatorView>& loadingView() const { return spinner_; }
  // "最后更新：今天 09:41", or "最后更新：无记录" before the first refresh ends.
  const std::shared_ptr<Label>& lastUpdatedTimeLabel() const { return lastUpdatedLabel_; }
  std::optional<WallTime> lastUpdatedTime() const { return lastUpdated_; }

  void layoutSubviews() override;

 protected:
  void setState(RefreshState state) override;
  void scrollViewContentOffsetDidChange() override;
  void placeInScrollView(ScrollView& scroll) override;
  void willUninstall(ScrollView& scroll) override;

 private:
  void updateLastUpdatedText();
  // Gives back the top inset taken while refreshing.
  void restoreInset(ScrollView& scroll, bool animated);

  std::shared_ptr<Label> arrow_;
  std::shared_ptr<ActivityIndicatorView> spinner_;
  std::shared_ptr<Label> lastUpdatedLabel_;
  std::optional<WallTime> lastUpdated_;
  double originalInsetTop_ = 0;
  // The top inset the refreshing state added (negative: taken away).
  double insetTopDelta_ = 0;
  bool uninstalling_ = false;
};

}  // namespace platform

#endif  // PLATFORM_UI_REFRESHHEADER_H_
