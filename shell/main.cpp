// gamehost: the app in a desktop window (see shell/lib/ApplicationMain.h).
#include "app/AppDelegate.h"
#include "app/AppLaunch.h"
#include "channel/VorlinSDK.h"
#include "channel/facade/VorlinChannel.h"
#include "channel/helperbutton/FloatingButtonSeam.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/service/PropsService.h"
#include "shell/lib/ApplicationMain.h"

#include <memory>

int main(int argc, char** argv) {
  // The channel SDK and the operations service behind their facades.
  channel::VorlinSDK::installImplementation(std::make_shared<channel::VorlinChannel>());
  channel::installFloatingButton();
  gamesdk::ZRPropsSDK::installImplementation(gamesdk::PropsService::create());
  return shell::applicationMain(
      argc, argv, [] { return std::make_shared<AppDelegate>(); },
      [] { return app::prepareApplication(); });
}
