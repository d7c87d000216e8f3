#ifndef GAMESDK_SERVICE_POPUPS_ZRJHLUCKYGIFTVIEW_H_
#define GAMESDK_SERVICE_POPUPS_ZRJHLUCKYGIFTVIEW_H_
// The lucky-gift pop-up: a picture (replaced by a downloaded one when the
// menu images carry "__img_luck.png") with one button that claims the gift.
// 330 by 540 design units in portrait, 575 by 310 in landscape, centred on
// the key window over a clear cover with a dark blur. Its button runs the
// close callback, then closes; there is no other way to close it.
//
//   auto popup = ZRJHLuckyGiftView::create();
//   popup->setCloseBlock([] { ... claim ... });
//   popup->show();
//
// Main queue only.
#include <memory>

#include "gamesdk/service/QueuePopups.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRJHLuckyGiftView : public platform::View, public ZRJHLuckyGiftPopup {
  struct Key {};

 public:
  static constexpr const char* kLuckImage = "ZRDAXSDK.bundle/luck/img_luck";
  static constexpr const char* kLuckButtonImage = "ZRDAXSDK.bundle/luck/img_btn";
  static constexpr const char* kLuckFallbackButtonImage = "ZRDAXSDK.bundle/luck/btn_luck";

  static std::shared_ptr<ZRJHLuckyGiftView> create();
  explicit ZRJHLuckyGiftView(Key);
  ~ZRJHLuckyGiftView() override;

  void show() override;
  void dissmiss() override;
  // The button: the close callback, then dissmiss.
  void luckyGiftBtnClick();

  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::ImageView>& backBg() const { return backBg_; }
  const std::shared_ptr<platform::Button>& getBtn() const { return getBtn_; }

  // The frames of backBg and getBtn, in points, for a picture of
  // `pictureSize` in an orientation.
  struct Layout {
    platform::Rect panel;
    platform::Rect backBg;
    platform::Rect getBtn;
  };
  static Layout layoutFor(platform::Size pictureSize, platform::DesignOrientation orientation);

 private:
  void build();
  void layOut();

  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::ImageView> backBg_;
  std::shared_ptr<platform::Button> getBtn_;
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_POPUPS_ZRJHLUCKYGIFTVIEW_H_
