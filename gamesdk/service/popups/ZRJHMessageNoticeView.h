#ifndef GAMESDK_SERVICE_POPUPS_ZRJHMESSAGENOTICEVIEW_H_
#define GAMESDK_SERVICE_POPUPS_ZRJHMESSAGENOTICEVIEW_H_
// The unread-message badge: a 36-point button with a red count that slides
// in at the right edge of the key window when the push server says the
// player has unread messages, pulses, plays the message sound, can be
// dragged (it snaps to the nearer side) and, tapped, opens the
// customer-service page (menu 22) at its notice page. One per application
// context (sharedInstance). Sizes are points.
//
//   installMessageNoticeView();   // the push client's badge from now on
//   ZRJHMessageNoticeView::sharedInstance()->show(3);
//
// Main queue only.
#include <cstdint>
#include <memory>
#include <string>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/push/MessageBadge.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRJHMessageNoticeView : public platform::View, public ZRMessageBadge {
  struct Key {};

 public:
  static constexpr const char* kIconImage = "ZRDAXSDK.bundle/mall/xiaoxi_icon";
  static constexpr const char* kMessageCenterKey = "ZRKMessageCenter";
  static constexpr const char* kPulseKey = "shakeToShow";
  static constexpr const char* kSoundFile = "/System/Library/Audio/UISounds/%@.%@";
  static constexpr double kBadgeSide = 36;
  static constexpr double kBadgeTop = 100;

  static std::shared_ptr<ZRJHMessageNoticeView> sharedInstance();
  explicit ZRJHMessageNoticeView(Key);
  ~ZRJHMessageNoticeView() override;

  void show(std::int64_t count) override;
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) override {
    userInfo_ = std::move(role);
  }
  void dissmiss();
  void btnTap();
  void moveSuspend(platform::PanGestureRecognizer& recognizer);
  void judgeLeftOrRight(platform::PanGestureRecognizer& recognizer);
  // The endless pulse, under kPulseKey (a later call replaces it).
  void shakeToShow();
  void playSystemSound();

  // The label's text for `count`: "99+" above 99.
  static std::string countText(std::int64_t count);
  // The sound id of the message sound: 0 when its file cannot be opened.
  static std::uint32_t messageSoundId();

  const std::shared_ptr<platform::Button>& button() const { return button_; }
  const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<const ZRJSuperRoleModel>& userInfo() const { return userInfo_; }

 private:
  void build();

  std::shared_ptr<platform::Button> button_;
  std::shared_ptr<platform::Label> countLabel_;
  std::shared_ptr<const ZRJSuperRoleModel> userInfo_;
};

// Makes the shared badge the push client's badge.
void installMessageNoticeView();

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_POPUPS_ZRJHMESSAGENOTICEVIEW_H_
