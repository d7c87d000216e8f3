/*
 * A real-name form that checks its two fields, posts them and reports back through a callback. The
 * login data decides whether the form can be closed, which in turn sets the button layout. A
 * successful reply is written to the session and to the shared login data before finish runs the
 * callback, clears the fields and removes the panel. A failed reply only shows a message and
 * leaves the form open with its input. Callbacks hold the view weakly, so a late reply does not
 * keep it alive.
 */
#include "channel/ui/VLLoginRzView.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "channel/api/VLLoginAPI.h"
#include "channel/models/LoginResponses.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/AccountFormNibs.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/ServerAddress.h"
#include "channel/ui/StepPanelParts.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {

using platform::Rect;

// A blue text link of the form.
std::shared_ptr<platform::Button> rzLink(const std::string& title, const char* id, Rect frame) {
  auto link = std::make_shared<platform::Button>();
  link->setTitle(title, platform::ControlState::Normal);
  link->setTitleColor(platform::Color::hex(0x4988FD), platform::ControlState::Normal);
  link->titleLabel()->setFont(platform::Font::systemFont(13));
  link->setAccessibilityIdentifier(id);
  link->setFrame(frame);
  return link;
}

}  // namespace

std::shared_ptr<VLLoginRzView> VLLoginRzView::ViewFromXib() {
  return formFromNib<VLLoginRzView>("VLLoginRzView");
}

void VLLoginRzView::build() {
  buildStepForm(*this, "VLLoginRzView", "实名认证");
  auto tip = std::make_shared<platform::Label>();
  tip->setText("根据国家规定，游戏用户需进行实名认证");
  tip->setFont(platform::Font::systemFont(12));
  tip->setTextColor(platform::Color::hex(0x999999));
  tip->setTextAlignment(platform::TextAlignment::Center);
  tip->setFrame(Rect(0, 44, 300, 18));
  addSubview(tip);
  nameF_ = makeStepField("请输入真实姓名", "rz_name");
  codeF_ = makeStepField("请输入身份证号", "rz_code");
  addSubview(nameF_);
  addSubview(codeF_);
  nameF_->setFrame(Rect(15, 76, 270, 40));
  codeF_->setFrame(Rect(15, 128, 270, 40));
  // The form owns its fields, so they refer back to it weakly to avoid a cycle.
  nameF_->setDelegate(platform::weakSelf(this));
  codeF_->setDelegate(platform::weakSelf(this));

  // The two links have no member: the view tree keeps them alive, and only their tap handlers are
  // needed later.
  auto detail = rzLink("防沉迷系统详情", "rz_detail", Rect(15, 178, 130, 24));
  addSubview(detail);
  auto receive = rzLink("领取实名奖励", "rz_receive", Rect(165, 178, 120, 24));
  addSubview(receive);

  closeBtn_ = makeStepCloseButton("rz_close");
  submitBtn_ = makeStepButton("提交", "rz_submit");
  addSubview(closeBtn_);
  addSubview(submitBtn_);

  submitBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLLoginRzView& v, platform::Control&) { v.doCommit(); }));
  closeBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLLoginRzView& v, platform::Control&) { v.doClose(); }));
  detail->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLLoginRzView& v, platform::Control&) { v.showDetail(); }));
  receive->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLLoginRzView& v, platform::Control&) { v.doReceive(); }));
}

void VLLoginRzView::layoutSubviews() {
  SceneView::layoutSubviews();
  // Side by side the buttons take 127.5 each, leaving 15 of the 270 points between them; with the
  // close button hidden, submit takes the full 270.
  const double submitWidth = closeBtn_->isHidden() ? 270 : 127.5;
  closeBtn_->setFrame(Rect(15, 240, 127.5, 44));
  submitBtn_->setFrame(Rect(rzBtnLeft, 240, submitWidth, 44));
}

void VLLoginRzView::setLoginData(std::shared_ptr<LoginResult> data) {
  // The object is shared, not copied, so what doCommit writes into it later is seen by its other
  // holders.
  loginData_ = std::move(data);
  // Missing data counts as not forced, which leaves the close button available.
  const bool forced = loginData_ && loginData_->isMustRZ;
  closeBtn_->setHidden(forced);
  rzBtnLeft = forced ? kForcedSubmitLeft : kClosableSubmitLeft;
  // The button frames are set only in layoutSubviews, so without this the old arrangement would
  // stay on screen after the flag changes.
  setNeedsLayout();
}

bool VLLoginRzView::isOK() {
  // The view must be owned by a shared_ptr here, or shared_from_this throws.
  const auto self = shared_from_this();
  // The name is checked first and each failure returns at once, so one message shows at a time.
  // Only emptiness is tested; a field holding just spaces passes.
  if (nameF_->text().empty()) {
    KVDMessage::showMessage(std::string("请输入姓名"), self);
    return false;
  }
  if (codeF_->text().empty()) {
    KVDMessage::showMessage(std::string("请输入身份证号"), self);
    return false;
  }
  return true;
}

void VLLoginRzView::doCommit() {
  endEditing(true);
  if (!isOK()) return;
  VLLoginAPI::postRealNameToServerWithRealName(
      nameF_->text(), codeF_->text(),
      platform::bindWeak(this,
                         [](VLLoginRzView& v, std::shared_ptr<rzResult> result) {
                           ShareVale::sharedInstance().setIsRz(*result->rzStatus);
                           // The form can be shown without login data; the session is updated in
                           // either case.
                           if (v.loginData_) {
                             v.loginData_->isMustRZ = result->isMustRZ;
                             v.loginData_->lmitTime = result->lmitTime;
                             v.loginData_->rzStatus = result->rzStatus;
                           }
                           // This comes last so that rzBlock already sees the new status.
                           v.finish(true);
                         }),
      platform::bindWeak(this, [](VLLoginRzView& v, const platform::Json& message) {
        // A null message is passed on as no text instead of being converted to a string.
        KVDMessage::showMessage(
            message.is_null() ? std::nullopt : std::optional(platform::textOf(message)),
            v.shared_from_this());
      }));
}

void VLLoginRzView::doClose() {
  finish(false);
}

void VLLoginRzView::finish(bool submitted) {
  // The callback may release the last outside reference to this view, and the fields and panel are
  // still used after it.
  const auto keep = shared_from_this();
  // Closing without a cover goes on like a submission; on a cover it
  // only closes.
  if ((submitted || !isShowCover) && rzBlock) {
    // Running a copy keeps the function alive even if the callback replaces or clears rzBlock.
    const auto block = rzBlock;
    block();
  }
  // The personal details are wiped on both ways out, so a view that is kept and shown again starts
  // blank.
  nameF_->setText("");
  codeF_->setText("");
  removeStepPanel(*this, isShowCover);
}

void VLLoginRzView::showDetail() {
  if (goToDetail) {
    // Copied for the same reason as in finish.
    const auto block = goToDetail;
    block();
  }
}

void VLLoginRzView::doReceive() {
  openServerAddress(ShareVale::sharedInstance().iosWapBoxUrl, "reward");
}

bool VLLoginRzView::textFieldShouldReturn(platform::TextField& field) {
  field.resignFirstResponder();
  // Return in the name field moves on to the ID number; in the ID field it only closes the
  // keyboard and does not submit.
  if (&field == nameF_.get()) codeF_->becomeFirstResponder();
  return true;
}

}  // namespace channel
