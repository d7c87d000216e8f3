// The login window's views that no road shows: the box app's quick login,
// the second real-name form, the tab strip and the dotted loading view.
#include <nlohmann/json.hpp>

#include "channel/login/VLProgressDP.h"
#include "channel/login/VLQuickLoginView.h"
#include "channel/login/VLTab.h"
#include "channel/models/LoginResponses.h"
#include "channel/ui/VLSuRzView.h"
#include "channel/wire/ChannelAddresses.h"
#include "platform/foundation/URLOpener.h"
#include "tests/channel/login/LoginWorld.h"

namespace channel::testing {
namespace {

// Drives single views and one address builder without opening the login window, then checks the
// state they expose after a call, a tap or a stretch of test time. The quick-login test needs no
// view on screen: it sets the session settings and the installed schemes, then reads the resulting
// address. The tab strip and the loading view are shown through ui() first, while the real-name
// form is checked without being shown.
class LoginExtrasTest : public LoginWorld {};

TEST_F(LoginExtrasTest, QuickLoginOpensTheBoxAppElseItsWebPage) {
  struct Row {
    const char* name;
    bool boxInstalled;
    std::string boxPage;
    std::string expected;  // after the game id or channel id
  };
  auto& session = ShareVale::sharedInstance();
  const std::string app = "SorvyBox://quickLogin&" + session.gameID().value_or("");
  const Row rows[] = {
      {"box app", true, "https://box.example/page", app},
      {"web page", false, "https://box.example/page",
       "https://box.example/page?ag=" + session.chanelid().value_or("")},
      {"neither", false, "", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Page and schemes are set again in each row, because the session and the opener are shared
    // and carry their values from one row to the next.
    addSettings(platform::Json{{"ChannelBoxPageURL", row.boxPage}});
    auto& opener = platform::URLOpener::shared();
    opener.setInstalledSchemes(row.boxInstalled ? std::set<std::string>{"SorvyBox", "sorvybox"}
                                                : std::set<std::string>{});
    // The app wins even when a page is set; with neither, the result is empty and not a bare ?ag=
    // query.
    EXPECT_EQ(VLQuickLoginView::quickLoginAddress(), row.expected);
  }
}

TEST_F(LoginExtrasTest, SecondRealNameFormHidesCloseWheneverAnAccountIsGiven) {
  // Both values of isMustRZ give the same result, so the flag does not decide whether the button
  // hides here.
  for (const bool forced : {false, true}) {
    auto form = VLSuRzView::create();
    auto account = std::make_shared<LoginResult>();
    account->isMustRZ = forced;
    form->setLoginData(account);
    EXPECT_TRUE(form->closeBtn()->isHidden());
    form->setLoginData(nullptr);
    EXPECT_FALSE(form->closeBtn()->isHidden());
  }
}

class RecordingTabDelegate : public VLTabDelegate {
 public:
  void tab(VLTab&, int index) override { chosen.push_back(index); }
  std::vector<int> chosen;
};

TEST_F(LoginExtrasTest, TabStripSelectsByTagAndTellsItsDelegate) {
  auto strip = std::make_shared<VLTab>(platform::Rect(0, 0, 300, 40));
  auto delegate = std::make_shared<RecordingTabDelegate>();
  strip->delegate = delegate;
  strip->setTitles({"一", "二", "三"});
  ui().show(strip);
  driver().settle();
  // Tag 1001 belongs to the button of index 1, the index the delegate must receive.
  auto second = std::dynamic_pointer_cast<platform::Button>(strip->viewWithTag(1001));
  ASSERT_TRUE(second);
  ASSERT_TRUE(driver().tap(*second).has_value());
  EXPECT_EQ(strip->selectedIndex(), 1);
  EXPECT_EQ(delegate->chosen, std::vector<int>{1});
  EXPECT_EQ(second->titleColorForState(platform::ControlState::Normal), strip->selectedColor);
}

TEST_F(LoginExtrasTest, DottedLoadingViewStepsEveryFifthOfASecond) {
  auto progress = std::make_shared<VLProgressDP>(platform::Rect(0, 0, 100, 124));
  progress->setTitle("加载中");
  ui().show(progress);
  // One dot shows before start(), so the cycle goes on with two, three, then one.
  EXPECT_EQ(progress->shownTitle(), "加载中.");
  progress->start();
  const char* titles[] = {"加载中..", "加载中...", "加载中."};
  for (int i = 0; i < 3; ++i) {
    advanceSeconds(VLProgressDP::kStepSeconds);
    EXPECT_EQ(progress->step(), i + 1);
    EXPECT_EQ(progress->shownTitle(), titles[i]);
    // Step 1 shrinks dots()[1] to half its width, so the dot at index 0 is not the first to
    // change.
    EXPECT_EQ(progress->dots()[static_cast<std::size_t>(i + 1)]->transform().a, 0.5);
  }
  progress->stop();
  // A second is five steps long, so a timer still running would carry step() past 3.
  advanceSeconds(1);
  EXPECT_EQ(progress->step(), 3);
}

}  // namespace
}  // namespace channel::testing
