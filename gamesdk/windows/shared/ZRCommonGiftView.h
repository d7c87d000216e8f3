#ifndef GAMESDK_WINDOWS_SHARED_ZRCOMMONGIFTVIEW_H_
#define GAMESDK_WINDOWS_SHARED_ZRCOMMONGIFTVIEW_H_
// The modal pop-up that tells the player a reward was granted and will
// arrive by in-game mail: a framed box with a fixed congratulation text, a
// strip of the granted items drawn as prop buttons (which ignore taps), a
// close button and a "确 定" button. Presented like every operations pop-up
// (ModalPresentation.h): a clear cover with a dark blur at 0.5, a box of
// 360 x 286 design units centred on the key window.
//
// What the activities call, in this order (main queue):
//
//   auto popup = ZRCommonGiftView::create();   // built for the orientation of now
//   popup->binData(items);                     // the claim reply's reward items
//   popup->show();
//
// Optional: setCloseBlock(block), run by "确 定" (never by the close button)
// after the removal is scheduled, so before the views leave the screen.
#include <functional>
#include <memory>
#include <vector>

#include "gamesdk/windows/shared/AnyRewardItem.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRCommonGiftView : public platform::View, public platform::ScrollViewDelegate {
  struct Key {};

 public:
  static std::shared_ptr<ZRCommonGiftView> create();
  explicit ZRCommonGiftView(Key);
  ~ZRCommonGiftView() override;

  // Made by show(); null before.
  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::ImageView>& backBg() const { return backBg_; }
  const std::shared_ptr<platform::View>& contentBg() const { return contentBg_; }
  const std::shared_ptr<platform::Label>& content() const { return content_; }
  const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::Button>& sureBtn() const { return sureBtn_; }

  const std::function<void()>& closeBlock() const { return closeBlock_; }
  void setCloseBlock(std::function<void()> closeBlock) { closeBlock_ = std::move(closeBlock); }

  // Replaces the strip's buttons with one per item, 60 design units apart;
  // the strip scrolls sideways past five.
  void binData(const std::vector<AnyRewardItem>& items);
  // Shows the cover and the pop-up on the key window.
  void show();
  // The close button: removes cover, close button and pop-up on the main queue.
  void dissmiss();
  // "确 定": dissmiss, then the close block when one is set.
  void toLimitBuyViewClick();

 private:
  void drawIt();

  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::ImageView> backBg_;
  std::shared_ptr<platform::View> contentBg_;
  std::shared_ptr<platform::Label> content_;
  std::shared_ptr<platform::ScrollView> scrollView_;
  std::shared_ptr<platform::Button> sureBtn_;
  std::function<void()> closeBlock_;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_SHARED_ZRCOMMONGIFTVIEW_H_
