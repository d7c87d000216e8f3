#ifndef GAMESDK_SERVICE_ZRJHNOSETPOPVIEW_H_
#define GAMESDK_SERVICE_ZRJHNOSETPOPVIEW_H_
// The pop-up shown instead of an activity window when its window type has
// no open menu: a picture with a close button, 355 by 180 design units, on a
// clear cover whose dark blur (alpha 0.5) takes every touch below it. It sits
// at (10.5, 200) in portrait and (156, 90) in landscape, on the host window
// (HostWindow.h). Closing removes cover, button and pop-up on a later
// main-queue turn and changes nothing else.
//
//   auto popup = ZRJHNoSetPopView::create();
//   popup->show();
//
// Main queue only.
#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRJHNoSetPopView : public platform::View {
  struct Key {};

 public:
  static constexpr const char* kBackgroundImage = "ZRDAXSDK.bundle/portrait/bg_noset";
  static constexpr const char* kCloseImage = "ZRDAXSDK.bundle/gifts/time_gift_selectclose";

  static std::shared_ptr<ZRJHNoSetPopView> create();
  explicit ZRJHNoSetPopView(Key);
  ~ZRJHNoSetPopView() override;

  // Cover and pop-up on the host window, laid out for the status bar's
  // orientation now.
  void show();
  void dissmiss();

  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::ImageView>& backBg() const { return backBg_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }

 private:
  void build();

  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::ImageView> backBg_;
  std::shared_ptr<platform::Button> closeBtn_;
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_ZRJHNOSETPOPVIEW_H_
