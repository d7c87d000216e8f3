#ifndef GAMESDK_ACTIVITIES_WELFARE_ZRJHEXCHANGEGIFTVIEW_H_
#define GAMESDK_ACTIVITIES_WELFARE_ZRJHEXCHANGEGIFTVIEW_H_
// The coin shop's exchange pop-up: the gift's rewards in a grid and a sure
// button with the price ("%@泽恩币兑换"). Taps on the sure button within a
// second of each other make one exchange, a second after the last tap. The
// cover takes touches and does nothing; the close button and a successful
// exchange dismiss it. Main queue only.
#include "gamesdk/service/records/CoinShopRecords.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace gamesdk {

// How long the sure button waits for another tap.
inline constexpr std::chrono::seconds kExchangeTapDelay{1};

class ZRJHExchangeGiftView : public platform::View, public platform::CollectionViewDataSource {
  struct Key {};

 public:
  static std::shared_ptr<ZRJHExchangeGiftView> create();
  explicit ZRJHExchangeGiftView(Key);
  ~ZRJHExchangeGiftView() override;

  // The price on the sure button and the record's `items` in the grid.
  void binData(const ZRJHShopGiftModel& record);
  // Over the key window, behind a cover that does nothing.
  void show();
  // On a later main-queue turn: closeBlock, then the cover, the close
  // button and the pop-up leave.
  void dissmiss();
  // Restarts the wait: one exchange a second after the last tap.
  void sureBtnClick();
  // Runs exchangeBlock.
  void delayMethod();

  void setCloseBlock(std::function<void()> block) { closeBlock_ = std::move(block); }
  void setExchangeBlock(std::function<void()> block) { exchangeBlock_ = std::move(block); }

  const std::vector<ZRJHGiftItems>& dataArrM() const { return dataArrM_; }
  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::Button>& sureBtn() const { return sureBtn_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::CollectionView>& collectionView() const {
    return collectionView_;
  }

  long numberOfItemsInSection(platform::CollectionView&, long section) override;
  std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(
      platform::CollectionView&, const platform::IndexPath&) override;

 private:
  void drawIt();

  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::ImageView> backBg_;
  std::shared_ptr<platform::ImageView> titleBg_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::Button> sureBtn_;
  std::shared_ptr<platform::CollectionView> collectionView_;
  std::vector<ZRJHGiftItems> dataArrM_;
  std::function<void()> closeBlock_;
  std::function<void()> exchangeBlock_;
  platform::OneShotTimer delay_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_WELFARE_ZRJHEXCHANGEGIFTVIEW_H_
