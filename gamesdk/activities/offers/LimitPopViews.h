#ifndef GAMESDK_ACTIVITIES_OFFERS_LIMITPOPVIEWS_H_
#define GAMESDK_ACTIVITIES_OFFERS_LIMITPOPVIEWS_H_
// The queue's pop-ups of the limited-time offers.
//
// Level-limited purchase ("7"): a card with pictures, a strip of the level
// gift's items and "前往", centred on the key window over a clear cover
// with a dark blur. Time-limited gift ("2"): a small card on the host
// window with "立即前往" and a line counting "%d秒后关闭" down from 5; it
// closes itself after 5 s (the countdown holds it weakly, so a card closed
// by hand is gone by then and nothing happens).
//
// Either ends by removing every copy of its own entry from the pending list
// (an empty list is left unwritten), then, on a later main-queue turn,
// removes its views and runs its block. Taps on the cover do nothing. Laid
// out for landscape while the status bar is landscape, else portrait.
// Main queue only.
#include <memory>
#include <vector>

#include "gamesdk/service/QueuePopups.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace gamesdk::offers {

class ZRJHLimitBuyPopView : public platform::View, public gamesdk::ZRJHLimitBuyPopView {
  struct Key {};

 public:
  static constexpr double kItemPitch = 60;  // design units

  static std::shared_ptr<ZRJHLimitBuyPopView> create();
  explicit ZRJHLimitBuyPopView(Key);
  ~ZRJHLimitBuyPopView() override;

  void binData(std::vector<ZRJHTLFitems> items) override;
  void show() override;
  void toLimitBuyViewClick();
  void dissmiss();

  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::ImageView>& backBg() const { return backBg_; }
  const std::shared_ptr<platform::ImageView>& titleBg() const { return titleBg_; }
  const std::shared_ptr<platform::ImageView>& contentBg() const { return contentBg_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::Button>& toLimitBuyView() const { return toLimitBuyView_; }
  const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }

 private:
  void drawIt();
  void end(bool toPage);

  platform::DesignOrientation orientation_ = platform::DesignOrientation::Landscape;
  bool ended_ = false;
  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::ImageView> backBg_;
  std::shared_ptr<platform::ImageView> titleBg_;
  std::shared_ptr<platform::ImageView> contentBg_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::Button> toLimitBuyView_;
  std::shared_ptr<platform::ScrollView> scrollView_;
};

class ZRJHLimitTimePopView : public platform::View, public gamesdk::ZRJHLimitTimePopView {
  struct Key {};

 public:
  static constexpr int kCloseSeconds = 5;

  static std::shared_ptr<ZRJHLimitTimePopView> create();
  explicit ZRJHLimitTimePopView(Key);
  ~ZRJHLimitTimePopView() override;

  void show() override;
  void toLimitTimeBtnClick();
  void dissmiss();

  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::ImageView>& backBg() const { return backBg_; }
  const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<platform::Button>& toLimitTimeBtn() const { return toLimitTimeBtn_; }

 private:
  void drawIt();
  void end(bool toPage);

  platform::DesignOrientation orientation_ = platform::DesignOrientation::Landscape;
  bool ended_ = false;
  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::ImageView> backBg_;
  std::shared_ptr<platform::ImageView> titleBg_;
  std::shared_ptr<platform::ImageView> contenttopBg_;
  std::shared_ptr<platform::ImageView> contentBg_;
  std::shared_ptr<platform::ImageView> rightBg_;
  std::shared_ptr<platform::Label> countLabel_;
  std::shared_ptr<platform::Button> toLimitTimeBtn_;
};

}  // namespace gamesdk::offers

#endif  // GAMESDK_ACTIVITIES_OFFERS_LIMITPOPVIEWS_H_
