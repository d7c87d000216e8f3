#ifndef BENCH_GAMESDK_SERVICE_SHIPPEDOPERATIONS_H_
#define BENCH_GAMESDK_SERVICE_SHIPPEDOPERATIONS_H_
// The operations service as the app ships it, for the benchmarks of stored
// values and online reports: installed behind the facade in a context of
// its own, on the real clock, against the stand-in servers, with the app's
// log level; the main queue bound to this thread. Its end uninstalls the
// service, drops what is left on the main queue and waits for the
// defaults' writes, on disk before the stand-ins take their data folder
// away.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "app/AppLaunch.h"
#include "devserver/lib/DevServerFixture.h"
#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/service/PropsService.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/log/Log.h"
#include "tests/support/StandInRole.h"

namespace bench {

// The defaults' writes finished, as a caller off the main queue waits for
// them.
inline void flushDefaults(platform::UserDefaults& defaults) {
  std::thread([&defaults] { defaults.synchronize(); }).join();
}

class ShippedOperations {
 public:
  // `bundle`: the app's bundle folder. A stand-in that does not start skips
  // the run with its error, and started() answers false.
  ShippedOperations(benchmark::State& state, const std::filesystem::path& bundle)
      : level_(platform::log::level()) {
    platform::mainQueue()->bindToCurrentThread();
    platform::log::setLevel(app::kShippedLogLevel);
    platform::Bundle::setMainBundle(bundle);
    if (auto started = server.start(); !started.has_value()) {
      state.SkipWithError(started.error().message.c_str());
      return;
    }
    service_ = gamesdk::PropsService::create();
    gamesdk::ZRPropsSDK::installImplementation(service_);
    gamesdk::ZRPropsSDK::sharedInstance().props_initDatasWithDevicesInfo("device-1", "3");
    platform::mainQueue()->runPending();
    started_ = true;
  }
  ~ShippedOperations() {
    gamesdk::ZRPropsSDK::installImplementation(nullptr);
    platform::mainQueue()->runPending();
    platform::mainQueue()->discardPending();
    flushDefaults(platform::UserDefaults::standardUserDefaults());
    platform::log::setLevel(level_);
  }
  ShippedOperations(const ShippedOperations&) = delete;
  ShippedOperations& operator=(const ShippedOperations&) = delete;

  bool started() const { return started_; }

  platform::ScopedApplicationContext context;
  devserver::DevServerFixture server;
  const std::shared_ptr<const gamesdk::ZRJSuperRoleModel> role =
      std::make_shared<const gamesdk::ZRJSuperRoleModel>(gamesdk::test_support::standInRole());

 private:
  platform::log::Level level_;
  std::shared_ptr<gamesdk::PropsService> service_;
  bool started_ = false;
};

}  // namespace bench

#endif  // BENCH_GAMESDK_SERVICE_SHIPPEDOPERATIONS_H_
