#include "tests/gamesdk/windows/shared/SharedViewsFixture.h"

#include <cmath>

#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/SdkServer.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/Bundle.h"
#include "platform/testing/UIDriver.h"
#include "platform/ui/RemoteImageLoader.h"

namespace gamesdk::testing {

std::string sharedScreenName(const ::testing::TestParamInfo<SharedScreen>& info) {
  return info.param.name;
}

SharedViewsTest::SharedViewsTest(const SharedScreen& screen) : UITest(screen.screen), k_(screen.k) {
  platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
}

SharedViewsTest::~SharedViewsTest() {}

void SharedViewsTest::tapInView(const platform::View& view, platform::Point point) {
  driver().tapAt(platform::testing::UIDriver::toScreen(view, point));
}

::testing::AssertionResult rectNear(const platform::Rect& actual, const platform::Rect& expected,
                                    double tolerance) {
  // The bounds are inclusive, and a NaN in either rectangle makes its comparison false, so it is
  // reported as a mismatch.
  const bool near = std::abs(actual.x() - expected.x()) <= tolerance &&
                    std::abs(actual.y() - expected.y()) <= tolerance &&
                    std::abs(actual.width() - expected.width()) <= tolerance &&
                    std::abs(actual.height() - expected.height()) <= tolerance;
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x() << ", " << actual.y() << ", " << actual.width() << ", "
         << actual.height() << ") is not (" << expected.x() << ", " << expected.y() << ", "
         << expected.width() << ", " << expected.height() << ")";
}

void IconServer::start() {
  auto started = devServer_.start();
  // A fatal assertion returns from start() alone; the calling SetUp goes on to its next line.
  ASSERT_TRUE(started.has_value()) << started.error().message;
}

void IconServer::stop() {
  // Work already queued runs here, while the loader and the servers still exist, instead of during
  // a later test.
  platform::mainQueue()->runPending();
  // The loader ends (its transfers cancelled) before the server stops.
  platform::ApplicationContext::current().registerSingleton<platform::RemoteImageLoader>(nullptr);
  devServer_.stop();
}

std::string IconServer::url(const std::string& path) {
  return devServer_.servers().web().baseUrl() + path;
}

std::string IconServer::otherURL(const std::string& imagesPath) {
  return devServer_.servers().sdk().http().baseUrl() + imagesPath;
}

std::filesystem::path sharedArtifactPath(const std::string& fileName) {
  const std::filesystem::path folder(SHARED_VIEWS_ARTIFACT_DIR);
  std::filesystem::create_directories(folder);
  return folder / fileName;
}

}  // namespace gamesdk::testing
