// gamehost: the app in a desktop window (see shell/lib/ApplicationMain.h).
#include "app/AppDelegate.h"
#include "app/AppLaunch.h"
#include "channel/VorlinSDK.h"
#include "channel/facade/VorlinChannel.h"
#include "gamesdk/service/PropsService.h"
#include "gamesdk/service/ZRPropsSDK.h"
#include "shell/lib/ApplicationMain.h"

#include <memory>

int main(int argc, char** argv) {
  // The channel SDK; its login and pay seams answer as a demo channel until
  // the login window and the pay centre exist.
  channel::VorlinSDK::installImplementation(std::make_shared<channel::VorlinChannel>());
  gamesdk::ZRPropsSDK::installImplementation(gamesdk::PropsService::create());
  return shell::applicationMain(
      argc, argv, [] { return std::make_shared<AppDelegate>(); },
      [] { return app::prepareApplication(); });
}
