/*
 * Builds, fills and places the two kinds of post row. In both, awakeFromNib creates the views and
 * must run first, because setRecord and layoutSubviews use the view pointers without checking
 * them. setRecord keeps a copy of the post and writes it to the views, while layoutSubviews
 * computes frames from the content view's current size, so neither depends on the other having
 * run.
 */
#include "channel/usercentre/VLPostCells.h"

#include <algorithm>

#include "channel/helpers/QNColor.h"
#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/UIViewExtension.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLImageViewExtension.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/usercentre/UserCentreNibs.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/KVDTevNetTool.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TableView.h"
#include "platform/values/RecordMapper.h"

namespace channel {

namespace {

using platform::Color;
using platform::Font;
using platform::Rect;

// Whole row height: less 6 above and below it leaves a 100-high card, and the picture inside is 80
// high.
constexpr double kActivityRowHeight = 112;

std::shared_ptr<platform::Label> postLabel(double size, const Color& color) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(Font::systemFont(size));
  label->setTextColor(color);
  return label;
}

std::shared_ptr<platform::View> postCard() {
  auto card = std::make_shared<platform::View>();
  card->setBackgroundColor(Color::white());
  card->setCornerRadius(10);
  // Touches pass the card and everything on it by and reach the cell, so a control added to the
  // card would not respond.
  card->setUserInteractionEnabled(false);
  return card;
}

}  // namespace

void registerPostCellNibs() {
  registerCellNib<VLActivityCell>();
  registerCellNib<VLStrategyCell>();
}

void VLActivityCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(Color::clear());
  bgView_ = postCard();
  picView_ = std::make_shared<platform::ImageView>();
  picView_->setContentMode(platform::ContentMode::ScaleAspectFill);
  // Aspect fill can draw beyond the frame; clipping cuts that off and also rounds the picture's
  // corners.
  picView_->setClipsToBounds(true);
  picView_->setCornerRadius(6);
  tagL_ = postLabel(11, Color::white());
  tagL_->setTextAlignment(platform::TextAlignment::Center);
  tagL_->setCornerRadius(3);
  tagL_->setClipsToBounds(true);
  tagL_->setAccessibilityIdentifier("activity_tag");
  nameL_ = postLabel(15, Color::hex(0x333333));
  nameL_->setNumberOfLines(2);
  timeL_ = postLabel(12, Color::hex(0x999999));
  contentView()->addSubview(bgView_);
  for (const auto& v :
       std::initializer_list<std::shared_ptr<platform::View>>{picView_, tagL_, nameL_, timeL_})
    bgView_->addSubview(v);
}

platform::Size VLActivityCell::sizeThatFits(platform::Size size) const {
  // Keeps the offered width and ignores the title's length; the title is limited to two lines to
  // suit this fixed height.
  return platform::Size(size.width, kActivityRowHeight);
}

void VLActivityCell::layoutSubviews() {
  // The base class goes first so that the content view's bounds are up to date when read below.
  TableViewCell::layoutSubviews();
  const auto b = contentView()->bounds();
  bgView_->setFrame(Rect(16, 6, b.width() - 32, b.height() - 12));
  // Read only after the card's frame is set, since all inner frames are relative to it. With a
  // 375-wide content view the card is 343 wide and the title 193, ending 10 short of the card's
  // right edge.
  const double cw = bgView_->bounds().width();
  const double ch = bgView_->bounds().height();
  picView_->setFrame(Rect(10, 10, 120, ch - 20));
  tagL_->setFrame(Rect(140, 12, 40, 18));
  nameL_->setFrame(Rect(140, 34, cw - 150, 40));
  timeL_->setFrame(Rect(140, ch - 28, cw - 150, 18));
  // The radius matches the corner radius set in postCard; change both together.
  UIViewExtension::setShadowWithRadius(*bgView_, 10);
}

void VLActivityCell::setRecord(const VLPostRecord& record) {
  // Copied first, so the cell does not depend on the caller's record afterwards. Every view is
  // then rewritten, which leaves nothing from an earlier post when a cell is reused.
  record_ = record;
  tagL_->setText(record_.flag);
  tagL_->setBackgroundColor(QNColor::colorWithHexString(record_.flag_color));
  nameL_->setText(record_.post_title);
  timeL_->setText("发布时间：" + record_.post_date);
  VLImageViewExtension::setGameIconWithUrlStr(*picView_, record_.pic1, "");
}

void VLStrategyCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(Color::clear());
  bgView_ = postCard();
  picView_ = std::make_shared<platform::ImageView>();
  picView_->setContentMode(platform::ContentMode::ScaleAspectFill);
  picView_->setClipsToBounds(true);
  picView_->setCornerRadius(6);
  nameL_ = postLabel(15, Color::hex(0x333333));
  timeL_ = postLabel(12, Color::hex(0x999999));
  contentView()->addSubview(bgView_);
  for (const auto& v :
       std::initializer_list<std::shared_ptr<platform::View>>{picView_, nameL_, timeL_})
    bgView_->addSubview(v);
}

void VLStrategyCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const auto b = contentView()->bounds();
  bgView_->setFrame(Rect(16, 6, b.width() - 32, b.height() - 12));
  const double cw = bgView_->bounds().width();
  const double ch = bgView_->bounds().height();
  // The lower 74 points are kept for text: the picture ends 64 above the card's bottom, the title
  // starts at 58 and the date at 30. A 200-high row gives a 188-high card and a 114-high picture;
  // rows must be higher than 86 for any picture to show. This class sets no height of its own.
  picView_->setFrame(Rect(10, 10, cw - 20, ch - 74));
  nameL_->setFrame(Rect(12, ch - 58, cw - 24, 22));
  timeL_->setFrame(Rect(12, ch - 30, cw - 24, 18));
  UIViewExtension::setShadowWithRadius(*bgView_, 10);
}

void VLStrategyCell::setRecord(const VLPostRecord& record) {
  record_ = record;
  nameL_->setText(record_.post_title);
  // The prefix is written even when the date is empty.
  timeL_->setText("发布时间：" + record_.post_date);
  VLImageViewExtension::setGameIconWithUrlStr(*picView_, record_.pic1, "");
}

}  // namespace channel
