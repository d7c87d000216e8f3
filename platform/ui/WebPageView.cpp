/*
 * Sets up the page's scroll view and keeps the engine informed of the view's place and visibility.
 * The constructor makes no engine: a derived class calls startEngine() once it is ready, and
 * layout, window moves and hiding are passed on from then.
 */
#include "platform/ui/WebPageView.h"

#include <utility>

#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace platform {

WebPageView::WebPageView(const Rect& frame, WebViewConfiguration configuration)
    : View(frame), configuration_(std::move(configuration)) {
  scrollView_ = std::make_shared<ScrollView>(bounds());
  scrollView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth |
                                   AutoresizingMask::FlexibleHeight);
  scrollView_->setBackgroundColor(Color::clear());
  addSubview(scrollView_);
  setBackgroundColor(Color::white());
}

WebPageView::~WebPageView() {
  // The engine was given this object as its host, so it ends before the host's members do; after
  // endEngine() there is nothing left to reset.
  backend_.reset();
}

void WebPageView::startEngine(WebViewKind kind) {
  backend_ = createWebViewBackend(*this, kind);
}

void WebPageView::stopLoading() {
  backend_->stopLoading();
}

Rect WebPageView::frameInWindow() const {
  if (!window()) return {};
  return convertRect(bounds(), nullptr);
}

bool WebPageView::isShownInWindow() const {
  return !isHidden() && window() != nullptr;
}

void WebPageView::setHidden(bool hidden) {
  View::setHidden(hidden);
  // The view may be hidden before startEngine() has run, hence the check.
  if (backend_) backend_->hiddenChanged(!isShownInWindow());
}

void WebPageView::layoutSubviews() {
  View::layoutSubviews();
  backend_->frameChanged(frameInWindow());
}

void WebPageView::didMoveToWindow() {
  View::didMoveToWindow();
  // A move between windows can change both place and visibility without a new frame, so both are
  // reported.
  backend_->frameChanged(frameInWindow());
  backend_->hiddenChanged(!isShownInWindow());
}

}  // namespace platform
