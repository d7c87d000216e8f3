/*
 * Keeps the process's choice of web engine in the application context and builds each new view's
 * backend from it.
 */
#include "platform/ui/WebViewBackend.h"

#include "platform/foundation/ApplicationContext.h"
#include "platform/ui/ScriptedWebEngine.h"

namespace platform {

namespace {

// The engine the runner installed, kept in the application context.
struct InstalledWebViewBackend {
  WebViewBackendFactory factory;
};

WebViewBackendFactory& installedFactory() {
  return ApplicationContext::current().service<InstalledWebViewBackend>().factory;
}

}  // namespace

void setWebViewBackendFactory(WebViewBackendFactory factory) {
  installedFactory() = std::move(factory);
}

std::unique_ptr<WebViewBackend> createWebViewBackend(WebViewBackendHost& host, WebViewKind kind) {
  if (const auto& factory = installedFactory()) {
    // A factory may answer null to decline a host or kind; the view then gets the scripted engine
    // instead.
    if (auto backend = factory(host, kind)) return backend;
  }
  return std::make_unique<ScriptedWebEngine>(host);
}

}  // namespace platform
