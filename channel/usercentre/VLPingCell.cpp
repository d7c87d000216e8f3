/*
 * Builds, fills and lays out the three views of a comment: its row in the list, a reply's row and
 * the header of the detail screen. awakeFromNib makes the subviews and must run first; setModel
 * then binds the shared record through the templates below, and layoutSubviews places the parts.
 * The row heights from sizeThatFits repeat the numbers of layoutSubviews, so the two must change
 * together. A like goes to the server and, once accepted, changes the shared record before the
 * view.
 */
#include "channel/usercentre/VLPingCell.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "channel/helpers/QNColor.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/TextSize.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLImageViewExtension.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/ui/VLViewCategories.h"
#include "channel/usercentre/UserCentreNibs.h"
#include "channel/usercentre/VLSuRequests.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/KVDTevNetTool.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {

using platform::Color;
using platform::Font;
using platform::Rect;

constexpr double kPingAvatarSize = 40;
// bindPingBadges relies on this width: a gap of 5, the VIP badge's 50 and another 5 make the title
// badge's offset of 60.
constexpr double kPingBadgeWidth = 50;
constexpr double kPingBadgeHeight = 16;
constexpr double kPingRibbonSize = 64;

std::shared_ptr<platform::Label> pingLabel(
    double size, const Color& color, const char* id,
    platform::FontWeight weight = platform::FontWeight::Regular) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(Font::systemFont(size, weight));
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
  // Half the size makes a circle, as long as the layouts give the avatar kPingAvatarSize on both
  // sides.
  view->setCornerRadius(kPingAvatarSize / 2);
  view->setClipsToBounds(true);
  return view;
}

// The reward ribbon: picture and text turned by −45 degrees over the
// lower right corner.
void makePingRibbon(std::shared_ptr<platform::View>& goldView,
                    std::shared_ptr<platform::ImageView>& picture,
                    std::shared_ptr<platform::Label>& text) {
  goldView = std::make_shared<platform::View>(Rect(0, 0, kPingRibbonSize, kPingRibbonSize));
  goldView->setAccessibilityIdentifier("ping_gold");
  // The turned strip is longer than the square is wide at that place; clipping trims its ends so
  // that it looks like a band across the corner.
  goldView->setClipsToBounds(true);
  // Lets touches through to whatever lies below the ribbon.
  goldView->setUserInteractionEnabled(false);
  picture = pingImage("ping_gold_pic");
  picture->setContentMode(platform::ContentMode::ScaleToFill);
  // The frame is set before the turn below, because the frame of a transformed view no longer
  // describes its own width and height.
  picture->setFrame(Rect(0, 0, 96, 20));
  text = pingLabel(9, Color::hex(0x6137E7), "ping_gold_text", platform::FontWeight::Medium);
  text->setTextAlignment(platform::TextAlignment::Center);
  text->setFrame(Rect(0, 0, 96, 20));
  const auto turn = platform::AffineTransform::makeRotation(-std::numbers::pi / 4);
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{picture, text}) {
    // 64 × 0.62 is about 39.7, past the middle at 32 and so nearer the lower right corner. The
    // band's centre line crosses the square over some 69 points, which the width of 96 covers.
    v->setCenter(platform::Point(kPingRibbonSize * 0.62, kPingRibbonSize * 0.62));
    v->setTransform(turn);
    goldView->addSubview(v);
  }
}

// Name, then the VIP badge 5 after it, then the title badge `payPicLeft`
// after the name.
void layoutPingNameRow(platform::Label& nameL_, platform::ImageView& vipPic_,
                       platform::ImageView& payPic_, double x, double y, double maxWidth,
                       double payPicLeft) {
  const auto fit = nameL_.sizeThatFits(platform::Size(maxWidth, 20));
  // Rounding up keeps a fraction of a point from cutting the name short. The 120 kept free holds
  // both badges, which need 110 with their gaps. In a 375 wide comment row maxWidth is 213, so a
  // name gets at most 93; one measuring 80.2 gets 81, its VIP badge starts at 146 and a title
  // badge behind that at 201.
  const double nameWidth = std::min(std::ceil(fit.width), std::max(0.0, maxWidth - 120));
  nameL_.setFrame(Rect(x, y, nameWidth, 20));
  vipPic_.setFrame(Rect(x + nameWidth + 5, y + 2, kPingBadgeWidth, kPingBadgeHeight));
  payPic_.setFrame(Rect(x + nameWidth + payPicLeft, y + 2, kPingBadgeWidth, kPingBadgeHeight));
}

template <class V>
void bindPingCommon(V& view, const VLPingModel& model) {
  // The template asks only for accessors of these names, so both rows and the header share it.
  VLImageViewExtension::setGameIconWithUrlStr(*view.iconView(), model.avatar, "vl_noPic.png");
  view.nameL()->setText(model.full_name);
  view.timeL()->setText(model.createtime);
  view.showL()->setText(model.content);
}

template <class V>
void bindPingBadges(V& view, const VLPingModel& model) {
  // An empty picture address means no VIP badge. Both badges are shown or hidden on each call,
  // since a reused row may still have those of another comment.
  const bool vip = !model.vippic.empty();
  view.vipPic()->setHidden(!vip);
  if (vip) VLImageViewExtension::setGameIconWithUrlStr(*view.vipPic(), model.vippic, "");
  const bool title = model.hasPayPic();
  view.payPic()->setHidden(!title);
  if (title) {
    VLImageViewExtension::setGameIconWithUrlStr(*view.payPic(), model.payPicAddress(), "");
    // Without a VIP badge the title badge moves up to 5 after the name. With no title the old
    // offset stays, which has no effect while the badge is hidden.
    view.payPicLeft = vip ? 60 : 5;
  }
  // The name's width and the badge offset may have changed, and only layoutSubviews turns them
  // into frames.
  view.setNeedsLayout();
}

void bindPingLike(const VLPingModel& model, platform::Label& count, platform::ImageView& icon,
                  platform::Button& button) {
  count.setText(std::to_string(model.good));
  // Any isgood other than 0 selects the picture ending in 1, and the button below is then
  // disabled, so a liked comment cannot be liked again.
  icon.setImage(
      VLImage::sdkImageNamed("vl_tab_ping_good" + std::to_string(model.isgood ? 1 : 0) + ".png"));
  button.setEnabled(model.isgood == 0);
}

void bindPingReward(const VLPingModel& model, platform::View& goldView, platform::ImageView& pic,
                    platform::Label& text) {
  // Level 0 or less means no reward. The ribbon has to be shown again explicitly below, because a
  // reused row may have hidden it.
  if (model.level < 1) {
    goldView.setHidden(true);
    return;
  }
  goldView.setHidden(false);
  // The level is part of the picture's name, so level 2 loads "vl_tab_ping_gold2.png". The text
  // has one colour for level 1 and another for all higher levels.
  pic.setImage(VLImage::sdkImageNamed("vl_tab_ping_gold" + std::to_string(model.level) + ".png"));
  text.setText("奖励" + platform::textOf(model.goldcoin) + "金币");
  text.setTextColor(QNColor::colorWithHexString(model.level == 1 ? "#6137E7" : "#e6a04d"));
}

// Likes `model` on the server; on "a" 1 the record and the view take the
// liked state. Nothing shows on a refusal or a failure.
template <class V>
void sendPingLike(V& view, std::shared_ptr<VLPingModel> model,
                  void (*apply)(V&, const VLPingModel&)) {
  // apply is a plain function pointer, so a lambda passed for it can capture nothing and gets the
  // view and the record as arguments.
  if (!model) return;
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  putParameter(body, "username", session.userName());
  putParameter(body, "appid", session.appID());
  body["comments_id"] = model->Id;
  KVDTevNetTool::sharedTool().PostWithURLString(
      std::string(paths::kSdkcommentsGood), body,
      platform::bindWeak(platform::weakSelf(&view),
                         [model, apply](V& self, const platform::Json& reply) {
                           if (userCentreStatus(reply) != 1) return;
                           // The record is changed here rather than read again from the server: a
                           // count of 7 becomes 8. Others that hold the same record see the new
                           // values too.
                           model->isgood = 1;
                           model->good += 1;
                           // By the time of the reply a reused row may show another comment; it
                           // then keeps its own count and button.
                           if (self.model() == model) apply(self, *model);
                         }),
      [](const platform::HttpError&) {});
}

template <class V>
void addPingTitleTap(V& view) {
  // Image views ignore touches by default, so without this the tap would not arrive.
  view.payPic()->setUserInteractionEnabled(true);
  // The view owns the recognizer, so the handler holds the view weakly to avoid a cycle.
  view.payPic()->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
      platform::bindWeak(&view, [](V& self, platform::GestureRecognizer&) { self.goToWebVc(); })));
}

template <class V>
void pingGoToTitles(V& view) {
  // Does nothing once the screen is gone, as myVC is a weak reference.
  if (auto vc = view.myVC.lock()) pushPingWebPage(*vc, kPingTitlesTitle, kPingTitlesPath);
}

std::shared_ptr<platform::Button> pingLikeButton() {
  // The button has neither title nor picture. It is a touch area over the separate icon and count.
  auto button = std::make_shared<platform::Button>();
  button->setAccessibilityIdentifier("ping_good");
  return button;
}

double pingContentHeight(const std::string& text, double width) {
  // Measures with the font size that the content labels use; another size here would cut the text
  // or leave a gap.
  return URLEncodeText::getHeightWithText(text, width, VLPingModel::kContentFontSize);
}

}  // namespace

void registerPingNibs() {
  registerCellNib<VLPingCell>();
  registerCellNib<VLPingTwoCell>();
  auto& registry = platform::SceneRegistry::shared();
  // The check keeps a repeated call from registering the header a second time.
  if (!registry.nib(VLPingTwoHead::kNibName))
    registry.registerNib(VLPingTwoHead::kNibName, [](platform::Scene& scene) {
      // Just a starting frame: layoutSubviews works from the bounds the header has later.
      auto head = std::make_shared<VLPingTwoHead>(Rect(0, 0, 375, 200));
      // The header is made by hand, so its subviews have to be built here before the scene hands
      // it out.
      head->awakeFromNib();
      scene.addTopLevelObject(head);
    });
}

void pushPingWebPage(platform::ViewController& from, const std::string& title,
                     const std::string& path) {
  // Base address and path are joined with nothing between them, so one of the two must bring the
  // slash.
  VLSuWebVC::pushFrom(from, title, addresses::baseAddress() + path);
}

// ---- Comment row ------------------------------------------------------------

void VLPingCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(Color::clear());
  bgView_ = std::make_shared<platform::View>();
  bgView_->setBackgroundColor(Color::white());
  bgView_->setCornerRadius(10);
  iconView_ = pingAvatar();
  nameL_ = pingLabel(14, Color::hex(0x333333), "ping_name", platform::FontWeight::Medium);
  timeL_ = pingLabel(11, Color::hex(0x999999), "ping_time");
  showL_ = pingLabel(VLPingModel::kContentFontSize, Color::hex(0x3B3B3B), "ping_content");
  showL_->setNumberOfLines(0);
  numberL_ = pingLabel(12, Color::hex(0x999999), "ping_good_count");
  goodIcon_ = pingImage("ping_good_icon");
  goodBtn_ = pingLikeButton();
  // The cell holds the button, so the button's handler refers to the cell weakly.
  goodBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](VLPingCell& self, platform::Control&) {
                        self.doGoodBtnClick();
                      }));
  makePingRibbon(goldView_, goldPicView_, goldL_);
  vipPic_ = pingImage("ping_vip");
  payPic_ = pingImage("ping_title");
  addPingTitleTap(*this);
  contentView()->addSubview(bgView_);
  // The order is also the stacking order: the ribbon lies beneath the texts, and the like button
  // comes last so that it is above its icon and count.
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{
           goldView_, iconView_, nameL_, vipPic_, payPic_, timeL_, showL_, goodIcon_, numberL_,
           goodBtn_})
    bgView_->addSubview(v);
}

platform::Size VLPingCell::sizeThatFits(platform::Size size) const {
  // The text width is the row less the card's margins (32) and the text's insets (24), so 319 in a
  // row of 375. A text 40 high gives a row of 148; the card is then 136 and layoutSubviews leaves
  // the label exactly 40. Without a record the row is 108 high.
  const double text = model_ ? pingContentHeight(model_->content, size.width - 32 - 24) : 0;
  return platform::Size(size.width, 6 + 62 + text + 34 + 6);
}

void VLPingCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const auto b = contentView()->bounds();
  bgView_->setFrame(Rect(16, 6, b.width() - 32, b.height() - 12));
  const double cw = bgView_->bounds().width();
  const double ch = bgView_->bounds().height();
  iconView_->setFrame(Rect(12, 12, kPingAvatarSize, kPingAvatarSize));
  // The name row starts 8 right of the avatar and keeps the last 70 of the card free for the like
  // button.
  layoutPingNameRow(*nameL_, *vipPic_, *payPic_, 60, 12, cw - 60 - 70, payPicLeft);
  timeL_->setFrame(Rect(60, 34, cw - 72, 16));
  showL_->setFrame(Rect(12, 62, cw - 24, std::max(0.0, ch - 62 - 34)));
  goodIcon_->setFrame(Rect(cw - 62, 14, 15, 15));
  numberL_->setFrame(Rect(cw - 44, 12, 36, 19));
  // Larger than what it covers, to be easier to hit: it encloses both the icon and the count.
  goodBtn_->setFrame(Rect(cw - 70, 6, 66, 30));
  goldView_->setFrame(
      Rect(cw - kPingRibbonSize, ch - kPingRibbonSize, kPingRibbonSize, kPingRibbonSize));
  UIViewExtension::setShadowWithRadius(*bgView_, 10);
}

void VLPingCell::setModel(std::shared_ptr<VLPingModel> model) {
  model_ = std::move(model);
  // A null record is stored, but the views keep what they showed before.
  if (!model_) return;
  bindPingCommon(*this, *model_);
  bindPingLike(*model_, *numberL_, *goodIcon_, *goodBtn_);
  bindPingReward(*model_, *goldView_, *goldPicView_, *goldL_);
  bindPingBadges(*this, *model_);
}

void VLPingCell::goToWebVc() {
  pingGoToTitles(*this);
}

void VLPingCell::doGoodBtnClick() {
  // The template argument is spelled out because a lambda converts to the function pointer only
  // when the type need not be deduced from it.
  sendPingLike<VLPingCell>(*this, model_, [](VLPingCell& self, const VLPingModel& m) {
    self.goodBtn()->setEnabled(false);
    self.numberL()->setText(std::to_string(m.good));
    self.goodIcon()->setImage(VLImage::sdkImageNamed("vl_tab_ping_good1.png"));
  });
}

// ---- Reply row ----------------------------------------------------------------

void VLPingTwoCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(Color::white());
  iconView_ = pingAvatar();
  nameL_ = pingLabel(14, Color::hex(0x333333), "ping_name", platform::FontWeight::Medium);
  timeL_ = pingLabel(11, Color::hex(0x999999), "ping_time");
  showL_ = pingLabel(VLPingModel::kContentFontSize, Color::hex(0x3B3B3B), "ping_content");
  showL_->setNumberOfLines(0);
  vipPic_ = pingImage("ping_vip");
  payPic_ = pingImage("ping_title");
  addPingTitleTap(*this);
  // A reply has no card, ribbon or like button; its parts lie directly in the content view.
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{
           iconView_, nameL_, vipPic_, payPic_, timeL_, showL_})
    contentView()->addSubview(v);
}

platform::Size VLPingTwoCell::sizeThatFits(platform::Size size) const {
  // The text starts at 64 and ends 12 before the right edge, so it is 299 wide in a row of 375. A
  // text 40 high gives a row of 112, in which the label gets 42, two points to spare.
  const double text = model_ ? pingContentHeight(model_->content, size.width - 76) : 0;
  return platform::Size(size.width, 60 + text + 12);
}

void VLPingTwoCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const auto b = contentView()->bounds();
  iconView_->setFrame(Rect(16, 12, kPingAvatarSize, kPingAvatarSize));
  layoutPingNameRow(*nameL_, *vipPic_, *payPic_, 64, 12, b.width() - 80, payPicLeft);
  timeL_->setFrame(Rect(64, 34, b.width() - 80, 16));
  showL_->setFrame(Rect(64, 58, b.width() - 76, std::max(0.0, b.height() - 70)));
}

void VLPingTwoCell::setModel(std::shared_ptr<VLPingModel> model) {
  model_ = std::move(model);
  if (!model_) return;
  bindPingCommon(*this, *model_);
  bindPingBadges(*this, *model_);
}

void VLPingTwoCell::goToWebVc() {
  pingGoToTitles(*this);
}

// ---- Detail header -------------------------------------------------------------

void VLPingTwoHead::awakeFromNib() {
  setBackgroundColor(Color::white());
  setAccessibilityIdentifier("VLPingTwoHead");
  iconView_ = pingAvatar();
  nameL_ = pingLabel(14, Color::hex(0x333333), "ping_name", platform::FontWeight::Medium);
  timeL_ = pingLabel(11, Color::hex(0x999999), "ping_time");
  showL_ = pingLabel(VLPingModel::kContentFontSize, Color::hex(0x3B3B3B), "ping_content");
  showL_->setNumberOfLines(0);
  goodL_ = pingLabel(12, Color::hex(0x999999), "ping_good_count");
  goodPic_ = pingImage("ping_good_icon");
  goodBtn_ = pingLikeButton();
  goodBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](VLPingTwoHead& self, platform::Control&) {
                        self.doGoodBtnClick();
                      }));
  makePingRibbon(goldView_, goldPic_, goldL_);
  vipPic_ = pingImage("ping_vip");
  payPic_ = pingImage("ping_title");
  addPingTitleTap(*this);
  // As in the comment row, the ribbon goes in first and the like button last.
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{
           goldView_, iconView_, nameL_, vipPic_, payPic_, timeL_, showL_, goodPic_, goodL_,
           goodBtn_})
    addSubview(v);
}

void VLPingTwoHead::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  iconView_->setFrame(Rect(16, 16, kPingAvatarSize, kPingAvatarSize));
  layoutPingNameRow(*nameL_, *vipPic_, *payPic_, 64, 16, b.width() - 80, payPicLeft);
  timeL_->setFrame(Rect(64, 38, b.width() - 80, 16));
  // The header has no sizeThatFits here, so its height comes from outside and the text is measured
  // again at layout.
  const double text = model_ ? pingContentHeight(model_->content, b.width() - 32) : 0;
  showL_->setFrame(Rect(16, 72, b.width() - 32, text));
  // The like parts hang from the bottom edge. A text 40 high ends at 112 and the button starts 58
  // above the bottom, so the header needs at least 170 to keep them apart.
  goodPic_->setFrame(Rect(16, b.height() - 50, 15, 15));
  goodL_->setFrame(Rect(36, b.height() - 52, 60, 19));
  goodBtn_->setFrame(Rect(10, b.height() - 58, 80, 30));
  goldView_->setFrame(Rect(b.width() - kPingRibbonSize, b.height() - kPingRibbonSize - 10,
                           kPingRibbonSize, kPingRibbonSize));
}

void VLPingTwoHead::setModel(std::shared_ptr<VLPingModel> model) {
  model_ = std::move(model);
  // As in the rows, null replaces the record but leaves the views unchanged.
  if (!model_) return;
  bindPingCommon(*this, *model_);
  bindPingLike(*model_, *goodL_, *goodPic_, *goodBtn_);
  bindPingReward(*model_, *goldView_, *goldPic_, *goldL_);
  bindPingBadges(*this, *model_);
}

void VLPingTwoHead::goToWebVc() {
  pingGoToTitles(*this);
}

void VLPingTwoHead::doGoodBtnClick() {
  sendPingLike<VLPingTwoHead>(*this, model_, [](VLPingTwoHead& self, const VLPingModel& m) {
    // Sets the same liked state that bindPingLike would, without binding the rest of the record
    // again.
    self.goodBtn()->setEnabled(false);
    self.goodL()->setText(std::to_string(m.good));
    self.goodPic()->setImage(VLImage::sdkImageNamed("vl_tab_ping_good1.png"));
  });
}

}  // namespace channel
