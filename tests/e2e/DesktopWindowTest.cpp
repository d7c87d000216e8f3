// The desktop window: pages placed at their views, the native layer drawn
// above them, clicks routed between the two through the X server, and the
// composited snapshot.
#include "platform/render/RenderedImage.h"
#include "platform/ui/BlurEffectView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/UserContentController.h"
#include "shell/lib/WebKitEngine.h"
#include "tests/e2e/ShellFixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <functional>
#include <optional>

namespace shell::testing {
namespace {

using platform::Color;
using platform::Json;
using platform::Point;
using platform::Rect;

constexpr const char* kRedPage = R"(<!DOCTYPE html><html><head><style>
  html, body { margin: 0; height: 100%; background: rgb(255, 0, 0); }
  </style></head><body><script>
  window.clicks = [];
  document.addEventListener('click', function (e) { window.clicks.push([e.clientX, e.clientY]); });
  </script></body></html>)";

// Black and white stripes 2 pixels wide: the sharpest pattern a page shows.
constexpr const char* kStripedPage = R"(<!DOCTYPE html><html><head><style>
  html, body { margin: 0; height: 100%;
    background: repeating-linear-gradient(90deg, #000 0 2px, #fff 2px 4px); }
  </style></head><body></body></html>)";

// The red channel of what the X server shows at a screen point (the
// window sits at the screen's origin, scale 1).
std::function<int(int, int)> screenRedAt() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return {};
  XImage* image =
      XGetImage(display, DefaultRootWindow(display), 0, 0, 480, 320, AllPlanes, ZPixmap);
  XCloseDisplay(display);
  if (!image) return {};
  auto shared = std::shared_ptr<XImage>(image, [](XImage* i) { XDestroyImage(i); });
  return [shared](int x, int y) {
    return int((XGetPixel(shared.get(), x, y) & shared->red_mask) >>
               __builtin_ctzl(shared->red_mask));
  };
}

class DesktopWindowTest : public ShellTest {
 protected:
  // A red page under the whole screen with a blue native button at the
  // top left (100 x 60 at 20, 20).
  void buildScene() {
    addPage("/red.html", kRedPage);
    web_ = addWebView();
    ASSERT_TRUE(loadAndWait(*web_, url("/red.html")));
    button_ = std::make_shared<platform::Button>(Rect{{20, 20}, {100, 60}});
    button_->setBackgroundColor(Color(0, 0, 1, 1));
    button_->addTarget(platform::ControlEvents::TouchUpInside,
                       [this](platform::Control&) { ++buttonTaps_; });
    controller_->view()->addSubview(button_);
    session_->refresh();
    // WebKit paints the page on its own schedule: wait until it shows.
    ASSERT_TRUE(pollUntil([&] {
      auto picture = session_->snapshotNow();
      return picture.has_value() &&
             picture->pixelAt({300, 200}) == (platform::Pixel{255, 0, 0, 255});
    }));
  }

  std::shared_ptr<platform::WebView> web_;
  std::shared_ptr<platform::Button> button_;
  int buttonTaps_ = 0;
};

TEST_F(DesktopWindowTest, PageSitsAtItsViewAndFollowsItsVisibility) {
  addPage("/red.html", kRedPage);
  auto holder = std::make_shared<platform::View>(Rect{{40, 30}, {200, 100}});
  controller_->view()->addSubview(holder);
  auto web = std::make_shared<platform::WebView>(Rect{{10, 5}, {150, 80}});
  holder->addSubview(web);
  session_->refresh();
  auto* engine = WebKitEngine::of(*web);
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->placedFrame(), (Rect{{50, 35}, {150, 80}}));
  EXPECT_TRUE(engine->isPlacedAndShown());

  // Hiding an ancestor hides the page too.
  holder->setHidden(true);
  session_->refresh();
  EXPECT_FALSE(engine->isPlacedAndShown());
  holder->setHidden(false);
  holder->setFrame(Rect{{0, 0}, {200, 100}});
  session_->refresh();
  EXPECT_TRUE(engine->isPlacedAndShown());
  EXPECT_EQ(engine->placedFrame(), (Rect{{10, 5}, {150, 80}}));
}

TEST_F(DesktopWindowTest, SnapshotShowsThePageUnderTheNativeLayer) {
  buildScene();
  auto picture = session_->snapshotNow();
  ASSERT_TRUE(picture.has_value()) << picture.error().message;
  EXPECT_EQ(picture->width(), 480);
  EXPECT_EQ(picture->height(), 320);
  // The page where no native view covers it, the button where it is.
  EXPECT_EQ(picture->pixelAt({300, 200}), (platform::Pixel{255, 0, 0, 255}));
  EXPECT_EQ(picture->pixelAt({70, 50}), (platform::Pixel{0, 0, 255, 255}));
  // The root view's black background lies behind the page: cut out.
  const auto native = session_->renderNativeLayer();
  EXPECT_EQ(native.pixelAt({300, 200}).a, 0);
  EXPECT_EQ(native.pixelAt({70, 50}).a, 255);
}

TEST_F(DesktopWindowTest, ClicksGoToTheNativeViewHitElseToThePage) {
  buildScene();
  EXPECT_TRUE(session_->nativeLayerTakesInputAt({70, 50}));
  EXPECT_FALSE(session_->nativeLayerTakesInputAt({300, 200}));

  ASSERT_TRUE(session_->clickAt({70, 50}).has_value());
  ASSERT_TRUE(runUntil([&] { return buttonTaps_ == 1; }, 10));

  ASSERT_TRUE(session_->clickAt({300, 200}).has_value());
  Json clicks;
  ASSERT_TRUE(runUntil(
      [&] {
        auto result = evaluate(*web_, "window.clicks");
        clicks = result.has_value() ? result.value() : Json();
        return clicks.is_array() && !clicks.empty();
      },
      10));
  EXPECT_EQ(clicks, Json::parse("[[300, 200]]"));
  EXPECT_EQ(buttonTaps_, 1);

  // A hidden button takes nothing: the click reaches the page.
  button_->setHidden(true);
  session_->refresh();
  EXPECT_FALSE(session_->nativeLayerTakesInputAt({70, 50}));
  ASSERT_TRUE(session_->clickAt({70, 50}).has_value());
  ASSERT_TRUE(runUntil(
      [&] {
        auto result = evaluate(*web_, "window.clicks.length");
        return result.has_value() && result.value() == Json(2);
      },
      10));
  EXPECT_EQ(buttonTaps_, 1);
}

TEST_F(DesktopWindowTest, NativeViewsInsideTheWebViewStayNative) {
  buildScene();
  auto badge = std::make_shared<platform::View>(Rect{{300, 200}, {50, 50}});
  badge->setBackgroundColor(Color(0, 1, 0, 1));
  web_->addSubview(badge);
  session_->refresh();
  EXPECT_TRUE(session_->nativeLayerTakesInputAt({320, 220}));
  EXPECT_FALSE(session_->nativeLayerTakesInputAt({200, 250}));
  auto picture = session_->snapshotNow();
  ASSERT_TRUE(picture.has_value()) << picture.error().message;
  EXPECT_EQ(picture->pixelAt({320, 220}), (platform::Pixel{0, 255, 0, 255}));
  EXPECT_EQ(picture->pixelAt({200, 250}), (platform::Pixel{255, 0, 0, 255}));
}

TEST_F(DesktopWindowTest, CoverBlursThePageUnderItAndLeavesTheRestAlone) {
  addPage("/striped.html", kStripedPage);
  auto web = addWebView();
  ASSERT_TRUE(loadAndWait(*web, url("/striped.html")));
  session_->refresh();
  // The stripes are sharp where the cover will go, once WebKit has painted.
  auto sharpAt = [](const auto& picture, double x) {
    return std::abs(int(picture.pixelAt({x, 160}).r) - int(picture.pixelAt({x + 2, 160}).r)) > 200;
  };
  std::optional<platform::RenderedImage> before;
  ASSERT_TRUE(pollUntil([&] {
    auto picture = session_->snapshotNow();
    if (!picture.has_value()) return false;
    before = std::move(picture).value();
    return sharpAt(*before, 100);
  }));

  // A cover over the left half only, as a pop-up lays it.
  auto cover = std::make_shared<platform::BlurEffectView>(platform::BlurEffectStyle::Dark,
                                                          Rect{{0, 0}, {240, 320}});
  controller_->view()->addSubview(cover);
  session_->refresh();
  auto after = session_->snapshotNow();
  ASSERT_TRUE(after.has_value()) << after.error().message;

  // Under the cover the stripes blur into one even grey.
  for (const double x : {60.0, 100.0, 101.0, 180.0}) {
    const auto a = after->pixelAt({x, 160});
    const auto b = after->pixelAt({x + 2, 160});
    EXPECT_LE(std::abs(int(a.r) - int(b.r)), 4) << "at x " << x;
    EXPECT_EQ(a.a, 255);
  }
  // Beside it the page is as it was, pixel for pixel.
  for (const double x : {260.0, 300.0, 301.0, 302.0, 303.0, 460.0}) {
    for (const double y : {10.0, 160.0, 310.0}) {
      EXPECT_EQ(after->pixelAt({x, y}), before->pixelAt({x, y})) << "at " << x << ", " << y;
    }
  }
}

TEST_F(DesktopWindowTest, CoverBlursThePageUnderItInTheWindow) {
  addPage("/striped.html", kStripedPage);
  auto web = addWebView();
  ASSERT_TRUE(loadAndWait(*web, url("/striped.html")));
  session_->refresh();
  // The window shows the sharp stripes once WebKit has painted them.
  const auto sharpOnScreen = [] {
    const auto redAt = screenRedAt();
    return redAt && std::abs(redAt(100, 160) - redAt(102, 160)) > 200;
  };
  ASSERT_TRUE(pollUntil(sharpOnScreen));
  auto cover = std::make_shared<platform::BlurEffectView>(platform::BlurEffectStyle::Dark,
                                                          Rect{{0, 0}, {240, 320}});
  controller_->view()->addSubview(cover);
  session_->refresh();
  // The window shows the cover once the stripes under it are gone.
  ASSERT_TRUE(pollUntil([&] { return !sharpOnScreen(); }));

  const auto redAt = screenRedAt();
  ASSERT_TRUE(redAt);
  // Sharp stripes beside the cover, an even grey under it.
  EXPECT_GT(std::abs(redAt(300, 160) - redAt(302, 160)), 200);
  for (const int x : {60, 100, 101, 180})
    EXPECT_LE(std::abs(redAt(x, 160) - redAt(x + 2, 160)), 4) << "at x " << x;
}

}  // namespace
}  // namespace shell::testing
