#ifndef GAMESDK_ACTIVITIES_OFFERS_INFINITERECHARGEPAGE_H_
#define GAMESDK_ACTIVITIES_OFFERS_INFINITERECHARGEPAGE_H_
// The infinite-recharge tap game of menu "20", shared by its landscape and
// portrait cells, which differ only by the canvas they name (frames, tiers
// laid out, tap target, pointer place and bar formula).
//
// A turn: idle (step 1) → a tap on the live tier shows the start tip
// (isStart) → "确 定" sends "/infinitebrush/start" (the live tier takes no
// taps) → on "200" event 1 "20" and a 6-second countdown "InfiniteRecharge"
// showing its digits → the tapping window (step 2, then 3 from the first
// tap) for 5 seconds, each tap filling the bar and starting a coin rain →
// "/infinitebrush/end" with the taps (at least 1) → on "200" the result
// view with select_money × the reply's "msg" (its close resets); any
// failure of the start or the end resets to idle.
//
// Replies arrive on the session queue and hop to main. The page holds the
// cell weakly, except the tapping window's task and its end request, which
// hold it until the turn is settled. A rebind keeps the turn.
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "gamesdk/service/records/InfiniteRechargeRecords.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "platform/values/Json.h"

namespace gamesdk {

class ZRContentCell;
class ZRJHInfiniteBtn;

namespace activities {

// Texts and timings of the game.
inline constexpr const char* kInfiniteTipText = "倒计时5秒之后, 点击充值档位5秒, 确认是否开始! ";
inline constexpr const char* kInfiniteCountdownKey = "InfiniteRecharge";
inline constexpr double kInfiniteCountdownSeconds = 6.0;
inline constexpr std::chrono::milliseconds kInfiniteWindow{5000};
inline constexpr std::chrono::milliseconds kInfiniteTipsFlash{200};
inline constexpr std::chrono::milliseconds kInfiniteRainTick{20};
inline constexpr int kInfiniteRainCoins = 50;
inline constexpr double kInfiniteCoinSide = 31;

// The amount of a turn: select_money × the leading digits of "msg" (0
// without), for a text or a number.
std::int64_t infiniteAmount(std::int64_t selectMoney, const platform::Json& msg);

class InfiniteRechargePage : public std::enable_shared_from_this<InfiniteRechargePage> {
 public:
  // Builds the page's views into `host` (the cell's content view).
  static std::shared_ptr<InfiniteRechargePage> create(std::weak_ptr<ZRContentCell> cell,
                                                      platform::View& host,
                                                      platform::DesignOrientation orientation);
  InfiniteRechargePage(std::weak_ptr<ZRContentCell> cell, platform::View& host,
                       platform::DesignOrientation orientation);
  ~InfiniteRechargePage();

  // Binds the record of menu "20" (other ids and missing records: nothing);
  // answers the record bound.
  const ZRJHInfiniteRechargeModel* bind(const std::string& menuId, const ZRMenuData& data);

  // The live tier's tap (both twins).
  void tap();
  void buyButtonClick();
  void rulebuttonClick();
  void delayMethod();
  void startPlay();
  // The coin rain.
  void configJinbiView();
  void start();
  void creatRedRain();
  void coinFallEnded(int tag);
  void stopAnimation();

  // Turn state.
  long step() const { return step_; }
  bool isStart() const { return isStart_; }
  std::int64_t process() const { return process_; }
  const std::optional<ZRJHInfiniteRechargeModel>& model() const { return model_; }
  // The live tier's tap-taking view (null when no tier is live).
  const std::shared_ptr<platform::View>& selectedBtn() const { return selectedBtn_; }
  // Portrait: the overlays over the live tiers that take the taps.
  const std::vector<std::shared_ptr<platform::View>>& tapOverlays() const { return overlays_; }
  const std::vector<std::shared_ptr<ZRJHInfiniteBtn>>& tiers() const { return tiers_; }
  bool rainRunning() const { return timer_.isRunning(); }
  int imageNumber() const { return imageNumber_; }
  double number() const { return number_; }
  const std::vector<std::shared_ptr<platform::ImageView>>& imageArray() const {
    return imageArray_;
  }
  const std::vector<std::shared_ptr<platform::ImageView>>& usedImageArray() const {
    return usedImageArray_;
  }
  bool isStop() const { return isStop_; }

  // Views.
  const std::shared_ptr<platform::ImageView>& countsBgView() const { return countsBgView_; }
  const std::shared_ptr<platform::ImageView>& countsIcon() const { return countsIcon_; }
  const std::shared_ptr<platform::Button>& buyButton() const { return buyButton_; }
  const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<platform::ImageView>& progressBg() const { return progressBg_; }
  const std::shared_ptr<platform::ImageView>& progressImg() const { return progressImg_; }
  const std::shared_ptr<platform::Button>& ruleBtn() const { return ruleBtn_; }
  const std::shared_ptr<platform::View>& propView() const { return propView_; }
  const std::shared_ptr<platform::ImageView>& startImg() const { return startImg_; }
  const std::shared_ptr<platform::ImageView>& tipsImg() const { return tipsImg_; }
  const std::shared_ptr<platform::ImageView>& pointImg() const { return pointImg_; }

  platform::DesignOrientation orientation() const { return orientation_; }
  // The tier and pointer places, the bar after n taps (design units).
  platform::Point tierOrigin(size_t index) const;
  platform::Point pointerOrigin(size_t index) const;
  platform::Rect barFrame(std::int64_t taps) const;

 private:
  void drawIt();
  void layTiers(const IRConfig& config);
  void setLive(bool on);
  void runStart();
  void didStart();
  void settle();
  void didEnd(const platform::Json& reply);
  void resetTurn();
  void animateCoin(const std::shared_ptr<platform::ImageView>& coin, double seconds);

  std::weak_ptr<ZRContentCell> cell_;
  platform::View& host_;
  const platform::DesignOrientation orientation_;

  std::optional<ZRJHInfiniteRechargeModel> model_;
  long step_ = 1;
  bool isStart_ = false;
  std::int64_t process_ = 0;
  std::shared_ptr<platform::View> selectedBtn_;
  std::vector<std::shared_ptr<platform::View>> liveViews_;
  std::vector<std::shared_ptr<platform::View>> overlays_;
  std::vector<std::shared_ptr<ZRJHInfiniteBtn>> tiers_;

  platform::RepeatingTimer timer_;
  double number_ = 0;
  int imageNumber_ = 0;
  std::vector<std::shared_ptr<platform::ImageView>> imageArray_;
  std::vector<std::shared_ptr<platform::ImageView>> usedImageArray_;
  bool isStop_ = true;
  std::minstd_rand random_{std::random_device{}()};

  std::shared_ptr<platform::ImageView> countsBgView_;
  std::shared_ptr<platform::ImageView> countsIcon_;
  std::shared_ptr<platform::Button> buyButton_;
  std::shared_ptr<platform::Label> countLabel_;
  std::shared_ptr<platform::ImageView> progressBg_;
  std::shared_ptr<platform::ImageView> progressImg_;
  std::shared_ptr<platform::Button> ruleBtn_;
  std::shared_ptr<platform::View> propView_;
  std::shared_ptr<platform::ImageView> startImg_;
  std::shared_ptr<platform::ImageView> tipsImg_;
  std::shared_ptr<platform::ImageView> pointImg_;
};

}  // namespace activities
}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_OFFERS_INFINITERECHARGEPAGE_H_
