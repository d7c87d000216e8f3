// The update prompt in both orientations, for a reviewer.
#include "channel/VorlinSDK.h"
#include "channel/update/VLUpdateView.h"
#include "platform/ui/Screen.h"
#include "tests/channel/facade/ChannelWorld.h"

#include <nlohmann/json.hpp>

namespace channel::testing {
namespace {

using platform::testing::ViewQuery;

struct PromptScreen {
  const char* name;
  platform::testing::ScreenSetup setup;
};

class UpdatePromptPictureTest : public ChannelWorldTest,
                                public ::testing::WithParamInterface<PromptScreen> {
 protected:
  // GetParam is static and GoogleTest sets the parameter before it constructs the fixture, so the
  // value can already choose the screen for the base class.
  UpdatePromptPictureTest() : ChannelWorldTest(GetParam().setup) {}
};

TEST_P(UpdatePromptPictureTest, IsCentredOnTheScreen) {
  replyWith("Service/getkefu",
            platform::Json{{"code", 1}, {"data", {{"url", "https://update.example/sdk"}}}});
  VorlinSDK::didFinishLaunching();
  // The prompt appears only once the scripted reply has been handled, hence the wait. It must
  // precede the lookup below, whose result is dereferenced.
  ASSERT_TRUE(waitUntil([&] { return driver().findOfType<VLUpdateView>() != nullptr; }));
  auto prompt = driver().findOfType<VLUpdateView>();
  const auto screen = platform::Screen::main().bounds();
  // The expected centre comes from the current screen bounds, so one check serves both
  // orientations.
  EXPECT_EQ(prompt->center(), platform::Point(screen.width() / 2, screen.height() / 2));
  EXPECT_NE(driver().find(ViewQuery::text("立即更新")), nullptr);
  // The parameter's name keeps the two runs from overwriting each other's picture:
  // update-prompt-landscape.png and update-prompt-portrait.png.
  snapshot(std::string("update-prompt-") + GetParam().name, *prompt, {"立即更新"});
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UpdatePromptPictureTest,
    ::testing::Values(PromptScreen{"landscape", platform::testing::ScreenSetup::landscape()},
                      PromptScreen{"portrait", platform::testing::ScreenSetup::portrait()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace channel::testing
