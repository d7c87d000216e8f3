#include "channel/ui/VLLoginWebView.h"

#include "channel/api/VLLoginAPI.h"
#include "channel/helpers/QNColor.h"
#include "channel/models/LoginResponses.h"
#include "channel/models/VLBaseResponse.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/AccountFormNibs.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/ServerAddress.h"
#include "channel/ui/SmsCodeButton.h"
#include "channel/ui/StepPanelParts.h"
#include "channel/ui/VLFieldPadding.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/KVDTevNetTool.h"
#include "channel/wire/NetWorkManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/CountdownButton.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/LegacyWebView.h"
#include "platform/ui/URLRequest.h"
#include "platform/ui/Utf16Index.h"
#include "platform/ui/ViewProgressIndicator.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {
using platform::Color;
using platform::ControlEvents;
using platform::ControlState;
using platform::Rect;
}  // namespace

std::shared_ptr<VLLoginWebView> VLLoginWebView::ViewFromXib() {
  return formFromNib<VLLoginWebView>("VLLoginWebView");
}

void VLLoginWebView::build() {
  styleStepPanel(*this, "VLLoginWebView");
  auto back = makeStepButton("返回", "web_back", false);
  back->setFrame(Rect(8, 6, 50, 28));
  addSubview(back);
  titleL = makeStepTitle("");
  titleL->setFrame(Rect(60, 6, 180, 28));
  addSubview(titleL);
  moreBtn = makeStepButton("打开", "web_more", false);
  moreBtn->setFrame(Rect(242, 6, 50, 28));
  addSubview(moreBtn);
  webView = std::make_shared<platform::LegacyWebView>(Rect(0, 40, 300, 270));
  webView->setOpaque(false);
  webView->setAccessibilityIdentifier("web_page");
  addSubview(webView);
  webView->setDelegate(platform::weakSelf(this));
  back->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLLoginWebView& v, platform::Control&) { v.goBack(); }));
  moreBtn->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLLoginWebView& v, platform::Control&) { v.doMoreBtnClick(); }));
}

void VLLoginWebView::setName(const std::string& value) {
  name = value;
  titleL->setText(value);
}

void VLLoginWebView::setUrl(const std::string& value) {
  url = value;
  webView->loadRequest(platform::URLRequest(value));
}

void VLLoginWebView::setIsShowMore(bool value) {
  isShowMore = value;
  moreBtn->setHidden(!value);
}

void VLLoginWebView::goBack() {
  removeFromSuperview();
}

void VLLoginWebView::doMoreBtnClick() {
  openServerAddress(url, "web panel");
}

void VLLoginWebView::didStartLoad(platform::LegacyWebView&) {
  platform::log::info("开始加载");
}

void VLLoginWebView::didFailLoad(platform::LegacyWebView&, const platform::WebError&) {
  platform::log::info("加载失败");
}

}  // namespace channel
