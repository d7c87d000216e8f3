// The user centre as the floating button opens it: the tab table, the
// signed Tasks address and the customer-service address, the dismissal
// guard, the web page's back and link rules, and the logout road, through
// the UI driver on the manual clock against the channel stand-in.
#include "channel/helperbutton/KVDHelperBtn.h"
#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/usercentre/VLSuStrategyVC.h"
#include "channel/usercentre/VLSuTabBarVC.h"
#include "channel/usercentre/VLSuUserVC.h"
#include "channel/usercentre/VLSuWelfareVC.h"
#include "channel/usercentre/shared/VLSuTabRootVC.h"
#include "channel/wire/ChannelAddresses.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/foundation/URLOpener.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/Url.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/LegacyWebView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScriptedWebEngine.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/URLRequest.h"
#include "platform/ui/Window.h"
#include "tests/channel/facade/ChannelWorld.h"

#include <memory>
#include <nlohmann/json.hpp>

namespace channel::testing {
namespace {

using platform::testing::ViewQuery;

class UserCentreTest : public ChannelWorldTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, so nothing it writes can replace the two session values set
    // here.
    ChannelWorldTest::SetUp();
    ShareVale::sharedInstance().setUserName(std::string("demo_player"));
    ShareVale::sharedInstance().isHideSuspend = false;
  }

  // Gives null when there is no root controller, when nothing is presented on it, and when what is
  // presented is not the user centre.
  std::shared_ptr<VLSuTabBarVC> centre() {
    auto root = platform::Application::shared().keyWindow()->rootViewController();
    return root ? std::dynamic_pointer_cast<VLSuTabBarVC>(root->presentedViewController())
                : nullptr;
  }
  // The second lets the presentation finish on the manual clock before the result is looked up.
  // Callers assert on the result, since a centre that did not open comes back as null.
  std::shared_ptr<VLSuTabBarVC> open() {
    KVDHelperBtn::shared()->doShowHelperVC();
    advanceSeconds(1);
    return centre();
  }
  // Each tab wraps its page in a navigation controller, and the page wanted is the bottom of that
  // stack, whatever has been pushed on top. The cast gives null for a page of another class, so
  // the call doubles as a type check. An index past the last tab throws from at().
  template <class T>
  std::shared_ptr<T> rootOfTab(VLSuTabBarVC& bar, std::size_t index) {
    auto nav =
        std::dynamic_pointer_cast<platform::NavigationController>(bar.viewControllers().at(index));
    return nav ? std::dynamic_pointer_cast<T>(nav->viewControllers().front()) : nullptr;
  }
  // The Tasks page is the third tab, index 2. With no centre open, or another kind of page there,
  // the result is empty and the caller's own check on the address fails instead of a null pointer
  // being followed.
  std::string tasksURL() {
    auto bar = centre();
    auto page = bar ? rootOfTab<VLSuWebVC>(*bar, 2) : nullptr;
    return page ? page->url : std::string();
  }
};

TEST_F(UserCentreTest, TheFloatingButtonOpensFiveTabsWithTheirOwnIcons) {
  struct Tab {
    const char* title;
    const char* image;
    const char* selected;
  };
  // The order of the rows is the order of the tabs; the other tests address them by these
  // positions, 0 to 4.
  const Tab tabs[] = {{"我的", "vl_tabbar_one0", "vl_tabbar_one1"},
                      {"福利", "vl_tabbar_two0", "vl_tabbar_two1"},
                      {"任务", "vl_tabbar_three0", "vl_tabbar_three1"},
                      {"攻略", "vl_tabbar_four0", "vl_tabbar_four1"},
                      {"客服", "vl_tabbar_five0", "vl_tabbar_five1"}};
  auto bar = open();
  ASSERT_TRUE(bar);
  EXPECT_TRUE(KVDHelperBtn::shared()->isHidden());
  EXPECT_EQ(bar->modalPresentationStyle(), platform::ModalPresentationStyle::FullScreen);
  EXPECT_FALSE(bar->shouldAutorotate());
  EXPECT_EQ(bar->preferredInterfaceOrientationForPresentation(),
            platform::InterfaceOrientation::Portrait);
  // The loop below uses the table's index on the controllers, so a different count has to end the
  // test here.
  ASSERT_EQ(bar->viewControllers().size(), std::size(tabs));
  EXPECT_EQ(bar->selectedIndex(), 0u);
  for (std::size_t i = 0; i < std::size(tabs); ++i) {
    SCOPED_TRACE(tabs[i].title);
    auto nav = bar->viewControllers()[i];
    auto item = platform::tabBarItemOf(nav->tabBarItemSource());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->title(), tabs[i].title);
    ASSERT_TRUE(item->image());
    ASSERT_TRUE(item->selectedImage());
    // The expected name only has to occur within the image's name, so a folder or suffix around it
    // does not matter.
    EXPECT_NE(item->image()->name().find(tabs[i].image), std::string::npos);
    EXPECT_NE(item->selectedImage()->name().find(tabs[i].selected), std::string::npos);
    // Under UIKit's rules a tab bar redraws an icon as a template in its tint colour unless the
    // image asks for its original rendering; the pictures would lose their own colours.
    EXPECT_EQ(item->image()->renderingMode(), platform::ImageRenderingMode::AlwaysOriginal);
    EXPECT_EQ(item->selectedImage()->renderingMode(), platform::ImageRenderingMode::AlwaysOriginal);
    EXPECT_NE(driver().find(ViewQuery::text(tabs[i].title).onlyVisible()), nullptr);
  }
  const auto selected = bar->tabBar()->titleTextAttributes(platform::ControlState::Selected);
  ASSERT_TRUE(selected.has_value());
  EXPECT_EQ(selected->foregroundColor, platform::Color::hex(0x4988FD));
  // The pages at 2 and 4 are web pages, which the address tests below check by class and address.
  EXPECT_TRUE(rootOfTab<VLSuUserVC>(*bar, 0));
  EXPECT_TRUE(rootOfTab<VLSuWelfareVC>(*bar, 1));
  EXPECT_TRUE(rootOfTab<VLSuStrategyVC>(*bar, 3));
  // The nickname comes with the Mine page's reply, however long it takes.
  ASSERT_TRUE(waitForRequests("sdkhomexiao/index", 1));
  settleNetwork();
  snapshot("usercentre-mine", *bar->view(), {"演示玩家", "我的优惠券", "智能客服"});
  ASSERT_TRUE(driver().tap(ViewQuery::text("任务").onlyVisible()).has_value());
  advanceSeconds(1);
  EXPECT_EQ(bar->selectedIndex(), 2u);
}

TEST_F(UserCentreTest, TheTasksAddressIsSignedOverTheRawValuesAndEncodesThem) {
  // The names go from harmless to awkward: an unescaped ampersand would start a new field, a hash
  // would end the query, and a plus sign may be read back as a space.
  const char* names[] = {"demo_player", "a&b c#d", "玩家+1"};
  const std::string webKey =
      platform::Settings::shared().string(platform::settings_keys::ChannelWebAppKey).value_or("");
  // A missing setting turns into an empty key and ends the test before any sign is compared.
  ASSERT_FALSE(webKey.empty());
  for (const char* name : names) {
    SCOPED_TRACE(name);
    ShareVale::sharedInstance().setUserName(std::string(name));
    ASSERT_TRUE(open());
    const std::string text = tasksURL();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that does not scan the rest.
    ASSERT_EQ(text.rfind(addresses::baseAddress() + "Agreement/rw?", 0), 0u) << text;
    const auto url = platform::Url::parse(text);
    ASSERT_TRUE(url.has_value()) << text;
    const auto& q = url->query;
    EXPECT_EQ(platform::fieldValue(q, "username"), std::optional<std::string>(name));
    EXPECT_EQ(platform::fieldValue(q, "device"), std::optional<std::string>("ios"));
    EXPECT_EQ(platform::fieldValue(q, "imel"),
              std::optional<std::string>(platform::DeviceInfo::current().advertisingIdentifier()));
    EXPECT_EQ(platform::fieldValue(q, "gameid"), ShareVale::sharedInstance().gameID());
    const auto logintime = platform::fieldValue(q, "logintime").value_or("");
    // The stamp was taken before open() returned, and open() moves the clock on by a second, so a
    // little age is allowed: with the time now at 1000, stamps from 998 to 1000 pass.
    EXPECT_LE(std::stoll(logintime), std::stoll(URLEncode::getNowTimeTimestamp()));
    EXPECT_GE(std::stoll(logintime), std::stoll(URLEncode::getNowTimeTimestamp()) - 2);
    // The digest is taken over the name as typed, for example username=a&b c#d, followed by the
    // key and the time. Signing the escaped form would give another digest, although the query
    // itself carries the name escaped.
    EXPECT_EQ(platform::fieldValue(q, "sign"),
              URLEncode::md5String(std::string("username=") + name + "&appkey=" + webKey +
                                   "&logintime=" + logintime))
        << text;
    // Logging out closes this centre, so the next round opens a new one whose address is built for
    // the next name.
    centre()->logout();
    advanceSeconds(1);
  }
}

TEST_F(UserCentreTest, TheStandInAcceptsTheTasksSignAndRefusesAnother) {
  ShareVale::sharedInstance().setUserName(std::string("a&b c"));
  ASSERT_TRUE(open());
  const std::string good = tasksURL();
  const auto at = good.find("&sign=");
  ASSERT_NE(at, std::string::npos);
  std::string bad = good;
  // The last character is certain to change: a 0 becomes 1 and anything else becomes 0, so an
  // ending of a7 turns into a0. The second row can therefore not repeat the good address by
  // chance.
  bad[bad.size() - 1] = bad.back() == '0' ? '1' : '0';
  struct Row {
    std::string url;
    int status;
    devserver::SignCheck verdict;
  };
  // An address cut off before its sign is expected to get the same status and verdict as one with
  // a wrong sign.
  const Row rows[] = {{good, 200, devserver::SignCheck::Valid},
                      {bad, 403, devserver::SignCheck::Invalid},
                      {good.substr(0, at), 403, devserver::SignCheck::Invalid}};
  platform::HttpClient client;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.url);
    // Stays empty until the reply arrives, which is what the wait below watches. A failed request
    // stores -1, so the wait still ends and the status comparison reports the failure.
    std::optional<int> status;
    std::string body;
    client.send(platform::HttpRequest::get(row.url), platform::DeliverOn::MainQueue,
                [&](platform::HttpResult result) {
                  status = result.has_value() ? result->status : -1;
                  if (result.has_value()) body = result->body;
                });
    ASSERT_TRUE(waitUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, row.status);
    EXPECT_NE(body.find(row.status == 200 ? "任务" : "签名错误"), std::string::npos);
    const auto journalled = journal().withPath("channel", "/sdkapicoupon2/Agreement/rw");
    ASSERT_FALSE(journalled.empty());
    // The journal also holds the requests of earlier rows, so the verdict is read from its newest
    // entry for this path.
    EXPECT_EQ(journalled.back().sign, row.verdict);
  }
}

TEST_F(UserCentreTest, EachOpeningSignsItsOwnTime) {
  ASSERT_TRUE(open());
  const std::string first = tasksURL();
  // Without this flag the centre would refuse the dismissal and the second opening would not start
  // from a closed centre.
  centre()->isShouldDismiss = true;
  centre()->dismissViewControllerAnimated(false);
  advanceSeconds(1);
  ASSERT_FALSE(centre());
  ASSERT_TRUE(open());
  const std::string second = tasksURL();
  const auto a = platform::Url::parse(first);
  const auto b = platform::Url::parse(second);
  ASSERT_TRUE(a.has_value() && b.has_value());
  // Two advances of a second lie between the two addresses. The sign covers the login time, so a
  // new time has to bring a new sign as well.
  EXPECT_NE(platform::fieldValue(a->query, "logintime"),
            platform::fieldValue(b->query, "logintime"));
  EXPECT_NE(platform::fieldValue(a->query, "sign"), platform::fieldValue(b->query, "sign"));
}

TEST_F(UserCentreTest, TheServiceAddressEncodesItsValues) {
  ShareVale::sharedInstance().setUserName(std::string("x&y z"));
  auto bar = open();
  ASSERT_TRUE(bar);
  auto page = rootOfTab<VLSuWebVC>(*bar, 4);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->name, "客服");
  ASSERT_EQ(page->url.rfind(addresses::baseAddress() + "sdkservicesdk/sdk_kefu_index?", 0), 0u);
  const auto url = platform::Url::parse(page->url);
  ASSERT_TRUE(url.has_value());
  // Left unescaped, the name would end at its ampersand and be read back as x.
  EXPECT_EQ(platform::fieldValue(url->query, "username"), std::optional<std::string>("x&y z"));
  EXPECT_EQ(platform::fieldValue(url->query, "type"), std::optional<std::string>("ios"));
  EXPECT_EQ(platform::fieldValue(url->query, "cpsId"), ShareVale::sharedInstance().chanelid());
  EXPECT_EQ(platform::fieldValue(url->query, "appid"), ShareVale::sharedInstance().appID());
}

TEST_F(UserCentreTest, TheDismissalGuardPassesOnlyPresentedScreensAndTheLogout) {
  auto bar = open();
  ASSERT_TRUE(bar);
  bool ran = false;
  // A refused dismissal must not run its completion either, or the caller would carry on as if the
  // centre had closed.
  bar->dismissViewControllerAnimated(true, [&] { ran = true; });
  advanceSeconds(1);
  EXPECT_EQ(centre(), bar);
  EXPECT_FALSE(ran);

  auto alert = platform::AlertController::alertControllerWithTitle("t", "m");
  bar->presentViewController(alert, false);
  advanceSeconds(1);
  ASSERT_EQ(bar->presentedViewController(), alert);
  // The flag is still unset, yet this call goes through because it takes down the alert presented
  // on the centre. The centre itself stays.
  bar->dismissViewControllerAnimated(false);
  advanceSeconds(1);
  EXPECT_EQ(bar->presentedViewController(), nullptr);
  EXPECT_EQ(centre(), bar);

  // Nothing is presented on the centre any more, so the same call now closes the centre itself,
  // and only the flag lets it.
  bar->isShouldDismiss = true;
  bar->dismissViewControllerAnimated(false);
  advanceSeconds(1);
  EXPECT_EQ(centre(), nullptr);
}

TEST_F(UserCentreTest, BackOnARootClosesTheCentreAndBringsTheButtonBackUnlessSwitchedOff) {
  struct Row {
    std::size_t tab;
    bool switchedOff;
  };
  // Tabs 0 and 2, one native page and one web page, are tried with the switch both ways; tabs 1
  // and 4 with the button allowed back. Every row closes the centre, so the next one opens it
  // again.
  const Row rows[] = {{0, false}, {0, true}, {2, false}, {2, true}, {1, false}, {4, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.tab << " " << row.switchedOff);
    ShareVale::sharedInstance().isHideSuspend = row.switchedOff;
    auto bar = open();
    ASSERT_TRUE(bar);
    bar->setSelectedIndex(row.tab);
    auto nav =
        std::dynamic_pointer_cast<platform::NavigationController>(bar->viewControllers()[row.tab]);
    auto root = nav->viewControllers().front();
    // The two kinds of root page have different back methods, and the cast picks the right one. No
    // link has been followed here, so a web page has no history to walk and goes straight to
    // closing.
    if (auto page = std::dynamic_pointer_cast<VLSuWebVC>(root))
      page->goBack();
    else
      std::dynamic_pointer_cast<VLSuTabRootVC>(root)->popAction();
    advanceSeconds(1);
    EXPECT_EQ(centre(), nullptr);
    EXPECT_EQ(KVDHelperBtn::shared()->isHidden(), row.switchedOff);
  }
}

TEST_F(UserCentreTest, BackOnTheTasksTabWalksTheHistoryFirst) {
  auto bar = open();
  ASSERT_TRUE(bar);
  bar->setSelectedIndex(2);
  advanceSeconds(1);
  auto page = rootOfTab<VLSuWebVC>(*bar, 2);
  ASSERT_TRUE(page);
  auto* engine = platform::ScriptedWebEngine::of(*page->webView());
  ASSERT_NE(engine, nullptr);
  // The scripted engine leaves a navigation pending until the test completes it. The first page
  // has to be in before the link is clicked, otherwise there would be no earlier entry to go back
  // to.
  engine->completeNavigation();
  engine->clickLink(addresses::baseAddress() + "Agreement/rw2");
  engine->completeNavigation();
  ASSERT_TRUE(page->webView()->canGoBack());
  // The first tap uses up the one history entry and leaves the centre open. It starts a navigation
  // of its own, which needs completing too.
  ASSERT_TRUE(driver().tap(ViewQuery::accessibilityId("su_web_back").onlyVisible()).has_value());
  engine->completeNavigation();
  advanceSeconds(1);
  EXPECT_EQ(centre(), bar);
  EXPECT_FALSE(page->webView()->canGoBack());
  // The same button, with the history now empty, closes the centre and brings the floating button
  // back.
  ASSERT_TRUE(driver().tap(ViewQuery::accessibilityId("su_web_back").onlyVisible()).has_value());
  advanceSeconds(1);
  EXPECT_EQ(centre(), nullptr);
  EXPECT_FALSE(KVDHelperBtn::shared()->isHidden());
}

// A link of the tasks page that passes the box link on in its query stays
// out of the page, whose history is unchanged; the box page opens instead.
TEST_F(UserCentreTest, ATasksLinkNamingTheBoxLinkInItsQueryOpensTheBox) {
  const std::string box = "http://channel.example:8080/box/";
  ShareVale::sharedInstance().iosWapBoxUrl = box;
  auto bar = open();
  ASSERT_TRUE(bar);
  bar->setSelectedIndex(2);
  advanceSeconds(1);
  auto page = rootOfTab<VLSuWebVC>(*bar, 2);
  ASSERT_TRUE(page);
  auto* engine = platform::ScriptedWebEngine::of(*page->webView());
  ASSERT_NE(engine, nullptr);
  engine->completeNavigation();
  // The opener is shared and may already hold addresses, so the check below counts from here.
  const auto before = platform::URLOpener::shared().openedURLs().size();
  EXPECT_EQ(engine->clickLink(addresses::baseAddress() + "Agreement/jump?to=vorlin://rw&from=rw"),
            platform::NavigationActionPolicy::Cancel);
  advanceSeconds(1);
  EXPECT_EQ(engine->pendingNavigationCount(), 0u);
  EXPECT_FALSE(page->webView()->canGoBack());
  const auto opened = platform::URLOpener::shared().openedURLs();
  ASSERT_EQ(opened.size(), before + 1);
  EXPECT_EQ(opened.back(), box);
  ShareVale::sharedInstance().iosWapBoxUrl.reset();
}

TEST_F(UserCentreTest, APushedPageGoesBackToItsPusher) {
  auto bar = open();
  ASSERT_TRUE(bar);
  auto nav = std::dynamic_pointer_cast<platform::NavigationController>(bar->viewControllers()[0]);
  auto page = VLSuWebVC::fromStoryboard();
  // The page's values are set before the push, since showing the page makes it load its view and
  // address.
  page->name = "详情";
  page->url = addresses::baseAddress() + "Agreement/tx";
  // Marks a page that has a pusher: goBack is then expected to take one page off the stack, where
  // on a root page it closes the centre.
  page->isShowSuperVc = true;
  nav->pushViewController(page, true);
  advanceSeconds(1);
  ASSERT_EQ(nav->topViewController(), page);
  page->goBack();
  advanceSeconds(1);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_EQ(centre(), bar);
  EXPECT_TRUE(KVDHelperBtn::shared()->isHidden());
}

TEST_F(UserCentreTest, PagesLoadOnlyWebAddresses) {
  struct Row {
    const char* url;
    bool loads;
  };
  const Row rows[] = {{"http://channel.example:8080/sdkapicoupon2/Agreement/tx", true},
                      {"https://channel.example/a?b=c", true},
                      {"file:///etc/passwd", false},
                      {"javascript:alert(1)", false},
                      {"", false}};
  auto bar = open();
  ASSERT_TRUE(bar);
  auto nav = std::dynamic_pointer_cast<platform::NavigationController>(bar->viewControllers()[0]);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.url);
    auto page = VLSuWebVC::fromStoryboard();
    page->url = row.url;
    page->isShowSuperVc = true;
    nav->pushViewController(page, false);
    advanceSeconds(1);
    settleNetwork();
    auto* engine = platform::ScriptedWebEngine::of(*page->webView());
    ASSERT_NE(engine, nullptr);
    // Navigations are not completed here, so one pending entry means the page began to load its
    // address and none means it declined. Only the http and https rows begin one.
    EXPECT_EQ(engine->pendingNavigationCount(), row.loads ? 1u : 0u);
    // Taking the page off again lets every row push onto the same root page.
    nav->popViewControllerAnimated(false);
    advanceSeconds(1);
  }
}

TEST_F(UserCentreTest, BoxLinksNeverLoadAndOpenOnlyAWebBoxAddress) {
  struct Row {
    const char* link;
    std::optional<std::string> box;
    bool loads;
    bool opensBox;
  };
  const std::string box = "http://channel.example:8080/box/";
  const Row rows[] = {
      {"vorlin://rw", box, false, true},
      {"vorlin://rw/open?x=1", box, false, true},
      {"vorlin://rw#top", box, false, true},
      // The link anywhere in the address, also inside a query.
      {"http://channel.example/page?next=vorlin://rw", box, false, true},
      {"http://channel.example/vorlin://rw", box, false, true},
      {"vorlin://rwx", box, false, true},
      // The text as written: another case is another address.
      {"VORLIN://RW", box, true, false},
      {"vorlin://r", box, true, false},
      {"vorlin://rw", std::nullopt, false, false},
      {"vorlin://rw", std::string("javascript:alert(1)"), false, false},
      {"http://channel.example/page2", box, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.link);
    // A new opener for each row starts with an empty list, so what it holds afterwards comes from
    // this row alone.
    platform::ApplicationContext::current().registerSingleton(
        std::make_shared<platform::URLOpener>());
    ShareVale::sharedInstance().iosWapBoxUrl = row.box;
    auto page = VLSuWebVC::fromStoryboard();
    page->view();
    // The page is asked directly, as the web view would ask it, so no navigation runs. A true
    // answer lets the address load.
    const bool loads =
        page->shouldStartLoadWithRequest(*page->webView(), platform::URLRequest(row.link),
                                         platform::LegacyNavigationType::LinkClicked);
    EXPECT_EQ(loads, row.loads);
    const auto opened = platform::URLOpener::shared().openedURLs();
    EXPECT_EQ(opened, row.opensBox ? std::vector<std::string>{box} : std::vector<std::string>{});
  }
  ShareVale::sharedInstance().iosWapBoxUrl.reset();
}

TEST_F(UserCentreTest, LogoutReachesTheGameOnceAndKeepsTheButtonHidden) {
  std::vector<std::pair<std::string, std::string>> failures;
  auto button = KVDHelperBtn::shared();
  // The block holds a reference to the local list, so it has to be cleared before the test
  // returns; the button outlives the test.
  button->FailedBlock = [&](const std::string& message, const std::string& code) {
    failures.emplace_back(message, code);
  };
  // The timer is started so that finding none at the end shows the logout stopped it.
  button->startTimer();
  auto bar = open();
  ASSERT_TRUE(bar);
  // The logout button lies at the foot of the Mine page's scroll view.
  auto mine = rootOfTab<VLSuUserVC>(*bar, 0);
  ASSERT_TRUE(mine);
  // The largest offset depends on the size of the content, so the page is laid out before it is
  // read. The driver then lays out again, so that the tap finds the button at its scrolled
  // position.
  mine->view()->layoutIfNeeded();
  mine->scrollView()->setContentOffset(mine->scrollView()->maximumContentOffset());
  driver().layout();
  ASSERT_TRUE(driver().tap(ViewQuery::text("退出登录").onlyVisible()).has_value());
  advanceSeconds(1);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0], std::make_pair(std::string("注销"), std::string("-9")));
  EXPECT_EQ(button->timer(), nullptr);
  // The hide switch is off here, yet the button stays hidden; going back from a root page with the
  // same setting would have shown it.
  EXPECT_TRUE(button->isHidden());
  EXPECT_EQ(centre(), nullptr);
  EXPECT_EQ(ShareVale::sharedInstance().loginStyle(), 2u);
  button->FailedBlock = nullptr;
}

}  // namespace
}  // namespace channel::testing

namespace channel::testing {
namespace {

TEST_F(UserCentreTest, TheCentreTurnsToPortraitOnlyWhenTheApplicationAllowsIt) {
  struct Row {
    const char* name;
    platform::InterfaceOrientationMask mask;
    platform::InterfaceOrientation whileOpen;
  };
  // Both rows start in landscape. The first mask includes portrait, so the centre turns the
  // screen; the second does not, so it opens in landscape as it is.
  const Row rows[] = {
      {"all", platform::InterfaceOrientationMask::All, platform::InterfaceOrientation::Portrait},
      {"landscape only", platform::InterfaceOrientationMask::Landscape,
       platform::InterfaceOrientation::LandscapeRight},
  };
  auto& app = platform::Application::shared();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    app.setStatusBarOrientation(platform::InterfaceOrientation::LandscapeRight);
    app.setSupportedInterfaceOrientations(row.mask);
    auto bar = open();
    ASSERT_TRUE(bar);
    EXPECT_EQ(app.statusBarOrientation(), row.whileOpen);
    // The centre must fill the window as it stands after any turn, so its size is compared with
    // the window's current bounds and not with fixed numbers.
    EXPECT_EQ(bar->view()->bounds().width(), app.keyWindow()->bounds().width());
    EXPECT_EQ(bar->view()->bounds().height(), app.keyWindow()->bounds().height());
    snapshot(std::string("usercentre-mine-") +
                 (row.mask == platform::InterfaceOrientationMask::All ? "portrait" : "landscape"),
             *bar->view(), {"我的优惠券"});
    ASSERT_TRUE(driver().tap(ViewQuery::accessibilityId("mine_close").onlyVisible()).has_value());
    advanceSeconds(1);
    EXPECT_EQ(centre(), nullptr);
    // For the first row this is a real turn back from portrait; for the second the orientation has
    // not changed at all.
    EXPECT_EQ(app.statusBarOrientation(), platform::InterfaceOrientation::LandscapeRight);
  }
  // The application object is shared, so a landscape-only mask left behind would carry over into
  // later tests.
  app.setSupportedInterfaceOrientations(platform::InterfaceOrientationMask::All);
}

}  // namespace
}  // namespace channel::testing
