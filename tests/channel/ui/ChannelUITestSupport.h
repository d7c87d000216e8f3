#ifndef TESTS_CHANNEL_UI_CHANNELUITESTSUPPORT_H_
#define TESTS_CHANNEL_UI_CHANNELUITESTSUPPORT_H_
// What the channel's view tests share: seconds on the manual clock, the
// two screens the pictures are taken on, and writing a picture.
#include "platform/foundation/Bundle.h"
#include "platform/render/RenderedImage.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/testing/UITest.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace channel::testsupport {

struct ChannelScreen {
  const char* name;
  platform::testing::ScreenSetup setup;
};

inline const ChannelScreen kChannelScreens[] = {
    {"landscape", platform::testing::ScreenSetup::landscape()},
    {"portrait", platform::testing::ScreenSetup::portrait()},
};

inline std::string channelScreenName(const ::testing::TestParamInfo<ChannelScreen>& info) {
  return info.param.name;
}

class ChannelUITest : public platform::testing::UITest {
 protected:
  explicit ChannelUITest(const platform::testing::ScreenSetup& screen = {}) : UITest(screen) {}

  void advanceSeconds(double s) {
    advance(std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(s)));
  }
};

// Makes the built bundle (its pictures) the test context's main bundle.
struct BuiltBundle {
  BuiltBundle() { platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR); }
};

// Writes the driver's picture to artifacts/channel-ui/<name>.png for a
// reviewer (not compared), after checking that `shown` is drawn and each
// text is on screen (within a longer text).
inline void writeChannelSnapshot(platform::testing::UIDriver& driver, const std::string& name,
                                 const platform::View& shown,
                                 std::initializer_list<std::string> texts = {}) {
  driver.settle();
  const std::filesystem::path folder(CHANNEL_UI_ARTIFACT_DIR);
  std::filesystem::create_directories(folder);
  const auto path = folder / (name + ".png");
  platform::testing::writeCheckedPicture(driver, path, shown, texts);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_GT(std::filesystem::file_size(path), 0u);
}

// The picture of what is on screen now, taken before the screen settles
// (settling would run a toast's fade to its end); written for a reviewer
// and returned for the caller's checks.
inline platform::RenderedImage writeChannelPictureNow(platform::testing::UIDriver& driver,
                                                      const std::string& name) {
  driver.layout();
  const std::filesystem::path folder(CHANNEL_UI_ARTIFACT_DIR);
  std::filesystem::create_directories(folder);
  auto image = driver.render();
  const auto written = image.writePng(folder / (name + ".png"));
  EXPECT_TRUE(written.has_value()) << name << ": " << written.error().message;
  return image;
}

}  // namespace channel::testsupport

#endif  // TESTS_CHANNEL_UI_CHANNELUITESTSUPPORT_H_
