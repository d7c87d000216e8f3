#ifndef CHANNEL_USERCENTRE_SHARED_VLSUSEGMENTSVC_H_
#define CHANNEL_USERCENTRE_SHARED_VLSUSEGMENTSVC_H_
#include <memory>
#include <string>
#include <vector>

#include "channel/usercentre/shared/VLSuTabRootVC.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace channel {

// The segmented container of a tab root: a switch of segments (tags 10,
// 11, ...) above a horizontally paging area holding one child screen per
// segment. A child's view, and with it its first request, is made only when
// its page shows for the first time; tapping the chosen segment does
// nothing; a swipe's end loads the page reached and moves the choice there.
class VLSuSegmentsVC : public VLSuTabRootVC, public platform::ScrollViewDelegate {
 public:
  void viewDidLoad() override;

  // Built on first read.
  const std::shared_ptr<platform::View>& topView();
  const std::shared_ptr<platform::ScrollView>& scrollView();
  std::shared_ptr<platform::Button> nowBtn() const { return nowBtn_.lock(); }

  void viewDidLayoutSubviews() override;

  void doBtnClick(platform::Button& sender);
  void scrollViewDidEndScrollingAnimation(platform::ScrollView& scroll) override;
  void scrollViewDidEndDecelerating(platform::ScrollView& scroll) override;
  void goBack() { popAction(); }

 protected:
  virtual std::vector<std::string> segmentTitles() const = 0;
  // The switch's width in a view `viewWidth` wide (it is then centred).
  virtual double segmentSwitchWidth(double viewWidth) const = 0;
  // Adds the child screens, one per segment, in order.
  virtual void addVcs() = 0;

 private:
  std::shared_ptr<platform::View> topView_;
  std::shared_ptr<platform::ScrollView> scrollView_;
  std::weak_ptr<platform::Button> nowBtn_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_SHARED_VLSUSEGMENTSVC_H_
