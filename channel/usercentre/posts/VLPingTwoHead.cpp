/*
 * Shows the opened comment with its badges, reward ribbon and like button. awakeFromNib has to run
 * first, because layout and binding use the views it makes. setModel binds a record; a tap on the
 * like button sends the like, and the view changes after the server has agreed.
 */
#include "channel/usercentre/posts/VLPingTwoHead.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "channel/ui/VLImage.h"
#include "channel/usercentre/posts/VLPingCellParts.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace channel {

namespace {

using platform::Color;
using platform::Rect;

}  // namespace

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
  addPingTitleTap(*payPic_,
                  platform::bindWeak(this, [](VLPingTwoHead& self) { self.goToWebVc(); }));
  // Later subviews lie above earlier ones: the ribbon goes in first to stay beneath the texts, and
  // the like button last so that it gets the taps over its picture and count.
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{
           goldView_, iconView_, nameL_, vipPic_, payPic_, timeL_, showL_, goodPic_, goodL_,
           goodBtn_})
    addSubview(v);
}

// The text hangs from the top while the like controls and ribbon hang from the bottom, so the
// header must be as high as VLPingModel::headH says. A text 32 high makes it 32 + 147.5 = 179.5:
// the text ends at 72 + 32 = 104 and the like picture starts at 179.5 - 50 = 129.5.
void VLPingTwoHead::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  iconView_->setFrame(Rect(16, 16, kPingAvatarSize, kPingAvatarSize));
  layoutPingNameRow(*nameL_, *vipPic_, *payPic_, 64, 16, b.width() - 80, payPicLeft);
  timeL_->setFrame(Rect(64, 38, b.width() - 80, 16));
  const double text = model_ ? pingContentHeight(model_->content, b.width() - 32) : 0;
  showL_->setFrame(Rect(16, 72, b.width() - 32, text));
  goodPic_->setFrame(Rect(16, b.height() - 50, 15, 15));
  goodL_->setFrame(Rect(36, b.height() - 52, 60, 19));
  goodBtn_->setFrame(Rect(10, b.height() - 58, 80, 30));
  goldView_->setFrame(Rect(b.width() - kPingRibbonSize, b.height() - kPingRibbonSize - 10,
                           kPingRibbonSize, kPingRibbonSize));
}

void VLPingTwoHead::setModel(std::shared_ptr<VLPingModel> model) {
  model_ = std::move(model);
  if (!model_) return;
  bindPingCommon(*model_, *iconView_, *nameL_, *timeL_, *showL_);
  bindPingLike(*model_, *goodL_, *goodPic_, *goodBtn_);
  bindPingReward(*model_, *goldView_, *goldPic_, *goldL_);
  bindPingBadges(*model_, *vipPic_, *payPic_, payPicLeft, *this);
}

void VLPingTwoHead::doGoodBtnClick() {
  // The template argument is spelled out because a lambda turns into the function pointer `apply`
  // only when its type is already known. The record is updated before this runs, so a count of 7
  // shows as 8 without adding here.
  sendPingLike<VLPingTwoHead>(*this, model_, [](VLPingTwoHead& self, const VLPingModel& m) {
    self.goodBtn()->setEnabled(false);
    self.goodL()->setText(std::to_string(m.good));
    self.goodPic()->setImage(VLImage::sdkImageNamed("vl_tab_ping_good1.png"));
  });
}

}  // namespace channel
