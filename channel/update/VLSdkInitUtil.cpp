/*
 * Sets up the shared URL cache at launch and asks the server whether an update is due. The reply's
 * "url" is stored first, then needsUpdate judges the stored value and showAlterView puts up the
 * prompt. A failed request is logged and leaves the stored address as it was.
 */
#include "channel/update/VLSdkInitUtil.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "channel/api/VLPayAPI.h"
#include "channel/helpers/URLEncode.h"
#include "channel/update/VLUpdateView.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/log/Log.h"
#include "platform/net/URLCache.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/values/TextOf.h"

namespace channel {

VLSdkInitUtil& VLSdkInitUtil::sharedInstance() {
  return platform::ApplicationContext::current().service<VLSdkInitUtil>();
}

void VLSdkInitUtil::initDidFinishLaunchingWithOptions() {
  platform::URLCache::setSharedURLCache(std::make_shared<platform::URLCache>(
      kURLCacheMemoryCapacity, kURLCacheDiskCapacity, kURLCacheDiskPath));
  // The singleton lives as long as the context; a reply after the context
  // ended finds a fresh one, which is as harmless.
  VLPayAPI::doGetSdkInfo(
      [](const platform::Json& data) {
        auto& self = sharedInstance();
        const platform::Json* url =
            data.is_object() && data.contains("url") ? &data.at("url") : nullptr;
        if (!url || url->is_null()) {
          self.setUpdateUrl(std::nullopt);
        } else {
          self.setUpdateUrl(platform::textOf(*url));
        }
        if (self.needsUpdate()) self.showAlterView();
      },
      [](const platform::Json& message) {
        platform::log::info("errorStr = {}", platform::textOf(message));
      });
}

bool VLSdkInitUtil::needsUpdate() const {
  return updateUrl_ && URLEncode::isURL(*updateUrl_);
}

void VLSdkInitUtil::showAlterView() {
  auto view = VLUpdateView::loadFromNib();
  if (!view) return;
  const auto screen = platform::Screen::main().bounds();
  // The centre is placed, not the corner: a 400 by 800 screen gives (200, 400) whatever the
  // panel's size.
  view->setCenter(platform::Point(screen.width() * 0.5, screen.height() * 0.5));
  auto key = platform::Application::shared().keyWindow();
  if (!key) {
    platform::log::info("update prompt: no key window, not shown");
    return;
  }
  key->addSubview(view);
}

}  // namespace channel
