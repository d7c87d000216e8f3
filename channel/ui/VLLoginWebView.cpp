/*
 * Lays out a small browser panel, with a back button, a title and a "more" button in a bar above a
 * web view, and wires the two buttons to goBack and doMoreBtnClick. build creates the widgets, so
 * it has to run before the setters, which use them without a null check. Each setter stores its
 * value in the public field and updates the matching widget.
 */
#include "channel/ui/VLLoginWebView.h"

#include "channel/ui/AccountFormNibs.h"
#include "channel/ui/ServerAddress.h"
#include "channel/ui/StepPanelParts.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LegacyWebView.h"
#include "platform/ui/URLRequest.h"

namespace channel {

namespace {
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
  titleL_ = makeStepTitle("");
  titleL_->setFrame(Rect(60, 6, 180, 28));
  addSubview(titleL_);
  moreBtn_ = makeStepButton("打开", "web_more", false);
  moreBtn_->setFrame(Rect(242, 6, 50, 28));
  addSubview(moreBtn_);
  webView_ = std::make_shared<platform::LegacyWebView>(Rect(0, 40, 300, 270));
  webView_->setOpaque(false);
  webView_->setAccessibilityIdentifier("web_page");
  addSubview(webView_);
  // The panel owns the web view, so the delegate is passed as a weak pointer; a strong one would
  // keep both alive in a cycle.
  webView_->setDelegate(platform::weakSelf(this));
  back->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLLoginWebView& v, platform::Control&) { v.goBack(); }));
  moreBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLLoginWebView& v, platform::Control&) { v.doMoreBtnClick(); }));
}

// Assigning the field `name` directly would leave the title label unchanged.
void VLLoginWebView::setName(const std::string& value) {
  name = value;
  titleL_->setText(value);
}

void VLLoginWebView::setUrl(const std::string& value) {
  url = value;
  webView_->loadRequest(platform::URLRequest(value));
}

void VLLoginWebView::setIsShowMore(bool value) {
  isShowMore = value;
  moreBtn_->setHidden(!value);
}

void VLLoginWebView::goBack() {
  removeFromSuperview();
}

// Uses the address last given to setUrl, not a page the user has since reached by following links
// inside the web view.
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
