#ifndef GAMESDK_ACTIVITIES_SERVICE_ZRJHKEFUCENTERPOPVIEW_H_
#define GAMESDK_ACTIVITIES_SERVICE_ZRJHKEFUCENTERPOPVIEW_H_
// The customer-service gift pop-up of the queue (entry "22"): a card with a
// title picture, a row of the gift items, the claim button "免费领取" and a
// close button, centred on the key window over a clear cover with a dark
// blur (taps on the cover do nothing). Either button removes every "22"
// from the pending list (a list already empty is left unwritten), then on a
// later main-queue turn removes the cover, the close button and the card
// and runs its block: the claim's pop block, the close's close block.
//
// Laid out for landscape while the status bar is landscape, else portrait.
// Main queue only.
#include <memory>
#include <vector>

#include "gamesdk/service/QueuePopups.h"
#include "gamesdk/service/records/BootIndexRecords.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRJHKefuCenterPopView : public platform::View,
                              public ZRJHKefuCenterPopup,
                              public platform::ScrollViewDelegate {
  struct Key {};

 public:
  static constexpr const char* kClaimTitle = "免费领取";
  static constexpr double kItemPitch = 60;  // design units

  static std::shared_ptr<ZRJHKefuCenterPopView> create();
  explicit ZRJHKefuCenterPopView(Key);
  ~ZRJHKefuCenterPopView() override;

  // The pushed items: an array of item dictionaries (or its JSON text).
  void binData(const platform::Json& giftItems) override;
  void show() override;
  // The close button.
  void dissmiss();
  // The claim button.
  void toKefuCenterViewClick();

  const std::vector<ZRJHQGitems>& items() const { return items_; }
  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::ImageView>& backBg() const { return backBg_; }
  const std::shared_ptr<platform::ImageView>& titleBg() const { return titleBg_; }
  const std::shared_ptr<platform::ImageView>& contentBg() const { return contentBg_; }
  const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::Button>& toKefuCenterView() const { return toKefuCenterView_; }

 private:
  void drawIt();
  void end(bool claimed);

  platform::DesignOrientation orientation_ = platform::DesignOrientation::Landscape;
  std::vector<ZRJHQGitems> items_;
  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::ImageView> backBg_;
  std::shared_ptr<platform::ImageView> titleBg_;
  std::shared_ptr<platform::ImageView> contentBg_;
  std::shared_ptr<platform::ScrollView> scrollView_;
  std::shared_ptr<platform::Button> toKefuCenterView_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_SERVICE_ZRJHKEFUCENTERPOPVIEW_H_
