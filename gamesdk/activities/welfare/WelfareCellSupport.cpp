/*
 * Helpers that welfare cells call to build pictures and text, paint claim buttons, send claims and
 * place reward tips. They keep no state: input comes from arguments, or from the status bar, HUD
 * and gifts window looked up at call time. Painting a claim button takes two steps, claimStateOf
 * to turn two flags into a state and applyClaimState to show it. A successful tier claim returns
 * to its cell as a reload event.
 */
#include "gamesdk/activities/welfare/WelfareCellSupport.h"

#include "gamesdk/activities/common/DayGiftClaim.h"
#include "gamesdk/activities/common/RewardTipHost.h"

#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/windows/base/ActivityWindowBase.h"
#include "gamesdk/windows/content/ZRContentCell.h"
#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"
#include "gamesdk/windows/shared/FloatTipPresentation.h"
#include "gamesdk/windows/shared/ZRCommonGiftView.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/TextMeasurer.h"

namespace gamesdk::welfare {

platform::DesignOrientation statusBarOrientation() {
  return platform::popup::isLandscape() ? platform::DesignOrientation::Landscape
                                        : platform::DesignOrientation::Portrait;
}

std::shared_ptr<platform::ImageView> pictureView(std::string_view picture,
                                                 const platform::Rect& frame) {
  auto view = std::make_shared<platform::ImageView>(frame);
  view->setImageNamed(picture);
  view->setUserInteractionEnabled(true);
  return view;
}

platform::AttributedString portraitTipText(std::string_view text) {
  platform::TextAttributes attributes;
  attributes.font = platform::Font::named(
      "Helvetica", platform::designScale(platform::DesignOrientation::Portrait, 10));
  attributes.foregroundColor = platform::Color::rgb255(114, 68, 11);
  // Only the font size is scaled for the canvas; the shadow offset stays at 1 whatever the scale.
  platform::TextShadow shadow;
  shadow.color = platform::Color::rgb255(244, 241, 233);
  shadow.offset = platform::Size{0, 1};
  shadow.blurRadius = 0;
  attributes.shadow = shadow;
  return platform::AttributedString(text, attributes);
}

// A text 150 points wide at size 20, given a width of 120, starts at 20 * 120 / 150 = 16 and loses
// 0.1 for as long as it measures too wide. The loop stops at about half of `size`, and a first
// guess already at or below half is returned without being measured.
double fontSizeFitting(std::string_view text, std::string_view family, double size, double width) {
  const auto widthAt = [&](double points) {
    return platform::TextMeasurer::size(text, platform::Font::named(family, points)).width;
  };
  const double natural = widthAt(size);
  // Text that measures zero and widths of zero or less keep `size`, which also keeps the division
  // below away from zero.
  if (natural <= width || natural <= 0 || width <= 0) return size;
  // Widths grow with the size but not exactly in proportion (whole-pixel
  // advances), so step down from the proportional guess until it fits.
  double fitted = size * width / natural;
  while (fitted > size / 2 && widthAt(fitted) > width) fitted -= 0.1;
  return fitted;
}

// isOpen is tested first, so (0, 1) is Closed even though isGet is 1; (1, 1) is Claimed and (1, 0)
// is Claimable.
ClaimState claimStateOf(std::int64_t isOpen, std::int64_t isGet) {
  if (isOpen != 1) return ClaimState::Closed;
  return isGet == 1 ? ClaimState::Claimed : ClaimState::Claimable;
}

void applyClaimState(platform::Button& button, ClaimState state, const ClaimButtonLook& look) {
  platform::TextAttributes title;
  title.font = platform::Font::named("YouSheBiaoTiHei", look.fontSize);
  const bool claimable = state == ClaimState::Claimable;
  if (claimable) {
    title.foregroundColor = platform::Color::white();
    title.strokeWidth = -2;
    title.strokeColor = platform::Color::rgb255(121, 94, 24);
  } else {
    title.foregroundColor = look.darkColor;
  }
  // Closed shares its caption with Claimable; colour, stroke, picture and touches tell the two
  // apart.
  const char* text = state == ClaimState::Claimed ? "已领取" : "领 取";
  button.setAttributedTitle(platform::AttributedString(text, title),
                            platform::ControlState::Normal);
  button.setBackgroundImage(
      platform::Image::named(claimable ? look.normalPicture : look.disabledPicture),
      platform::ControlState::Normal);
  // Set on every call, not just to disable, so a button that showed a claimed tier takes touches
  // again when reused for a claimable one.
  button.setUserInteractionEnabled(claimable);
}

// Reads UTF-8: the lead byte gives the length of each code point. In "充a" the lead 0xE5 takes
// three bytes and 'a' one, giving "充\na".
std::string verticalText(std::string_view text) {
  std::string result;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    // A sequence cut short at the end of the text yields just the bytes that are left.
    if (i + length > text.size()) length = text.size() - i;
    if (!result.empty()) result += '\n';
    result.append(text.substr(i, length));
    i += length;
  }
  return result;
}

void claimTier(const std::shared_ptr<ZRContentCell>& cell, const std::string& menuId,
               const std::string& goodId, const std::string& remark, const std::string& url) {
  // userInfo is dereferenced for the request below, so a cell without one sends nothing.
  if (!cell || !cell->userInfo()) return;
  // Captures are by value because the caller's references may be gone when the reply arrives.
  auto success = [cell, menuId](const platform::Json&) {
    platform::mainQueue()->async([cell, menuId] {
      // A missing HUD skips only the message; the reload event is still sent.
      if (auto hud = hudPresenter()) hud->showErrorWithStatus("领取成功");
      cell->sendEvent(SubviewEventReload, menuId);
    });
  };
  cell->viewModel()->getpropWithMenuID(menuId, goodId, remark, *cell->userInfo(), url,
                                       std::move(success),
                                       [](const std::optional<std::string>&) {});
}

void claimDayGift(const std::shared_ptr<ZRContentCell>& cell,
                  const std::shared_ptr<platform::Button>& dayGift, const std::string& menuId,
                  const activities::DayGiftLook& claimedLook,
                  platform::DesignOrientation orientation) {
  activities::claimDayGift(cell, dayGift, claimedLook, orientation, menuId);
}

namespace {
// Makes a new tip on each call, filled from the button's model; placing it is left to the caller.
std::shared_ptr<ZRFloatTipView> rewardTipOf(const ZRJHPropsButton& button) {
  auto tip = std::make_shared<ZRFloatTipView>();
  tip->setModel(button.model());
  return tip;
}
}  // namespace

void showLandscapeRewardTip(ZRJHPropsButton& button, const std::shared_ptr<platform::View>& host) {
  if (!host) return;
  activities::showLandscapeRewardTip(host, button, rewardTipOf(button));
}

void showPortraitRewardTip(ZRJHPropsButton& button, double shift) {
  // Checked before the tip is built, so no view is made when there is nowhere to show it.
  if (!activities::portraitRewardTipHost()) return;
  activities::showPortraitRewardTip(button, rewardTipOf(button), shift);
}

std::shared_ptr<platform::View> hostAboveActivityCell(platform::View* activityCell) {
  if (activityCell == nullptr) return nullptr;
  // Takes the direct superview, whatever its type. shared_from_this turns the raw pointer into an
  // owning one, which requires that view to be held by a shared_ptr already.
  if (platform::View* table = activityCell->superview()) return table->shared_from_this();
  return activityCell->shared_from_this();
}

}  // namespace gamesdk::welfare
