#include "platform/ui/WebViewBackend.h"

#include "platform/ui/ScriptedWebEngine.h"

namespace platform {

namespace {

WebViewBackendFactory& installedFactory() {
  static WebViewBackendFactory factory;
  return factory;
}

}  // namespace

void setWebViewBackendFactory(WebViewBackendFactory factory) {
  installedFactory() = std::move(factory);
}

std::unique_ptr<WebViewBackend> createWebViewBackend(WebViewBackendHost& host, WebViewKind kind) {
  if (const auto& factory = installedFactory()) {
    if (auto backend = factory(host, kind)) return backend;
  }
  return std::make_unique<ScriptedWebEngine>(host);
}

}  // namespace platform
