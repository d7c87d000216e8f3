#ifndef GAMESDK_ACTIVITIES_LOTTERY_ZRTURNTABLEGIFTVIEW_H_
#define GAMESDK_ACTIVITIES_LOTTERY_ZRTURNTABLEGIFTVIEW_H_
// The result pop-up of the lottery activities: the prizes of a draw in a
// grid of five a row and one button whose title and effect follow the
// activity type (12 welfare and 13 super turntable "确定", 15 bug turntable
// "再抽一次", 19 card flop "一键领取"). The sure button runs moreBlock and
// closes; the close button runs closeBlock and closes. For type 15 taps on
// the sure button within a second of each other make one moreBlock, a
// second after the last; a close in that second cancels it. Main queue only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gamesdk/windows/shared/AnyRewardItem.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace gamesdk {

// How long the bug turntable's "再抽一次" waits for another tap.
inline constexpr std::chrono::seconds kTurnTableMoreDelay{1};

class ZRTurnTableGiftView : public platform::View, public platform::CollectionViewDataSource {
  struct Key {};

 public:
  static constexpr std::int64_t kWelfareType = 12;
  static constexpr std::int64_t kSuperType = 13;
  static constexpr std::int64_t kBugType = 15;
  static constexpr std::int64_t kFlopType = 19;

  // Built for the status-bar orientation of now.
  static std::shared_ptr<ZRTurnTableGiftView> create();
  explicit ZRTurnTableGiftView(Key);
  ~ZRTurnTableGiftView() override;

  // The prizes and the activity type: the button's title and the picture.
  void binData(std::vector<AnyRewardItem> items, std::int64_t type);
  // Over the key window behind a clear cover with a dark blur.
  void show();
  // The sure button's action.
  void sureBtnClick();
  // On a later main-queue turn: moreBlock, then the pop-up leaves.
  void delayMethod();
  // The close button's action: closeBlock, then the pop-up leaves.
  void dissmiss();

  void setMoreBlock(std::function<void()> block) { moreBlock_ = std::move(block); }
  void setCloseBlock(std::function<void()> block) { closeBlock_ = std::move(block); }

  std::int64_t type() const { return type_; }
  const std::vector<AnyRewardItem>& dataArrM() const { return dataArrM_; }
  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::ImageView>& backBg() const { return backBg_; }
  const std::shared_ptr<platform::CollectionView>& collectionView() const {
    return collectionView_;
  }
  const std::shared_ptr<platform::Button>& sureBtn() const { return sureBtn_; }

  long numberOfItemsInSection(platform::CollectionView&, long section) override;
  std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(
      platform::CollectionView&, const platform::IndexPath&) override;

 private:
  void drawIt();

  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::ImageView> backBg_;
  std::shared_ptr<platform::CollectionView> collectionView_;
  std::shared_ptr<platform::Button> sureBtn_;
  std::vector<AnyRewardItem> dataArrM_;
  std::int64_t type_ = 0;
  std::function<void()> closeBlock_;
  std::function<void()> moreBlock_;
  platform::OneShotTimer moreDelay_;
  bool closing_ = false;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_LOTTERY_ZRTURNTABLEGIFTVIEW_H_
