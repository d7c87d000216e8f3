/*
 * Builds, measures and fills one comment card out of the shared ping helpers. awakeFromNib makes
 * the subviews that setModel and layoutSubviews dereference, so it has to run before either.
 * setModel stores the model and binds it; its last step also updates payPicLeft and requests the
 * layout pass that reads it. sizeThatFits and layoutSubviews rely on the same margins and ribbon
 * clearance, so a change to one needs the matching change in the other.
 */
#include "channel/usercentre/posts/VLPingCell.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

#include "channel/ui/UIViewExtension.h"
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
  // Bound weakly because the cell owns the button, and a strong capture would keep both alive.
  goodBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](VLPingCell& self, platform::Control&) {
                        self.doGoodBtnClick();
                      }));
  makePingRibbon(goldView_, goldPicView_, goldL_);
  vipPic_ = pingImage("ping_vip");
  payPic_ = pingImage("ping_title");
  addPingTitleTap(*payPic_, platform::bindWeak(this, [](VLPingCell& self) { self.goToWebVc(); }));
  contentView()->addSubview(bgView_);
  // The order is the stacking order: the ribbon goes in first and lies under the text, the like
  // button last so that it takes the taps over the icon and count.
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{
           goldView_, iconView_, nameL_, vipPic_, payPic_, timeL_, showL_, goodIcon_, numberL_,
           goodBtn_})
    bgView_->addSubview(v);
}

// At width 375 the text column is 375 - 32 - 24 = 319, or 299 beside a ribbon. Text 40 high gives
// a row of 148, and layoutSubviews gets the 40 back as 148 - 12 - 62 - 34.
platform::Size VLPingCell::sizeThatFits(platform::Size size) const {
  const double column = size.width - 32 - 24 - pingRibbonClearance(model_.get());
  const double text = model_ ? pingContentHeight(model_->content, column) : 0;
  return platform::Size(size.width, 6 + 62 + text + 34 + 6);
}

void VLPingCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const auto b = contentView()->bounds();
  bgView_->setFrame(Rect(16, 6, b.width() - 32, b.height() - 12));
  const double cw = bgView_->bounds().width();
  const double ch = bgView_->bounds().height();
  iconView_->setFrame(Rect(12, 12, kPingAvatarSize, kPingAvatarSize));
  layoutPingNameRow(*nameL_, *vipPic_, *payPic_, 60, 12, cw - 60 - 70, payPicLeft);
  timeL_->setFrame(Rect(60, 34, cw - 72, 16));
  showL_->setFrame(
      Rect(12, 62, cw - 24 - pingRibbonClearance(model_.get()), std::max(0.0, ch - 62 - 34)));
  goodIcon_->setFrame(Rect(cw - 62, 14, 15, 15));
  numberL_->setFrame(Rect(cw - 44, 12, 36, 19));
  goodBtn_->setFrame(Rect(cw - 70, 6, 66, 30));
  goldView_->setFrame(
      Rect(cw - kPingRibbonSize, ch - kPingRibbonSize, kPingRibbonSize, kPingRibbonSize));
  UIViewExtension::setShadowWithRadius(*bgView_, 10);
}

void VLPingCell::setModel(std::shared_ptr<VLPingModel> model) {
  model_ = std::move(model);
  // With a null model the views keep what they last showed.
  if (!model_) return;
  bindPingCommon(*model_, *iconView_, *nameL_, *timeL_, *showL_);
  bindPingLike(*model_, *numberL_, *goodIcon_, *goodBtn_);
  bindPingReward(*model_, *goldView_, *goldPicView_, *goldL_);
  bindPingBadges(*model_, *vipPic_, *payPic_, payPicLeft, *this);
}

// Sets the liked look directly, matching what bindPingLike shows for a nonzero isgood, without
// rebinding the row.
void VLPingCell::doGoodBtnClick() {
  sendPingLike<VLPingCell>(*this, model_, [](VLPingCell& self, const VLPingModel& m) {
    self.goodBtn()->setEnabled(false);
    self.numberL()->setText(std::to_string(m.good));
    self.goodIcon()->setImage(VLImage::sdkImageNamed("vl_tab_ping_good1.png"));
  });
}

}  // namespace channel
