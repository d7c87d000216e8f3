#ifndef TESTS_GAMESDK_WINDOWS_SHARED_SHAREDVIEWSFIXTURE_H_
#define TESTS_GAMESDK_WINDOWS_SHARED_SHAREDVIEWSFIXTURE_H_
// The world of the shared views' tests: a UI harness on a chosen screen with
// the game's rendered bundle, reward items of several classes, rectangle
// comparisons, and (for icon and picture tests) the stand-in servers with
// their static site on loopback.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "devserver/lib/DevServerFixture.h"
#include "gamesdk/windows/shared/AnyRewardItem.h"
#include "platform/testing/UITest.h"
#include "platform/ui/Geometry.h"

namespace gamesdk::testing {

struct SharedScreen {
  const char* name;
  platform::testing::ScreenSetup screen;
  // Design units to points on that screen.
  double k;
};

inline const SharedScreen kPhoneLandscape{
    "landscape667", platform::testing::ScreenSetup::landscape({667, 375}), 1.0};
inline const SharedScreen kWideLandscape{
    "landscape896", platform::testing::ScreenSetup::landscape({896, 414}), 414.0 / 375.0};
inline const SharedScreen kTallPortrait{
    "portrait414", platform::testing::ScreenSetup::portrait({414, 896}), 414.0 / 375.0};

std::string sharedScreenName(const ::testing::TestParamInfo<SharedScreen>& info);

class SharedViewsTest : public platform::testing::UITest {
 protected:
  explicit SharedViewsTest(const SharedScreen& screen);
  ~SharedViewsTest() override;

  double k() const { return k_; }
  platform::Rect design(double x, double y, double width, double height) const {
    return {x * k_, y * k_, width * k_, height * k_};
  }
  // Taps the screen point that shows `point` of `view`.
  void tapInView(const platform::View& view, platform::Point point);

 private:
  double k_;
};

// Every edge within a thousandth of a point.
::testing::AssertionResult rectNear(const platform::Rect& actual, const platform::Rect& expected,
                                    double tolerance = 1e-3);

// A reward item of class Item.
template <class Item>
std::shared_ptr<Item> rewardItem(std::string name, std::int64_t amount, std::string desc = {},
                                 std::string icon = {}) {
  auto item = std::make_shared<Item>();
  item->name = std::move(name);
  item->amount = amount;
  item->desc = std::move(desc);
  item->icon = std::move(icon);
  return item;
}

// The stand-in servers for icon loads, with a fresh image loader.
class IconServer {
 public:
  void start();
  void stop();
  // An address on the stand-in site ("/images/props/gem.png").
  std::string url(const std::string& path);
  // The same picture at another address (the SDK server's "/images"
  // serves the site's pictures too): a second icon's own load, which
  // cannot find the first one's picture kept.
  std::string otherURL(const std::string& imagesPath);

 private:
  devserver::DevServerFixture devServer_;
};

// Where pictures for a reviewer go (created on first use).
std::filesystem::path sharedArtifactPath(const std::string& fileName);

}  // namespace gamesdk::testing

#endif  // TESTS_GAMESDK_WINDOWS_SHARED_SHAREDVIEWSFIXTURE_H_
