/*
 * Makes, places and binds the parts of a comment view, working on views the caller owns and
 * keeping no state between calls. The binders suit reused rows: whatever one model hides or
 * disables, the next model's binding sets again. payPicLeft links two of them, as bindPingBadges
 * writes it into the caller's field and layoutPingNameRow takes it in the layout pass that
 * follows. The remaining functions serve taps, by pushing the titles page or posting a like and
 * reporting back only on success.
 */
#include "channel/usercentre/posts/VLPingCellParts.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include <nlohmann/json.hpp>

#include "channel/helpers/QNColor.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/TextSize.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLImageViewExtension.h"
#include "channel/usercentre/posts/VLPingWebPages.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/KVDTevNetTool.h"
#include "channel/wire/ReplyReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {

using platform::Rect;

constexpr double kPingBadgeWidth = 50;
constexpr double kPingBadgeHeight = 16;

}  // namespace

std::shared_ptr<platform::Label> pingLabel(double size, const platform::Color& color,
                                           const char* id, platform::FontWeight weight) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(platform::Font::systemFont(size, weight));
  label->setTextColor(color);
  label->setAccessibilityIdentifier(id);
  return label;
}

std::shared_ptr<platform::ImageView> pingImage(const char* id) {
  auto view = std::make_shared<platform::ImageView>();
  view->setContentMode(platform::ContentMode::ScaleAspectFit);
  view->setAccessibilityIdentifier(id);
  return view;
}

std::shared_ptr<platform::ImageView> pingAvatar() {
  auto view = pingImage("ping_icon");
  view->setContentMode(platform::ContentMode::ScaleAspectFill);
  // Half the side makes a circle, provided the caller lays the view out at kPingAvatarSize square;
  // clipping cuts the picture to it.
  view->setCornerRadius(kPingAvatarSize / 2);
  view->setClipsToBounds(true);
  return view;
}

std::shared_ptr<platform::Button> pingLikeButton() {
  auto button = std::make_shared<platform::Button>();
  button->setAccessibilityIdentifier("ping_good");
  return button;
}

// Fills the caller's three pointers with a square holding a slanted strip and its text. The square
// ignores touches, so it never takes a tap meant for the row.
void makePingRibbon(std::shared_ptr<platform::View>& goldView,
                    std::shared_ptr<platform::ImageView>& picture,
                    std::shared_ptr<platform::Label>& text) {
  goldView = std::make_shared<platform::View>(Rect(0, 0, kPingRibbonSize, kPingRibbonSize));
  goldView->setAccessibilityIdentifier("ping_gold");
  goldView->setClipsToBounds(true);
  goldView->setUserInteractionEnabled(false);
  picture = pingImage("ping_gold_pic");
  picture->setContentMode(platform::ContentMode::ScaleToFill);
  picture->setFrame(Rect(0, 0, 96, 20));
  text =
      pingLabel(9, platform::Color::hex(0x6137E7), "ping_gold_text", platform::FontWeight::Medium);
  text->setTextAlignment(platform::TextAlignment::Center);
  text->setFrame(Rect(0, 0, 96, 20));
  // A turn of -45 degrees makes the strip rise from lower left to upper right, across the square's
  // lower right corner; goldView clips whatever overhangs.
  const auto turn = platform::AffineTransform::makeRotation(-std::numbers::pi / 4);
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{picture, text}) {
    // At 0.62 of the side the centre sits past the middle, toward that corner. The frames are set
    // before the turn because a rotated view's frame is its bounding box, not its own size.
    v->setCenter(platform::Point(kPingRibbonSize * 0.62, kPingRibbonSize * 0.62));
    v->setTransform(turn);
    goldView->addSubview(v);
  }
}

void layoutPingNameRow(platform::Label& name, platform::ImageView& vipPic,
                       platform::ImageView& payPic, double x, double y, double maxWidth,
                       double payPicLeft) {
  const auto fit = name.sizeThatFits(platform::Size(maxWidth, 20));
  // Reserves 120 for both badges: 5 + 50 for the first, 5 + 50 for the second and 10 to spare.
  // With maxWidth 213 a long name stops at 93, and below 120 the name gets zero width rather than
  // a negative one.
  const double nameWidth = std::min(std::ceil(fit.width), std::max(0.0, maxWidth - 120));
  name.setFrame(Rect(x, y, nameWidth, 20));
  vipPic.setFrame(Rect(x + nameWidth + 5, y + 2, kPingBadgeWidth, kPingBadgeHeight));
  payPic.setFrame(Rect(x + nameWidth + payPicLeft, y + 2, kPingBadgeWidth, kPingBadgeHeight));
}

// Measures at the content label's own font size, so the height agrees with what that label draws.
double pingContentHeight(const std::string& text, double width) {
  return URLEncodeText::getHeightWithText(text, width, VLPingModel::kContentFontSize);
}

void bindPingCommon(const VLPingModel& model, platform::ImageView& icon, platform::Label& name,
                    platform::Label& time, platform::Label& content) {
  VLImageViewExtension::setGameIconWithUrlStr(icon, model.avatar, "vl_noPic.png");
  name.setText(model.full_name);
  time.setText(model.createtime);
  content.setText(model.content);
}

void bindPingBadges(const VLPingModel& model, platform::ImageView& vipPic,
                    platform::ImageView& payPic, double& payPicLeft, platform::View& view) {
  const bool vip = !model.vippic.empty();
  vipPic.setHidden(!vip);
  if (vip) VLImageViewExtension::setGameIconWithUrlStr(vipPic, model.vippic, "");
  const bool title = model.hasPayPic();
  payPic.setHidden(!title);
  if (title) {
    VLImageViewExtension::setGameIconWithUrlStr(payPic, model.payPicAddress(), "");
    // Beside a VIP badge the title starts at 5 + 50 + 5 = 60 from the name's end; alone it takes
    // the VIP badge's place at 5. Without a title the old value stays, which has no effect on a
    // hidden picture.
    payPicLeft = vip ? 60 : 5;
  }
  // The name and badge offsets may have changed, and only a new layout pass moves the views.
  view.setNeedsLayout();
}

void bindPingLike(const VLPingModel& model, platform::Label& count, platform::ImageView& icon,
                  platform::Button& button) {
  count.setText(std::to_string(model.good));
  icon.setImage(
      VLImage::sdkImageNamed("vl_tab_ping_good" + std::to_string(model.isgood ? 1 : 0) + ".png"));
  // Set on each binding, so a reused row whose button was disabled by a like becomes tappable
  // again for an unliked comment.
  button.setEnabled(model.isgood == 0);
}

// Tests the same level >= 1 as bindPingReward, so text narrows by 20 exactly when the ribbon
// shows; a null model needs no clearance.
double pingRibbonClearance(const VLPingModel* model) {
  constexpr double kClearOfTheBand = 20;
  return model && model->level >= 1 ? kClearOfTheBand : 0;
}

void bindPingReward(const VLPingModel& model, platform::View& goldView, platform::ImageView& pic,
                    platform::Label& text) {
  if (model.level < 1) {
    goldView.setHidden(true);
    return;
  }
  goldView.setHidden(false);
  // The level is part of the image name, so a new level needs its own picture; the text colour
  // only tells level 1 from the rest.
  pic.setImage(VLImage::sdkImageNamed("vl_tab_ping_gold" + std::to_string(model.level) + ".png"));
  text.setText("奖励" + platform::textOf(*model.goldcoin) + "金币");
  text.setTextColor(QNColor::colorWithHexString(model.level == 1 ? "#6137E7" : "#e6a04d"));
}

// Call once per picture: each call adds another recognizer, so calling it on every binding would
// run the action several times per tap.
void addPingTitleTap(platform::ImageView& payPic, std::function<void()> tapped) {
  payPic.setUserInteractionEnabled(true);
  payPic.addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
      [tapped = std::move(tapped)](platform::GestureRecognizer&) { tapped(); }));
}

void pingGoToTitles(const std::weak_ptr<platform::ViewController>& myVC) {
  if (auto vc = myVC.lock()) pushPingWebPage(*vc, kPingTitlesTitle, kPingTitlesPath);
}

void postPingLike(const VLPingModel& model, std::function<void()> liked) {
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  putParameter(body, "username", session.userName());
  putParameter(body, "appid", session.appID());
  // The id is copied into the body here, so the model need not outlive the call.
  body["comments_id"] = model.Id;
  KVDTevNetTool::sharedTool().PostReadingWithURLString(
      std::string(paths::kSdkcommentsGood), body,
      readThen([](const platform::Json& reply) { return userCentreStatus(reply) == 1; },
               [liked = std::move(liked)](bool agreed) {
                 // Only a status of 1 counts as a like. Any other status, or a failed request,
                 // ends without calling liked, and the caller is not told.
                 if (agreed) liked();
               }),
      [](const platform::HttpError&) {});
}

}  // namespace channel
