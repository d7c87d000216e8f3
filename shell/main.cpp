// gamehost: the app in a desktop window (see shell/lib/ApplicationMain.h).
#include "app/AppDelegate.h"
#include "app/AppLaunch.h"
#include "channel/DemoChannel.h"
#include "channel/VorlinSDK.h"
#include "gamesdk/service/PropsService.h"
#include "gamesdk/service/ZRPropsSDK.h"
#include "shell/lib/ApplicationMain.h"

#include <memory>

int main(int argc, char** argv) {
  // The channel's own login window and pay centre are not built yet.
  channel::VorlinSDK::installImplementation(std::make_shared<channel::DemoChannel>());
  gamesdk::ZRPropsSDK::installImplementation(gamesdk::PropsService::create());
  return shell::applicationMain(
      argc, argv, [] { return std::make_shared<AppDelegate>(); },
      [] { return app::prepareApplication(); });
}
