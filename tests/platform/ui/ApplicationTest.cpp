/*
 * Exercises the shared application object and the main screen: orientation and screen size, the
 * life cycle, opening URLs, and which window is key or gets a touch. A recording delegate writes
 * its calls into a log, and the life cycle test adds the notifications to the same log, so that
 * one comparison settles the order across both. The application and the screen are single objects
 * used by all the tests, so what a test sets on them lasts beyond the call. Windows come into the
 * application's list simply by being created.
 */
#include "platform/ui/Application.h"

#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using platform::testsupport::rectNear;
using platform::testsupport::UiTest;

namespace {

using Log = std::vector<std::string>;

class ApplicationTest : public UiTest {};

// Turns the delegate calls into lines of text, so a test can compare a whole sequence at once. The
// log is held by reference and must outlive any call the application makes on this delegate.
class RecordingDelegate : public ApplicationDelegate {
 public:
  explicit RecordingDelegate(Log& log) : log_(log) {}
  bool didFinishLaunching(Application&, const LaunchOptions& options) override {
    log_.push_back("launch " + options.url);
    return true;
  }
  void applicationDidBecomeActive(Application&) override { log_.push_back("delegate active"); }
  void applicationWillResignActive(Application&) override { log_.push_back("delegate resign"); }
  void applicationDidEnterBackground(Application&) override {
    log_.push_back("delegate background");
  }
  void applicationWillEnterForeground(Application&) override {
    log_.push_back("delegate foreground");
  }
  void applicationWillTerminate(Application&) override { log_.push_back("delegate terminate"); }
  bool openURL(Application&, const std::string& url, const std::string& source) override {
    log_.push_back("open " + url + " from " + source);
    return url.rfind("VorlinAliPayScheme", 0) == 0;
  }

 private:
  Log& log_;
};

}  // namespace

TEST_F(ApplicationTest, ScreenBoundsFollowTheOrientation) {
  struct Case {
    InterfaceOrientation orientation;
    Rect bounds;
  };
  const Case cases[] = {
      {InterfaceOrientation::Portrait, {0, 0, 375, 667}},
      {InterfaceOrientation::PortraitUpsideDown, {0, 0, 375, 667}},
      {InterfaceOrientation::LandscapeLeft, {0, 0, 667, 375}},
      {InterfaceOrientation::LandscapeRight, {0, 0, 667, 375}},
  };
  auto window = std::make_shared<Window>();
  // This window was given a frame of its own, so turning the screen must leave it alone; the one
  // made without a frame takes on the new bounds.
  auto corner = std::make_shared<Window>(Rect{0, 0, 100, 100});
  for (const auto& c : cases) {
    // Setting the status bar's orientation is what turns the screen: from portrait to landscape
    // the bounds go from 375 by 667 to 667 by 375.
    Application::shared().setStatusBarOrientation(c.orientation);
    EXPECT_EQ(Screen::main().bounds(), c.bounds);
    EXPECT_EQ(Application::shared().statusBarOrientation(), c.orientation);
    EXPECT_EQ(window->frame(), c.bounds);  // a full-screen window follows
    EXPECT_EQ(corner->frame(), (Rect{0, 0, 100, 100}));
  }
  EXPECT_TRUE(isLandscape(InterfaceOrientation::LandscapeLeft));
  EXPECT_TRUE(
      maskAllows(InterfaceOrientationMask::Landscape, InterfaceOrientation::LandscapeRight));
  EXPECT_FALSE(maskAllows(InterfaceOrientationMask::AllButUpsideDown,
                          InterfaceOrientation::PortraitUpsideDown));
}

TEST_F(ApplicationTest, ScreenConfigurationFromTheCommandLine) {
  struct Case {
    const char* size;
    const char* orientation;
    bool accepted;
    Rect bounds;
  };
  // The orientation decides which side is the width, whatever order the size is written in:
  // "375x667" with landscape gives 667 by 375. A capital X separates the numbers as well as a
  // small one.
  const Case cases[] = {
      {"667x375", "landscape", true, {0, 0, 667, 375}},
      {"375x667", "landscape", true, {0, 0, 667, 375}},
      {"414x896", "portrait", true, {0, 0, 414, 896}},
      {"812X375", "landscapeLeft", true, {0, 0, 812, 375}},
      {"", "portraitUpsideDown", true, {0, 0, 375, 667}},
      {"667x", "landscape", false, {0, 0, 375, 667}},
      {"axb", "", false, {0, 0, 375, 667}},
      {"-5x10", "", false, {0, 0, 375, 667}},
      {"667x375", "sideways", false, {0, 0, 375, 667}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.size) + " " + c.orientation);
    // Without this reset a refused case would show the bounds of the case before it. After it, a
    // refusal must leave the default 375 by 667, even for "667x375" with "sideways", where the
    // size alone would be good: nothing is half applied.
    Screen::main().reset();
    EXPECT_EQ(Screen::main().configure(c.size, c.orientation), c.accepted);
    EXPECT_EQ(Screen::main().bounds(), c.bounds);
  }
}

TEST_F(ApplicationTest, LifeCycleCallsTheDelegateThenPostsNotifications) {
  Log log;
  auto delegate = std::make_shared<RecordingDelegate>(log);
  Application::shared().setDelegate(delegate);
  std::vector<ObserverHandle> observers;
  for (const char* name :
       {UIApplicationDidBecomeActiveNotification, UIApplicationWillResignActiveNotification,
        UIApplicationDidEnterBackgroundNotification, UIApplicationWillEnterForegroundNotification,
        UIApplicationWillTerminateNotification}) {
    // The notifications go into the delegate's log, which is what proves that the delegate hears
    // of a change before the observers do.
    observers.push_back(NotificationCenter::defaultCenter().addObserverForName(
        name, [&](const Notification& n) { log.push_back(n.name); }));
  }
  auto& app = Application::shared();
  // Launching also makes the application active, so the becomeActive() that follows adds nothing
  // to the log.
  EXPECT_TRUE(app.launch());
  EXPECT_EQ(app.applicationState(), ApplicationState::Active);
  app.becomeActive();  // already active: nothing
  // Going from active to background passes through resigning first, so this one call logs two
  // pairs of entries.
  app.enterBackground();
  EXPECT_EQ(app.applicationState(), ApplicationState::Background);
  // Coming to the foreground does not activate by itself; the separate becomeActive() does that
  // and logs its own pair.
  app.enterForeground();
  app.becomeActive();
  app.terminate();
  EXPECT_EQ(log, (Log{"launch ", "delegate active", "UIApplicationDidBecomeActiveNotification",
                      "delegate resign", "UIApplicationWillResignActiveNotification",
                      "delegate background", "UIApplicationDidEnterBackgroundNotification",
                      "delegate foreground", "UIApplicationWillEnterForegroundNotification",
                      "delegate active", "UIApplicationDidBecomeActiveNotification",
                      "delegate terminate", "UIApplicationWillTerminateNotification"}));
}

TEST_F(ApplicationTest, UrlsReachTheDelegateWithTheirSource) {
  Log log;
  Application::shared().setDelegate(std::make_shared<RecordingDelegate>(log));
  EXPECT_TRUE(Application::shared().handleOpenURL("VorlinAliPayScheme101://safepay?x=1",
                                                  "com.alipay.iphoneclient"));
  EXPECT_FALSE(Application::shared().handleOpenURL("other://x"));
  EXPECT_EQ(log, (Log{"open VorlinAliPayScheme101://safepay?x=1 from com.alipay.iphoneclient",
                      "open other://x from "}));
  // Cleared so that the next comparison holds the launch alone.
  log.clear();
  // A launch with a URL calls the delegate three times: the launch itself, then openURL with the
  // URL and its source, and only then the activation.
  Application::shared().launch({"weixin://back", "com.tencent.xin"});
  EXPECT_EQ(log, (Log{"launch weixin://back", "open weixin://back from com.tencent.xin",
                      "delegate active"}));
  Application::shared().setDelegate(nullptr);
  EXPECT_FALSE(Application::shared().handleOpenURL("x://y"));  // no delegate
}

TEST_F(ApplicationTest, WindowsKeyRoleAndTouchRouting) {
  auto& app = Application::shared();
  auto main = std::make_shared<Window>();
  auto alert = std::make_shared<Window>();
  alert->setWindowLevel(kWindowLevelAlert);
  auto hiddenWindow = std::make_shared<Window>();
  // Windows are listed by level, and within a level by age. The alert window was made second but
  // stands last, because its level is higher.
  EXPECT_EQ(app.windows(), (std::vector<std::shared_ptr<Window>>{main, hiddenWindow, alert}));
  main->makeKeyAndVisible();
  EXPECT_EQ(app.keyWindow(), main);

  // The alert window is empty apart from one control: touches elsewhere
  // fall through it to the window below.
  auto mainControl = std::make_shared<Control>(main->bounds());
  main->addSubview(mainControl);
  auto alertControl = std::make_shared<Control>(Rect{0, 0, 50, 50});
  alert->addSubview(alertControl);
  alert->setUserInteractionEnabled(true);
  alert->makeKeyAndVisible();
  // The third window was never shown, so it is listed above but missing here.
  EXPECT_EQ(app.visibleWindows(), (std::vector<std::shared_ptr<Window>>{main, alert}));
  EXPECT_EQ(app.keyWindow(), alert);
  EXPECT_EQ(app.hitTest({10, 10}), alertControl);
  // The point lies outside the 50 by 50 control, so the alert window itself is hit. Touches reach
  // the window below only once interaction is turned off, as the next lines do.
  EXPECT_EQ(app.hitTest({200, 200}), alert);  // an empty window still takes touches
  alert->setUserInteractionEnabled(false);
  EXPECT_EQ(app.hitTest({10, 10}), mainControl);

  int mainTaps = 0;
  mainControl->addTarget(ControlEvents::TouchUpInside, [&](Control&) { ++mainTaps; });
  // The alert window is still visible and on top but takes no touches, so both phases reach the
  // main window's control. Beginning and ending inside it makes one tap.
  EXPECT_TRUE(app.sendTouch(TouchPhase::Began, {200, 200}));
  EXPECT_TRUE(app.sendTouch(TouchPhase::Ended, {200, 200}));
  EXPECT_EQ(mainTaps, 1);

  // Hiding the key window hands the key role down; dropping it unlists it.
  alert->setHidden(true);
  EXPECT_EQ(app.keyWindow(), main);
  // This was the last strong pointer to the window. That it leaves the list shows that the
  // application does not keep its windows alive.
  alert.reset();
  EXPECT_EQ(app.windows().size(), 2u);
  // One window is left, but it was never shown and does not inherit the key role, so there is no
  // key window.
  main.reset();
  EXPECT_EQ(app.keyWindow(), nullptr);
}
