#pragma once
// The user centre's tab roots that are not web pages. Each has the SDK's
// back button, which closes the whole centre through its navigation
// controller and then brings the floating button back unless the player
// switched it off (ShareVale::isHideSuspend).
//
// VLSuWelfareVC and VLSuStrategyVC are segmented containers (below); the
// Mine page is in VLSuUserVC.h.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "channel/ui/VLBaseVC.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace platform {
class Button;
class ScrollView;
class View;
}  // namespace platform

namespace channel {

class VLSuTabRootVC : public VLBaseVC {
 public:
  void viewDidLoad() override;
  void popAction() override;

 protected:
  virtual std::string rootTitle() const = 0;
};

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

// The welfare tab: "福利" (VLWelfareVC), "活动" (VLActivityVC), "礼包"
// (VLGiftVC) and "开服" (VLServerVC).
class VLSuWelfareVC : public VLSuSegmentsVC {
 protected:
  std::string rootTitle() const override { return "福利"; }
  std::vector<std::string> segmentTitles() const override;
  double segmentSwitchWidth(double viewWidth) const override { return viewWidth - 64; }
  void addVcs() override;
};

// The strategy tab: "攻略" (VLStrategyVC) and "评论" (VLPingVC), on a
// switch 240 wide.
class VLSuStrategyVC : public VLSuSegmentsVC {
 protected:
  std::string rootTitle() const override { return "攻略"; }
  std::vector<std::string> segmentTitles() const override;
  double segmentSwitchWidth(double) const override { return 240; }
  void addVcs() override;
};

// Registers the storyboard "VLSuTabBarVC"'s scenes and the user centre's
// nibs (once).
void installUserCenterScenes();

}  // namespace channel
