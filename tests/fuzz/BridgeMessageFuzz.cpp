// A text the game page posts to the bridge ("eventComplete"), as the
// scripted web engine hands it to the game screen, with the main-queue work
// it queues run too. The screen's calls into the core end here: the role and
// order texts it hands over must be JSON objects.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameCore.h"
#include "app/ViewController.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/log/Log.h"
#include "platform/testing/UIHarness.h"
#include "platform/ui/ScriptedWebEngine.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "platform/values/JsonText.h"

namespace {

constexpr const char* kGamePage = "https://game.example.com/index.html";

void requireJsonObject(const std::string& text) {
  const auto parsed = platform::parseJson(text);
  if (!parsed.has_value() || !parsed->is_object()) std::abort();
}

class EndOfTheLineCore final : public app::GameCore {
 public:
  void zrjh_setStartLoginListener(std::weak_ptr<gamesdk::JHLCoreEntityDelegate>) override {}
  void zrjh_lightLoginStart() override {}
  void zrjh_logout() override {}
  void zrjh_openGmShop() override {}
  void zrjh_openResourceStore() override {}
  void zrjh_openSuperDiscount() override {}
  void zrjh_superRoleUpdate(const std::string& roleJson) override { requireJsonObject(roleJson); }
  void zrjh_superOrder(const std::string& orderJson) override { requireJsonObject(orderJson); }
};

// The game screen on the scripted web engine, its page loaded.
struct GameScreen {
  GameScreen() {
    platform::log::setLevel(platform::log::Level::Error);
    platform::Settings::install(
        platform::Settings(platform::Json{{platform::settings_keys::GamePageURL, kGamePage}}));
    screen = std::make_shared<app::ViewController>(std::make_shared<EndOfTheLineCore>());
    ui.window()->setRootViewController(screen);
    ui.driver().layout();
    engine = platform::ScriptedWebEngine::of(*screen->wkWebView());
    if (!engine) std::abort();
    engine->completeNavigation();
  }

  platform::testing::UIHarness ui;
  std::shared_ptr<app::ViewController> screen;
  platform::ScriptedWebEngine* engine = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built once and kept: the screen is a long-lived object of the process.
  static GameScreen* const game = new GameScreen();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!game->engine->postMessage(app::ViewController::kMessageHandlerName, text)) std::abort();
  platform::mainQueue()->runPending();
  return 0;
}
