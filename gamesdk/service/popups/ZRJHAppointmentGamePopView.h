#ifndef GAMESDK_SERVICE_POPUPS_ZRJHAPPOINTMENTGAMEPOPVIEW_H_
#define GAMESDK_SERVICE_POPUPS_ZRJHAPPOINTMENTGAMEPOPVIEW_H_
// The booked-game pop-up: a game the player booked has opened its servers.
// Shows the game's icon (the animated view when the address names a gif),
// name and first-release date, with a download button that records the
// download and opens the download address (the pop-up stays open). 360 by
// 286 design units, centred on the key window over a cover of black at
// alpha 0.3 under a dark blur. Its close button removes it, then runs the
// close callback.
//
//   auto popup = ZRJHAppointmentGamePopView::create();
//   popup->binData(message);
//   popup->setUserInfo(role);
//   popup->setCloseBlock([] { ... });
//   popup->show();
//
// Main queue only.
#include <cstdint>
#include <memory>
#include <string>

#include "gamesdk/service/QueuePopups.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRJHPropsGiftsViewModel;

class ZRJHAppointmentGamePopView : public platform::View, public ZRJHAppointmentGamePopup {
  struct Key {};

 public:
  static constexpr const char* kPanelImage = "ZRDAXSDK.bundle/portrait/frame_bgprops";
  static constexpr const char* kCloseImage = "ZRDAXSDK.bundle/gifts/time_gift_selectclose";
  static constexpr const char* kIconPlaceholder = "ZRDAXSDK.bundle/gifts/voucher_reco_icon.png";
  static constexpr const char* kSureImage = "ZRDAXSDK.bundle/gifts/time_btn_normal";
  static constexpr const char* kContentText = "您所预约的游戏已经开服，赶快前往下载吧！";

  static std::shared_ptr<ZRJHAppointmentGamePopView> create();
  explicit ZRJHAppointmentGamePopView(Key);
  ~ZRJHAppointmentGamePopView() override;

  void binData(std::shared_ptr<ZRJHSuperMessageModel> message) override;
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) override {
    userInfo_ = std::move(role);
  }
  void show() override;
  void dissmiss();
  void gameDownClick();
  // "yyyy-MM-dd" of `seconds` since 1970 in the device's time zone.
  static std::string getTimeFromTimestamp(std::int64_t seconds);

  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::ImageView>& backBg() const { return backBg_; }
  const std::shared_ptr<platform::Label>& titleBg() const { return titleBg_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::ImageView>& icon() const { return icon_; }
  const std::shared_ptr<platform::ImageView>& iconImge() const { return iconImge_; }
  const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<platform::Label>& shoufaTimeLabel() const { return shoufaTimeLabel_; }
  const std::shared_ptr<platform::TextView>& content() const { return content_; }
  const std::shared_ptr<platform::Button>& sureBtn() const { return sureBtn_; }
  const std::shared_ptr<ZRJHSuperMessageModel>& messageModel() const { return messageModel_; }

 private:
  void build();
  void layOut();

  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::ImageView> backBg_;
  std::shared_ptr<platform::Label> titleBg_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::ImageView> icon_;
  std::shared_ptr<platform::ImageView> iconImge_;
  std::shared_ptr<platform::Label> nameLabel_;
  std::shared_ptr<platform::Label> shoufaTimeLabel_;
  std::shared_ptr<platform::TextView> content_;
  std::shared_ptr<platform::Button> sureBtn_;
  std::shared_ptr<ZRJHSuperMessageModel> messageModel_;
  std::shared_ptr<const ZRJSuperRoleModel> userInfo_;
  std::shared_ptr<ZRJHPropsGiftsViewModel> viewModel_;
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_POPUPS_ZRJHAPPOINTMENTGAMEPOPVIEW_H_
