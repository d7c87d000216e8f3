#include "gamesdk/service/popups/ZRJHAppointmentGamePopView.h"

#include <nlohmann/json.hpp>

#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/TimeZone.h"
#include "platform/log/Log.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

using platform::Rect;

constexpr Rect kAppointmentPanel{0, 0, 360, 286};
constexpr Rect kAppointmentClose{315, 20, 36, 36};
constexpr Rect kAppointmentSure{140, 248, 84, 32};
constexpr Rect kAppointmentIconPortrait{35, 75, 55, 55};
constexpr Rect kAppointmentIconLandscape{30, 70, 45, 45};
constexpr double kAppointmentTitleXPortrait = 160;
constexpr double kAppointmentTitleXLandscape = 150;
constexpr platform::Color kAppointmentBrown = platform::Color::rgb255(143, 62, 13);
constexpr platform::Color kAppointmentNameColor = platform::Color::rgb255(127, 95, 69);
constexpr platform::Color kAppointmentShadow = platform::Color::rgb255(252, 232, 109);
constexpr const char* kAppointmentTitleFont = "FZCuYuan-M03S";
constexpr const char* kAppointmentNameFont = "YouSheBiaoTiHei";

}  // namespace

std::shared_ptr<ZRJHAppointmentGamePopView> ZRJHAppointmentGamePopView::create() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto view = std::make_shared<ZRJHAppointmentGamePopView>(Key{});
  view->build();
  return view;
}

ZRJHAppointmentGamePopView::ZRJHAppointmentGamePopView(Key) : View(Rect::zero()) {}

ZRJHAppointmentGamePopView::~ZRJHAppointmentGamePopView() = default;

std::string ZRJHAppointmentGamePopView::getTimeFromTimestamp(std::int64_t seconds) {
  return platform::TimeZone::calendarDate(seconds).text();
}

void ZRJHAppointmentGamePopView::build() {
  using platform::popup::scaled;
  backBg_ = std::make_shared<platform::ImageView>();
  backBg_->setImageNamed(kPanelImage);
  backBg_->setUserInteractionEnabled(true);

  titleBg_ = std::make_shared<platform::Label>();
  titleBg_->setText("提示");
  titleBg_->setTextColor(kAppointmentBrown);
  titleBg_->setFont(platform::Font::named(kAppointmentTitleFont, scaled(16)));

  closeBtn_ = std::make_shared<platform::Button>();
  closeBtn_->setBackgroundImage(platform::Image::named(kCloseImage),
                                platform::ControlState::Normal);
  closeBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                       platform::bindWeak(this, [](ZRJHAppointmentGamePopView& popup,
                                                   platform::Control&) { popup.dissmiss(); }));

  icon_ = std::make_shared<platform::ImageView>();
  icon_->setImageNamed(kIconPlaceholder);
  iconImge_ = std::make_shared<platform::ImageView>();
  iconImge_->setImageNamed(kIconPlaceholder);

  nameLabel_ = std::make_shared<platform::Label>();
  nameLabel_->setNumberOfLines(0);
  nameLabel_->setTextColor(kAppointmentNameColor);
  nameLabel_->setFont(platform::Font::named(kAppointmentNameFont, scaled(16)));

  shoufaTimeLabel_ = std::make_shared<platform::Label>();
  shoufaTimeLabel_->setTextColor(kAppointmentNameColor);
  shoufaTimeLabel_->setFont(platform::Font::named("Helvetica", scaled(14)));

  content_ = std::make_shared<platform::TextView>();
  content_->setBackgroundColor(platform::Color::clear());
  content_->setEditable(false);
  content_->setTextAlignment(platform::TextAlignment::Center);
  content_->setTextColor(kAppointmentBrown);
  content_->setFont(platform::Font::named("Helvetica", scaled(16)));

  sureBtn_ = std::make_shared<platform::Button>();
  sureBtn_->setBackgroundImage(platform::Image::named(kSureImage), platform::ControlState::Normal);
  platform::TextAttributes sure;
  sure.font = platform::Font::named(kAppointmentTitleFont, scaled(16));
  sure.foregroundColor = kAppointmentBrown;
  sure.shadow = platform::TextShadow{{0, 1}, 0, kAppointmentShadow};
  sureBtn_->setAttributedTitle(platform::AttributedString("下 载", sure),
                               platform::ControlState::Normal);
  sureBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](ZRJHAppointmentGamePopView& popup,
                                                  platform::Control&) { popup.gameDownClick(); }));

  addSubview(backBg_);
  addSubview(titleBg_);
  addSubview(closeBtn_);
  addSubview(icon_);
  addSubview(iconImge_);
  addSubview(nameLabel_);
  addSubview(shoufaTimeLabel_);
  addSubview(content_);
  addSubview(sureBtn_);
  layOut();
}

void ZRJHAppointmentGamePopView::layOut() {
  using platform::popup::scaled;
  const bool landscape = platform::popup::isLandscape();
  backBg_->setFrame(scaled(kAppointmentPanel));
  titleBg_->setFrame(scaled(
      Rect{landscape ? kAppointmentTitleXLandscape : kAppointmentTitleXPortrait, 35, 58, 15}));
  closeBtn_->setFrame(scaled(kAppointmentClose));
  sureBtn_->setFrame(scaled(kAppointmentSure));
  const Rect iconFrame = scaled(landscape ? kAppointmentIconLandscape : kAppointmentIconPortrait);
  icon_->setFrame(iconFrame);
  iconImge_->setFrame(iconFrame);
  const Rect name{iconFrame.maxX() + scaled(10), iconFrame.y() + scaled(5), scaled(245),
                  scaled(20)};
  nameLabel_->setFrame(name);
  const Rect time{name.x(), name.maxY() + scaled(5), name.width(), scaled(20)};
  shoufaTimeLabel_->setFrame(time);
  content_->setFrame({scaled(36), time.maxY() + scaled(35), scaled(288), scaled(65)});
}

void ZRJHAppointmentGamePopView::binData(std::shared_ptr<ZRJHSuperMessageModel> message) {
  const platform::Json params =
      message && message->params->is_object() ? *message->params : platform::Json::object();
  const auto field = [&params](const char* key) {
    return params.contains(key) ? platform::textOf(params[key]) : std::string();
  };
  const std::string iconAddress = field("gameIcon");
  const std::int64_t openTime = platform::integerValue(field("openTime"));

  const bool animated = iconAddress.find("gif") != std::string::npos;
  icon_->setHidden(!animated);
  iconImge_->setHidden(animated);
  if (!iconAddress.empty()) {
    auto& shown = animated ? icon_ : iconImge_;
    shown->setImageURL(iconAddress, platform::Image::named(kIconPlaceholder));
  }
  nameLabel_->setText(field("gameName"));
  shoufaTimeLabel_->setText("首发时间：" + getTimeFromTimestamp(openTime / 1000));
  messageModel_ = std::move(message);
  content_->setText(kContentText);
}

void ZRJHAppointmentGamePopView::show() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto window = platform::popup::keyWindow();
  if (!window) {
    platform::log::error("booked-game pop-up: no key window to show it on");
    return;
  }
  layOut();
  coverView_ = platform::popup::makeCover(window->bounds(), platform::popup::CoverTint::Dimmed);
  window->addSubview(coverView_);
  setFrame(platform::popup::scaled(kAppointmentPanel));
  setCenter(window->bounds().center());
  window->addSubview(shared_from_this());
}

void ZRJHAppointmentGamePopView::dissmiss() {
  PLATFORM_ASSERT_MAIN_THREAD();
  platform::popup::removeOnLaterTurn(
      {coverView_, closeBtn_, shared_from_this()},
      platform::bindWeak(this, [](ZRJHAppointmentGamePopView& popup) {
        if (popup.closeBlock_) popup.closeBlock_();
      }));
}

void ZRJHAppointmentGamePopView::gameDownClick() {
  if (!userInfo_) {
    platform::log::error("booked-game download: no role");
    return;
  }
  if (!viewModel_) viewModel_ = std::make_shared<ZRJHPropsGiftsViewModel>();
  viewModel_->gameDownWithUserInfo(*userInfo_, messageModel_ ? messageModel_->gameId : "");
}

}  // namespace gamesdk
