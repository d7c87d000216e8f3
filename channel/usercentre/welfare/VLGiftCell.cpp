/*
 * Builds and fills a gift row and runs its button. awakeFromNib makes the views, layoutSubviews
 * places them, and setRecord writes them and keeps a copy of the record. doBtnClick later reads
 * that copy to choose between copying the code and sending a claim, so the button's wording and
 * its action follow the same record. A claim does not change the row itself; its new state arrives
 * when the page reloads and calls setRecord again.
 */
#include "channel/usercentre/welfare/VLGiftCell.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "channel/session/ShareVale.h"
#include "channel/ui/KVDMessage.h"
#include "channel/usercentre/shared/UserCentreStyle.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/NetWorkManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace channel {

namespace {

using platform::Color;
using platform::ControlState;
using platform::Rect;

}  // namespace

void VLGiftCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(Color::clear());
  nameL_ = userCentreLabel(15, Color::hex(0x333333));
  showL_ = userCentreLabel(13, Color::hex(0x666666));
  showL_->setNumberOfLines(2);
  timeL_ = userCentreLabel(12, Color::hex(0x999999));
  btn_ = std::make_shared<platform::Button>();
  btn_->setTitleColor(Color::white(), ControlState::Normal);
  btn_->titleLabel()->setFont(platform::Font::systemFont(13));
  btn_->setCornerRadius(14);
  btn_->setAccessibilityIdentifier("gift_btn");
  // Bound weakly because the cell owns the button and the button holds the handler; a strong
  // capture would form a cycle.
  btn_->addTarget(platform::ControlEvents::TouchUpInside,
                  platform::bindWeak(this, [](VLGiftCell& cell, platform::Control& c) {
                    if (auto* b = dynamic_cast<platform::Button*>(&c)) cell.doBtnClick(*b);
                  }));
  for (const auto& v :
       std::initializer_list<std::shared_ptr<platform::View>>{nameL_, showL_, timeL_, btn_})
    contentView()->addSubview(v);
}

void VLGiftCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const auto b = contentView()->bounds();
  // 16 points are the left margin and 96 are kept for the button: in a row 343 wide the text ends
  // at 247 and the button runs from 257 to 327.
  const double textWidth = b.width() - 16 - 96;
  nameL_->setFrame(Rect(16, 14, textWidth, 22));
  showL_->setFrame(Rect(16, 42, textWidth, 36));
  timeL_->setFrame(Rect(16, 86, textWidth, 18));
  btn_->setFrame(Rect(b.width() - 86, (b.height() - 28) / 2, 70, 28));
}

void VLGiftCell::setRecord(const VLGiftRecord& record) {
  record_ = record;
  nameL_->setText(record_.name);
  // Each branch sets the title, identifier, colour and both lower labels, since a reused cell
  // still shows its previous gift.
  if (record_.isClaimed()) {
    btn_->setTitle(std::string("复制"), ControlState::Normal);
    btn_->setAccessibilityIdentifier("gift_copy");
    btn_->setBackgroundColor(Color::lightGray());
    showL_->setText("礼包码：" + record_.code);
    timeL_->setText(record_.card_context);
  } else {
    btn_->setTitle(std::string("领取"), ControlState::Normal);
    btn_->setAccessibilityIdentifier("gift_claim");
    btn_->setBackgroundColor(kUserCentrePurple);
    timeL_->setText("有效期至：" + record_.end_time);
    showL_->setText(record_.excerpt);
  }
}

void VLGiftCell::doBtnClick(platform::Button&) {
  if (record_.isClaimed()) {
    platform::Pasteboard::generalPasteboard().setString(record_.code);
    // The code is on the pasteboard by now; the delayed toast captures nothing of the cell, so it
    // does not depend on the row.
    platform::mainQueue()->after(std::chrono::duration_cast<platform::Duration>(
                                     std::chrono::duration<double>(kCopyToastDelay)),
                                 [] { KVDMessage::showMessage(std::string("复制成功")); });
    return;
  }
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  putTextParameter(body, "cardid", *record_.id);
  putParameter(body, "username", session.userName());
  putTextParameter(body, "xiaohao_id", *session.xiaohao_id);
  // The toast shows even when the row is gone; the reload only while it lives.
  auto refresh = platform::bindWeak(this, [](VLGiftCell& cell) {
    if (cell.doRefrsh) cell.doRefrsh();
  });
  NetWorkManager::sharedInstance().PostCouponURL(
      std::string(paths::kCard1Receive), body,
      [refresh](const platform::Json& reply) {
        KVDMessage::showMessage(userCentreMessage(reply));
        // A status of 0 still shows the reply's message but leaves the list alone; other values
        // ask the page for fresh rows.
        if (userCentreStatus(reply) != 0) refresh();
      },
      [](const platform::HttpError&) {
        KVDMessage::showMessage(std::string(kUserCentreServerError));
      });
}

}  // namespace channel
