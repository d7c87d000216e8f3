/*
 * Builds a sub-account row, fills it from its model and opens or folds its details. Both setModel
 * and a tap on the arrow go through setBtnIsShow, which sets the arrow, the details and btnBottom
 * together and asks for a new layout. A tap also stores the state in the model and then calls
 * doRefreshBlock. awakeFromNib must come first, since the other methods dereference its views.
 */
#include "channel/usercentre/account/VLSuSuNameCell.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

#include "channel/ui/VLImage.h"
#include "channel/usercentre/shared/UserCentreNibs.h"
#include "channel/usercentre/shared/UserCentreStyle.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace channel {

namespace {

using platform::Color;
using platform::Rect;

// The picture turned a quarter turn clockwise.
platform::ImageRef turnedClockwise(const platform::ImageRef& image) {
  // A null, missing or empty picture is returned as it is, which leaves the arrow looking the same
  // in both states.
  if (!image || image->isMissing()) return image;
  const auto& from = image->pixels();
  if (from.empty()) return image;
  platform::ImagePixels to;
  to.width = from.height;
  to.height = from.width;
  to.argb.resize(from.argb.size());
  // The pixel at (x, y) moves to row x, column height - 1 - y. In a picture 2 wide and 3 high, the
  // top left pixel (0, 0) lands at index 0 * 3 + 2 = 2, the top right of the new 3 by 2 picture.
  for (int y = 0; y < from.height; ++y)
    for (int x = 0; x < from.width; ++x)
      to.argb[static_cast<std::size_t>(x) * static_cast<std::size_t>(to.width) +
              static_cast<std::size_t>(from.height - 1 - y)] =
          from.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(from.width) +
                    static_cast<std::size_t>(x)];
  return platform::Image::fromPixels(std::move(to), image->scale())->withName(image->name());
}

}  // namespace

void VLSuSuNameCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  bgView_ = std::make_shared<platform::View>();
  bgView_->setBackgroundColor(Color::white());
  bgView_->setCornerRadius(6);
  bgView_->setBorderWidth(1);
  bgView_->setBorderColor(kUserCentrePurple);
  // The frame view is decoration behind the content: it is added first so the rest draws over it,
  // and it takes no touches.
  bgView_->setUserInteractionEnabled(false);
  contentView()->addSubview(bgView_);
  nameL_ = userCentreLabel(15, Color::hex(0x333333));
  nameL_->setAccessibilityIdentifier("subname_name");
  lastL_ = userCentreLabel(11, Color::white());
  lastL_->setText("上次登录");
  lastL_->setBackgroundColor(kUserCentrePurple);
  lastL_->setTextAlignment(platform::TextAlignment::Center);
  lastL_->setCornerRadius(3);
  lastL_->setClipsToBounds(true);
  lastL_->setAccessibilityIdentifier("subname_last");
  titlesView_ = std::make_shared<platform::View>();
  roleL_ = userCentreLabel(12, Color::hex(0x666666));
  levelL_ = userCentreLabel(12, Color::hex(0x666666));
  serverL_ = userCentreLabel(12, Color::hex(0x666666));
  titlesView_->addSubview(roleL_);
  titlesView_->addSubview(levelL_);
  titlesView_->addSubview(serverL_);
  titlesView_->setAccessibilityIdentifier("subname_details");
  btn_ = std::make_shared<platform::Button>();
  btn_->setImage(VLImage::sdkImageNamed("vl_login_subArrow.png"), platform::ControlState::Normal);
  btn_->setImage(turnedClockwise(VLImage::sdkImageNamed("vl_login_subArrow.png")),
                 platform::ControlState::Selected);
  btn_->setAccessibilityIdentifier("subname_expand");
  // The cell owns the button and the button owns this handler, so a strong capture of the cell
  // would form a cycle and keep it alive.
  btn_->addTarget(platform::ControlEvents::TouchUpInside,
                  platform::bindWeak(this, [](VLSuSuNameCell& c, platform::Control& sender) {
                    c.doBtnClick(static_cast<platform::Button&>(sender));
                  }));
  for (const auto& v :
       std::initializer_list<std::shared_ptr<platform::View>>{nameL_, lastL_, titlesView_, btn_})
    contentView()->addSubview(v);
}

// A null model is stored without touching the views. Otherwise the open state is taken from the
// model too, so a reused cell doesn't keep its former row's arrow.
void VLSuSuNameCell::setModel(std::shared_ptr<VLSuSubNameModel> model) {
  model_ = std::move(model);
  if (!model_) return;
  nameL_->setText(model_->nickname);
  lastL_->setHidden(!model_->isLast());
  roleL_->setText("角色名：" + model_->rolename);
  levelL_->setText("等级：" + model_->rolelevel);
  serverL_->setText("区服：" + model_->zonename);
  setBtnIsShow(model_->isShow);
}

void VLSuSuNameCell::doBtnClick(platform::Button& sender) {
  sender.setSelected(!sender.isSelected());
  setBtnIsShow(sender.isSelected());
  // Saved before the callback, so that a setModel made during the refresh finds the new state and
  // doesn't fold the row again.
  if (model_) model_->isShow = sender.isSelected();
  if (doRefreshBlock) {
    // Called through a copy, since a refresh may give this cell a new doRefreshBlock while the old
    // one is still running.
    const auto block = doRefreshBlock;
    block(indexPath);
  }
}

void VLSuSuNameCell::setBtnIsShow(bool show) {
  btn_->setSelected(show);
  btnBottom = show ? 40 : 10;
  titlesView_->setHidden(!show);
  // btnBottom takes effect only in layoutSubviews, so a layout has to be requested.
  setNeedsLayout();
}

void VLSuSuNameCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double w = bounds().width();
  const double h = bounds().height();
  bgView_->setFrame(Rect(12, 5, w - 24, h - 10));
  nameL_->setFrame(Rect(26, 14, w - 150, 24));
  lastL_->setFrame(Rect(w - 130, 17, 60, 18));
  // The arrow stays at the same height in both states: 66 - 10 - 30 = 26 folded and 96 - 40 - 30 =
  // 26 opened.
  btn_->setFrame(Rect(w - 56, h - btnBottom - 30, 30, 30));
  titlesView_->setFrame(Rect(26, 44, w - 90, 40));
  // The details share the width of titlesView_ equally and use its coordinates: for a cell 375
  // wide each label gets (375 - 90) / 3 = 95.
  const double third = (w - 90) / 3;
  roleL_->setFrame(Rect(0, 0, third, 20));
  levelL_->setFrame(Rect(third, 0, third, 20));
  serverL_->setFrame(Rect(2 * third, 0, third, 20));
}

}  // namespace channel
