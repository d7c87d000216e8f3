/*
 * Turns a step's index and gift status into pictures, text, colour and an optional bar width, then
 * shows them on the step's button. The mapping is a free function without state, so the button
 * only copies its result into the views. A width goes out through a callback that the owner has to
 * install before the status is applied, because it is reported during that same call.
 */
#include "gamesdk/activities/welfare/ZRDayChildBtn.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/PopupLayout.h"

namespace gamesdk {

namespace {

constexpr std::string_view kCoinGiftNormal = "ZRDAXSDK.bundle/gifts/coin_gift_normal.png";
constexpr std::string_view kCoinGiftDisable = "ZRDAXSDK.bundle/gifts/coin_gift_disable.png";
constexpr std::string_view kLuxuryGiftNormal = "ZRDAXSDK.bundle/gifts/voucher_gift_normal.png";
constexpr std::string_view kLuxuryGiftDisable = "ZRDAXSDK.bundle/gifts/voucher_gift_disable.png";
constexpr std::string_view kStepStatusNormal = "ZRDAXSDK.bundle/gifts/voucher_status_normal.png";
constexpr std::string_view kStepStatusDisable = "ZRDAXSDK.bundle/gifts/voucher_status_disable.png";
constexpr platform::Color kStepBrightText = platform::Color::rgb255(191, 94, 29);
constexpr platform::Color kStepDimText = platform::Color::rgb255(95, 47, 14);

}  // namespace

std::optional<DayStepLook> dayStepLook(int index, std::int64_t status) {
  const bool luxury = index == kDayTrackLuxuryIndex;
  switch (status) {
    case 0:
      return DayStepLook{luxury ? kLuxuryGiftDisable : kCoinGiftDisable, kStepStatusDisable,
                         luxury ? "豪华礼包" : "签到", kStepDimText, std::nullopt};
    // Sign-in steps at status 1 fill the bar up to their own start, at status 2 up to their end.
    // Index 1 gives about 88.3 and then 176.7 of 265 units; index 2 at status 2 gives the full
    // 265.
    case 1:
      return DayStepLook{luxury ? kLuxuryGiftNormal : kCoinGiftNormal, kStepStatusNormal,
                         luxury ? "豪华礼包" : "签到", kStepBrightText,
                         luxury ? 0.0 : index * kDayTrackStepWidth};
    case 2:
      return DayStepLook{luxury ? kLuxuryGiftDisable : kCoinGiftDisable, kStepStatusDisable,
                         luxury ? "已领取" : "已签到", kStepDimText,
                         luxury ? 0.0 : (index + 1) * kDayTrackStepWidth};
    default: return std::nullopt;
  }
}

// Use this instead of the constructor: the constructor leaves the picture and label pointers null,
// and getGiftStauts dereferences them.
std::shared_ptr<ZRDayChildBtn> ZRDayChildBtn::create(const platform::Rect& frame) {
  auto button = std::make_shared<ZRDayChildBtn>(frame);
  button->drawIt();
  return button;
}

ZRDayChildBtn::ZRDayChildBtn(const platform::Rect& frame) : platform::Button(frame) {}

void ZRDayChildBtn::drawIt() {
  giftBg_ =
      std::make_shared<platform::ImageView>(platform::popup::scaled(platform::Rect{11, 0, 35, 39}));
  giftBg_->setImageNamed(kCoinGiftNormal);
  addSubview(giftBg_);

  statusBg_ =
      std::make_shared<platform::ImageView>(platform::popup::scaled(platform::Rect{0, 32, 58, 14}));
  statusBg_->setImageNamed(kStepStatusNormal);
  addSubview(statusBg_);

  // The label is a child of the status plate, so its frame counts from the plate's corner, not the
  // button's.
  statusLabel_ =
      std::make_shared<platform::Label>(platform::popup::scaled(platform::Rect{0, 2, 58, 12}));
  statusLabel_->setFont(platform::Font::named("FZCuYuan-M03S", platform::popup::scaled(9)));
  statusLabel_->setTextAlignment(platform::TextAlignment::Center);
  statusLabel_->setTextColor(kStepBrightText);
  statusBg_->addSubview(statusLabel_);
}

void ZRDayChildBtn::getGiftStauts(std::int64_t status, int index) {
  const std::optional<DayStepLook> look = dayStepLook(index, status);
  // An unknown status leaves here before any view is touched, so no half-changed step can show.
  if (!look) return;
  giftBg_->setImageNamed(look->giftPicture);
  statusBg_->setImageNamed(look->statusPicture);
  statusLabel_->setText(look->text);
  statusLabel_->setTextColor(look->textColor);
  if (look->barWidth && getProgressBlocks_) getProgressBlocks_(*look->barWidth);
}

}  // namespace gamesdk
