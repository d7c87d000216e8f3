#ifndef TESTS_GAMESDK_WINDOWS_GIFTS_GIFTSWINDOWFIXTURE_H_
#define TESTS_GAMESDK_WINDOWS_GIFTS_GIFTSWINDOWFIXTURE_H_
// The world of the gifts window's tests: a UI harness on a chosen screen with
// the game's rendered bundle, the stand-in operations server with its
// activity scenario (journal, sign and field checks on), a recording HUD, a
// role whose identifying fields all differ, and a facade delegate that keeps
// the order texts and recharge calls it gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "gamesdk/common/ZRPropsSDKDelegate.h"
#include "gamesdk/common/testing/RecordingHudPresenter.h"
#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"
#include "platform/render/RenderedImage.h"
#include "platform/testing/UITest.h"
#include "platform/ui/Geometry.h"

namespace gamesdk::gifts_testing {

struct GiftsScreen {
  const char* name;
  platform::testing::ScreenSetup screen;
  // Design units to points.
  double k;
};

inline const GiftsScreen kGiftsPhoneLandscape{
    "landscape667", platform::testing::ScreenSetup::landscape({667, 375}), 1.0};
inline const GiftsScreen kGiftsWideLandscape{
    "landscape896", platform::testing::ScreenSetup::landscape({896, 414}), 414.0 / 375.0};
inline const GiftsScreen kGiftsPhonePortrait{
    "portrait375", platform::testing::ScreenSetup::portrait({375, 667}), 1.0};
inline const GiftsScreen kGiftsTallPortrait{
    "portrait414", platform::testing::ScreenSetup::portrait({414, 896}), 414.0 / 375.0};

ZRJSuperRoleModel giftsTestRole();

// Keeps what the facade hands its delegate (from any queue).
class RecordingGiftsDelegate : public ZRPropsSDKDelegate {
 public:
  void props_order(const std::string& orderJson) override;
  void props_rechargeCallBack(const std::string& text) override;
  std::vector<std::string> orders() const;
  std::vector<std::string> recharges() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> orders_;
  std::vector<std::string> recharges_;
};

class GiftsWindowTest : public platform::testing::UITest {
 protected:
  explicit GiftsWindowTest(const GiftsScreen& screen = kGiftsPhoneLandscape);
  ~GiftsWindowTest() override;
  void SetUp() override;
  void TearDown() override;

  double k() const { return k_; }
  platform::Rect design(double x, double y, double width, double height) const {
    return {x * k_, y * k_, width * k_, height * k_};
  }

  devserver::Scenario& scenario() { return devServer_.scenario(); }
  devserver::Journal& journal() { return devServer_.journal(); }
  RecordingHudPresenter& hud() { return *hud_; }
  const std::shared_ptr<RecordingGiftsDelegate>& delegate() const { return delegate_; }

  // Menu records with these menu ids, named "menu <id>".
  static std::vector<ZRJHMenuItem> giftsMenus(const std::vector<std::string>& ids);
  // A window of the class given the role, the menus and a close block that
  // records its values in closeTypes().
  template <class Window>
  std::shared_ptr<Window> makeWindow(const std::vector<std::string>& ids) {
    auto window = Window::make();
    window->setUserInfo(std::make_shared<const ZRJSuperRoleModel>(giftsTestRole()));
    window->setMenuGiftsInfo(giftsMenus(ids));
    window->setPropsCloseBlock([this](std::int64_t type) { closeTypes_.push_back(type); });
    return window;
  }
  const std::vector<std::int64_t>& closeTypes() const { return closeTypes_; }

  // Lets replies in flight reach their callbacks (the transport runs on its
  // own thread), then drains the main queue.
  void settleReplies();
  // The menu ids of the "/newmenu/index" requests so far, in order.
  std::vector<std::string> menuRequests() const;
  size_t redListRequests() const;
  // Open-state notices posted so far ("1" / "0").
  const std::vector<std::string>& openStates() const { return openStates_; }

  // Starts countdowns of these keys (100 s each) and waits until they run.
  void startCountdowns(const std::vector<std::string>& keys);
  static std::vector<std::string> runningCountdowns();

  // Where pictures for a reviewer go.
  static std::filesystem::path giftsArtifactPath(const std::string& fileName);
  // Writes the screen's picture (scale 2) there after checking that
  // `window` is drawn and the texts are on screen (within longer ones:
  // an attachment can follow a title); returns the picture.
  platform::RenderedImage checkedPicture(const std::string& fileName, const platform::View& window,
                                         std::initializer_list<std::string> texts);
  // The red dots (menu hints) on screen, each checked to be drawn.
  size_t drawnRedDots(const platform::RenderedImage& image);

 private:
  double k_;
  devserver::DevServerFixture devServer_;
  std::shared_ptr<RecordingHudPresenter> hud_ = std::make_shared<RecordingHudPresenter>();
  std::shared_ptr<RecordingGiftsDelegate> delegate_ = std::make_shared<RecordingGiftsDelegate>();
  std::vector<std::int64_t> closeTypes_;
  std::vector<std::string> openStates_;
  std::vector<platform::ObserverHandle> observers_;
};

class GiftsScreenTest : public GiftsWindowTest, public ::testing::WithParamInterface<GiftsScreen> {
 protected:
  GiftsScreenTest() : GiftsWindowTest(GetParam()) {}
};

std::string giftsScreenName(const ::testing::TestParamInfo<GiftsScreen>& info);

// Every edge within a hundredth of a point.
::testing::AssertionResult giftsRectNear(const platform::Rect& actual,
                                         const platform::Rect& expected, double tolerance = 0.01);

}  // namespace gamesdk::gifts_testing

#endif  // TESTS_GAMESDK_WINDOWS_GIFTS_GIFTSWINDOWFIXTURE_H_
