/*
 * Builds and runs what the login pages have in common: input fields, the agreement row, the login
 * button, error toasts and the two callbacks to the window. A derived page lays out its form with
 * the build helpers and stores its fields in first_ and second_; Return handling and callLogin
 * then work on those two. The agreement tick is kept only as the button's selected state.
 * callLogin does not look at it, so a page has to check it before calling.
 */
#include "channel/login/VLLoginPage.h"

#include "channel/ui/KVDMessage.h"
#include "channel/ui/StepPanelParts.h"
#include "channel/wire/ChannelAddresses.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace channel {

namespace {
using platform::Color;
using platform::ControlState;
}  // namespace

std::shared_ptr<platform::TextField> VLLoginPage::makePageField(const std::string& placeholder,
                                                                const std::string& id, double y) {
  // makeStepField supplies the look and only the place is set here. The caller still has to add
  // the field to the page.
  auto field = makeStepField(placeholder, id);
  field->setFrame(platform::Rect(20, y, 260, 42));
  return field;
}

bool VLLoginPage::refuse(const char* text) {
  KVDMessage::showMessage(std::string(text), shared_from_this());
  // The constant false lets a check end with `return refuse(...)`, giving the reason and failing
  // in one statement.
  return false;
}

void VLLoginPage::doProtocalBtnClick(platform::Button& button) {
  button.setSelected(!button.isSelected());
}

void VLLoginPage::goToWebVc(platform::View& sender) {
  const bool user = sender.tag() == kUserAgreementTag;
  const std::string url = addresses::baseAddress() + (user ? "Agreement/xieyi" : "User/yinsi");
  const std::string title = user ? "用户协议" : "隐私协议";
  if (protocolBlock) {
    // The copy keeps the callable alive while it runs, even if the window clears or replaces
    // protocolBlock from inside it.
    const auto block = protocolBlock;
    block(url, title);
  }
}

bool VLLoginPage::textFieldShouldReturn(platform::TextField& field) {
  field.resignFirstResponder();
  // Compared by address, so Return in the second field just closes the keyboard.
  if (&field == first_.get() && second_) second_->becomeFirstResponder();
  return true;
}

void VLLoginPage::touchesBegan(const platform::TouchSet& touches) {
  endEditing(true);
  SceneView::touchesBegan(touches);
}

void VLLoginPage::buildAgreement(double y, const std::string& prefix) {
  // The row spans the same 20 to 280 as the fields: box 20-38, text 42-128, links 128-204 and
  // 204-280.
  protocolBtn_ = std::make_shared<platform::Button>(platform::Rect(20, y, 18, 18));
  protocolBtn_->setTitle(std::string(" "), ControlState::Normal);
  protocolBtn_->setTitle(std::string("✓"), ControlState::Selected);
  protocolBtn_->setTitleColor(Color::hex(0x6137E7), ControlState::Normal);
  protocolBtn_->setBackgroundColor(Color::white());
  protocolBtn_->setBorderWidth(1);
  protocolBtn_->setBorderColor(Color::hex(0x6137E7));
  protocolBtn_->setCornerRadius(3);
  protocolBtn_->setAccessibilityIdentifier(prefix + "_agree");
  addSubview(protocolBtn_);
  auto read = std::make_shared<platform::Label>();
  read->setText("我已阅读并同意");
  read->setFont(platform::Font::systemFont(12));
  read->setTextColor(Color::hex(0x666666));
  read->setFrame(platform::Rect(42, y, 86, 18));
  addSubview(read);
  auto makeLink = [&](const char* title, int tag, double x, const std::string& id) {
    auto link = std::make_shared<platform::Button>(platform::Rect(x, y, 76, 18));
    link->setTitle(std::string(title), ControlState::Normal);
    link->setTitleColor(Color::hex(0x4988FD), ControlState::Normal);
    link->titleLabel()->setFont(platform::Font::systemFont(12));
    link->setTag(tag);
    link->setAccessibilityIdentifier(id);
    addSubview(link);
    // The page owns the link and the link owns this handler, so a strong reference to the page
    // would form a cycle and neither would be freed.
    link->addTarget(platform::ControlEvents::TouchUpInside,
                    platform::bindWeak(platform::weakSelf(this),
                                       [](VLLoginPage& page, platform::Control& sender) {
                                         page.goToWebVc(sender);
                                       }));
  };
  makeLink("《用户协议》", kUserAgreementTag, 128, prefix + "_user_agreement");
  makeLink("《隐私协议》", kPrivacyTag, 204, prefix + "_privacy");
  protocolBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(platform::weakSelf(this), [](VLLoginPage& page, platform::Control&) {
        page.doProtocalBtnClick(*page.protocolBtn_);
      }));
}

std::shared_ptr<platform::Button> VLLoginPage::buildLoginButton(const std::string& title,
                                                                const std::string& id, double y) {
  auto button = std::make_shared<platform::Button>(platform::Rect(20, y, 260, 44));
  button->setTitle(title, ControlState::Normal);
  button->setTitleColor(Color::white(), ControlState::Normal);
  button->setBackgroundColor(Color::hex(0x6137E7));
  button->setCornerRadius(22);
  button->setAccessibilityIdentifier(id);
  addSubview(button);
  return button;
}

void VLLoginPage::callLogin() {
  if (!loginBlock) return;
  const auto block = loginBlock;
  // The page must have set both fields before this runs.
  block(first_->text(), second_->text());
}

}  // namespace channel
