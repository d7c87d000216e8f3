// Opening the activity windows through the facade: which window, at which
// menu, the role check, the shortcut guards, the no-set pop-up and the close
// callbacks.
#include "gamesdk/common/ZRPropsSDKDelegate.h"
#include "gamesdk/core/SZRDetectParam.h"
#include "gamesdk/service/ZRJHNoSetPopView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "tests/gamesdk/service/operations/OperationsServiceTest.h"

namespace gamesdk::operations_testing {
namespace {

// Ids 2 to 15 and 18 to 22, enough to give the gifts, mall and discount lists entries, so a test
// that opens any of the three types finds menus unless it serves a shorter list.
const std::vector<std::string> kEveryMenu = {"2",  "3",  "4",  "5",  "6",  "7",  "8",
                                             "9",  "10", "11", "12", "13", "14", "15",
                                             "18", "19", "20", "21", "22"};

// Keeps the texts in the order they arrive, so a test can check both what was sent and that
// nothing was.
class RecordingPropsListener : public ZRPropsSDKDelegate {
 public:
  void props_rechargeCallBack(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

class FacadeWindowsTest : public OperationsServiceTest {
 protected:
  // The screen is fixed at construction, before SetUp runs. Plain tests get landscape; the
  // parameterised suite below passes its own.
  explicit FacadeWindowsTest(
      const platform::testing::ScreenSetup& screen = platform::testing::ScreenSetup::landscape())
      : OperationsServiceTest(screen) {}

  // The base set-up comes first, and the menus are served before the role is reported, so any boot
  // request from then on gets the full list.
  void SetUp() override {
    OperationsServiceTest::SetUp();
    serveMenus(kEveryMenu);
    reportRole();
    facade().removeTimeKey();
  }

  // The reply stays in force for later boot requests until another one is set, so a test calls
  // this again only to change the menus.
  void serveMenus(const std::vector<std::string>& menus) {
    scenario().on("operations", "GET", "/report/boot").replyJson(bootReplyWith(menus));
  }

  // The windows shown, then every one closed and removed.
  std::vector<std::shared_ptr<RecordingActivityWindow>> takeWindows() {
    // The pointers are taken before the removal and keep the windows alive, so a test can still
    // read what a window recorded after it has left the screen.
    auto shown = shownWindows();
    facade().removeZrSubviews();
    driver().settle();
    return shown;
  }

  std::vector<std::shared_ptr<ZRJHNoSetPopView>> noSetPopups() {
    return window()->subviewsOfType<ZRJHNoSetPopView>();
  }
};

// Menus 19, 21 and 22 open the gifts window and 15 the mall. The other ids tried fall to the
// discount window, even 0, -3 and 11, though the boot index puts menu 11 in the mall list.
TEST_F(FacadeWindowsTest, EachMenuOpensTheWindowOfItsType) {
  const struct {
    std::int64_t menu;
    ActivityWindowClass opens;
    const char* menuSetter;
  } rows[] = {
      {19, ActivityWindowClass::ZRJHPropsGiftsView, "gifts"},
      {21, ActivityWindowClass::ZRJHPropsGiftsView, "gifts"},
      {22, ActivityWindowClass::ZRJHPropsGiftsView, "gifts"},
      {15, ActivityWindowClass::ZRJHPropsMallView, "hall"},
      {2, ActivityWindowClass::ZRJHPropsDiscountView, "gifts"},
      {7, ActivityWindowClass::ZRJHPropsDiscountView, "gifts"},
      {18, ActivityWindowClass::ZRJHPropsDiscountView, "gifts"},
      {20, ActivityWindowClass::ZRJHPropsDiscountView, "gifts"},
      {0, ActivityWindowClass::ZRJHPropsDiscountView, "gifts"},
      {-3, ActivityWindowClass::ZRJHPropsDiscountView, "gifts"},
      {11, ActivityWindowClass::ZRJHPropsDiscountView, "gifts"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.menu);
    openAndWait([&] { facade().openMenuid(row.menu); });
    const auto windows = takeWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->windowClass(), row.opens);
    // The mall window gets its menus through a different setter from the other two, so the row
    // names the setter as well as the class.
    EXPECT_EQ(windows[0]->menuSetter(), row.menuSetter);
    ASSERT_TRUE(windows[0]->userInfo());
    EXPECT_EQ(*windows[0]->userInfo(), opsRole());
  }
}

// The last match wins: menu 19 stands at 2 and 5 and gives 5. Type "1" looks for menu 9 when asked
// for 21, giving 3, while type "3" does not and gives 0. An id that is not in the list, such as 8
// or -1, also gives 0.
TEST_F(FacadeWindowsTest, TheWindowOpensAtTheLastEntryOfTheMenu) {
  auto item = [](const char* menu) {
    ZRJHMenuItem entry;
    entry.menu_id = menu;
    return entry;
  };
  const std::vector<ZRJHMenuItem> menus = {item("3"), item("9"),  item("19"),
                                           item("9"), item("22"), item("19")};
  const struct {
    const char* type;
    std::int64_t menu;
    std::int64_t index;
  } rows[] = {
      {"1", 0, 0},  {"1", 22, 4}, {"1", 19, 5}, {"1", 21, 3},
      {"3", 21, 0}, {"1", 9, 3},  {"1", 8, 0},  {"1", -1, 0},
  };
  for (const auto& row : rows)
    EXPECT_EQ(PropsService::startIndexFor(row.type, row.menu, menus), row.index)
        << row.type << " " << row.menu;
}

// Only a gifts window closed with 1 asks the listener for the charge view. The first two rows both
// open type "1", so the second can open only if the first close cleared its guard.
TEST_F(FacadeWindowsTest, AWindowRunsItsCloseCallbackAsItsTypeSays) {
  auto listener = std::make_shared<RecordingPropsListener>();
  facade().setDelegate(listener);
  const struct {
    const char* type;
    std::int64_t closeType;
    std::vector<std::string> recharge;
  } rows[] = {
      {"1", 1, {"openChargeView"}},
      {"1", 0, {}},
      {"3", 1, {}},
      {"2", 1, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.type) + " closed with " + std::to_string(row.closeType));
    // One listener serves every row, so the texts of the row before must go first.
    listener->texts.clear();
    // Through the shortcut, so the close has a guard to clear.
    const std::string type = row.type;
    openAndWait([&] {
      if (type == "1") facade().props_openPropsShop();
      if (type == "2") facade().props_openResourceStore();
      if (type == "3") facade().props_openSuperDiscount();
    });
    // The guard must be seen set here, or the check after the close would pass without showing
    // that the close cleared anything.
    EXPECT_TRUE(service().isOpenGiftProps() || service().isOpenHallProps() ||
                service().isOpenDiscountProps());
    auto windows = shownWindows();
    ASSERT_EQ(windows.size(), 1u);
    // The queue's gate follows the window's open state.
    EXPECT_EQ(ZRJHTool::sharedInstance().isopen(), std::optional<std::string>("1"));
    windows[0]->closeWith(row.closeType);
    driver().settle();
    EXPECT_EQ(listener->texts, row.recharge);
    EXPECT_TRUE(shownWindows().empty());
    EXPECT_EQ(ZRJHTool::sharedInstance().isopen(), std::optional<std::string>("0"));
    EXPECT_FALSE(service().isOpenGiftProps() || service().isOpenHallProps() ||
                 service().isOpenDiscountProps());
  }
}

TEST_F(FacadeWindowsTest, AnIncompleteRoleShowsTheCheckersTextAndOpensNothing) {
  auto role = opsRole();
  role.role_name = "";
  reportRole(role);
  // The expected text comes from the checker itself, so the test holds whatever the wording for a
  // blank role name is.
  const auto text = SZRDetectParam::firstBlankRoleField(&role);
  ASSERT_TRUE(text.has_value());
  hud().clear();
  // Taken before the calls, so the unchanged count below shows that the role check stops the
  // opening before a request is sent.
  const size_t boots = requests("/report/boot");

  std::vector<bool> opened;
  facade().getShowMenuDatasWithType("1", 0, [&](bool didOpen) { opened.push_back(didOpen); });
  facade().props_openPropsShop();
  // The failed check cleared the guard: the same shortcut goes again.
  facade().props_openPropsShop();
  settleReplies();
  EXPECT_EQ(opened, std::vector<bool>{false});
  // One text from the direct call and one from each shortcut. A guard left set by the first
  // shortcut would swallow the second and leave only two.
  EXPECT_EQ(hud().errorTexts(), (std::vector<std::string>{*text, *text, *text}));
  EXPECT_EQ(requests("/report/boot"), boots);
  EXPECT_TRUE(shownWindows().empty());
  EXPECT_FALSE(service().isOpenGiftProps());
}

// The guard belongs to a type, so the request count tells the story: the repeated gifts shortcut
// adds none, the mall adds one, and gifts adds another once its two seconds are over. The test
// closes no window, so it is the time that clears the guard.
TEST_F(FacadeWindowsTest, AShortcutOfTheSameTypeWaitsTwoSecondsAnotherTypeGoes) {
  openAndWait([&] { facade().props_openPropsShop(); });
  EXPECT_TRUE(service().isOpenGiftProps());
  const size_t afterFirst = requests("/report/boot");
  facade().props_openPropsShop();
  settleReplies();
  EXPECT_EQ(requests("/report/boot"), afterFirst);

  openAndWait([&] { facade().props_openResourceStore(); });
  EXPECT_EQ(requests("/report/boot"), afterFirst + 1);

  // At 1900 ms the guard still holds and the shortcut sends nothing; the 100 ms further down
  // complete the 2000 ms.
  advance(1900ms);
  facade().props_openPropsShop();
  settleReplies();
  EXPECT_EQ(requests("/report/boot"), afterFirst + 1);
  advance(100ms);
  EXPECT_FALSE(service().isOpenGiftProps());
  openAndWait([&] { facade().props_openPropsShop(); });
  EXPECT_EQ(requests("/report/boot"), afterFirst + 2);
}

// Whether a type has menus depends on the kept lists, not on the last reply alone. So the same
// reply, without a discount menu, first opens the window and then, once the kept lists are
// emptied, leads to the pop-up.
TEST_F(FacadeWindowsTest, ATypeWithoutMenusShowsOneNoSetPopUp) {
  // Menu 9 goes to the gifts list and 11 to the mall, which leaves type "3" with nothing new.
  serveMenus({"9", "11"});
  std::vector<bool> opened;
  for (int i = 0; i < 2; ++i)
    openAndWait([&] {
      facade().getShowMenuDatasWithType("3", 0, [&](bool didOpen) { opened.push_back(didOpen); });
    });
  // An earlier boot index listed discount menus: its list is kept.
  EXPECT_EQ(opened, (std::vector<bool>{true, true}));
  takeWindows();

  // A fresh service knows no discount menus yet.
  ZRJHTool::sharedInstance().setMDict({});
  opened.clear();
  for (int i = 0; i < 2; ++i)
    openAndWait([&] {
      facade().getShowMenuDatasWithType("3", 0, [&](bool didOpen) { opened.push_back(didOpen); });
    });
  driver().settle();
  EXPECT_EQ(opened, (std::vector<bool>{false, false}));
  EXPECT_TRUE(shownWindows().empty());
  const auto popups = noSetPopups();
  // Two openings failed, yet there is one pop-up: the second does not stack another on top.
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(window()->subviews().back(), popups[0]);
  ASSERT_TRUE(popups[0]->coverView());
  // The cover is a child of the window, not of the pop-up, so removing the pop-up would not take
  // it away; that is why its superview is checked again after the tap.
  EXPECT_EQ(popups[0]->coverView()->superview(), window().get());

  ASSERT_TRUE(driver().tap(*popups[0]->closeBtn()).has_value());
  driver().settle();
  EXPECT_TRUE(noSetPopups().empty());
  EXPECT_EQ(popups[0]->coverView()->superview(), nullptr);
}

// A failed load is not the same as a type without menus: the callback gets false, but the no-set
// pop-up stays away.
TEST_F(FacadeWindowsTest, ARefusedBootIndexOpensNothingAndSaysSo) {
  scenario()
      .on("operations", "GET", "/report/boot")
      .replyJson(Json{{"code", 500}, {"msg", "busy"}, {"data", Json::object()}});
  std::vector<bool> opened;
  openAndWait([&] {
    facade().getShowMenuDatasWithType("1", 0, [&](bool didOpen) { opened.push_back(didOpen); });
  });
  EXPECT_EQ(opened, std::vector<bool>{false});
  EXPECT_TRUE(shownWindows().empty());
  EXPECT_TRUE(noSetPopups().empty());

  // Here the connection is dropped instead of answered. The shortcut has no callback to report
  // through, so the guard is what shows that the failure was handled; left set, it would block the
  // next try.
  scenario().on("operations", "GET", "/report/boot").reply(devserver::Reply::drop());
  openAndWait([&] { facade().props_openPropsShop(); });
  EXPECT_FALSE(service().isOpenGiftProps()) << "a failed load clears the guard";
}

// Menu 21 opens the gifts window at its menu-9 entry; the sub-index picks
// the questionnaire among the menu-9 entries.
class QuestionnaireWindowTest
    : public FacadeWindowsTest,
      public ::testing::WithParamInterface<platform::testing::ScreenSetup> {
 protected:
  QuestionnaireWindowTest() : FacadeWindowsTest(GetParam()) {}
};

// In both rows the gifts list is 3 then 9, because menu 21 brings in menu 9 when it is not listed,
// so the index is 1. With 9 listed the extra entries are 211 and 21, which puts 21 at 1. Without
// it 21 stands alone at 0 in landscape, while portrait still gives 1.
TEST_P(QuestionnaireWindowTest, MenuTwentyOneOpensAtTheCoinShopEntry) {
  const bool landscape = platform::isLandscape(GetParam().orientation);
  const struct {
    std::vector<std::string> menus;
    std::int64_t index;
    std::int64_t subIndex;
  } rows[] = {
      {{"3", "9", "21"}, 1, 1},
      {{"3", "21"}, 1, landscape ? 0 : 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.menus.size());
    serveMenus(row.menus);
    openAndWait([&] { facade().openMenuid(21); });
    const auto windows = takeWindows();
    ASSERT_EQ(windows.size(), 1u);
    // Portrait has a gifts window class of its own, so the same menu must give a different class
    // for each screen.
    EXPECT_EQ(windows[0]->windowClass(), landscape ? ActivityWindowClass::ZRJHPropsGiftsView
                                                   : ActivityWindowClass::ZRJHPorPropsGiftsView);
    EXPECT_EQ(windows[0]->shownIndex(), std::optional<std::int64_t>(row.index));
    EXPECT_EQ(windows[0]->shownSubIndex(), std::optional<std::int64_t>(row.subIndex));
  }
  // Other menus show without a sub-index.
  openAndWait([&] { facade().openMenuid(22); });
  const auto windows = takeWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->shownSubIndex(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Orientations, QuestionnaireWindowTest,
                         ::testing::Values(platform::testing::ScreenSetup::landscape(),
                                           platform::testing::ScreenSetup::portrait()),
                         [](const ::testing::TestParamInfo<platform::testing::ScreenSetup>& info) {
                           // The names become part of the test names, so they must differ from
                           // each other and hold only letters, digits or underscores.
                           return platform::isLandscape(info.param.orientation) ? "Landscape"
                                                                                : "Portrait";
                         });

// Landscape gives the position of id 21 in the stored array: 1 after 211, 0 when alone. It falls
// back to 0 when the array is empty or the stored value is no array at all. Portrait gives 1
// whatever is stored.
TEST_F(FacadeWindowsTest, TheSubIndexFollowsTheStoredExtraEntries) {
  const struct {
    platform::DesignOrientation orientation;
    Json stored;
    std::int64_t subIndex;
  } rows[] = {
      {platform::DesignOrientation::Landscape,
       Json::array({Json{{"id", "211"}}, Json{{"id", "21"}}}), 1},
      {platform::DesignOrientation::Landscape, Json::array({Json{{"id", "21"}}}), 0},
      {platform::DesignOrientation::Landscape, Json::array(), 0},
      {platform::DesignOrientation::Landscape, Json("211"), 0},
      {platform::DesignOrientation::Portrait, Json::array({Json{{"id", "21"}}}), 1},
      {platform::DesignOrientation::Portrait, Json::array(), 1},
  };
  auto& defaults = platform::UserDefaults::standardUserDefaults();
  for (const auto& row : rows) {
    // This is the key the boot index writes its extra entries under, so storing here stands for a
    // reply without needing a request.
    defaults.setObject(row.stored, "kextraMenuArray");
    EXPECT_EQ(PropsService::questionnaireSubIndex(row.orientation), row.subIndex)
        << (row.orientation == platform::DesignOrientation::Landscape) << " " << row.stored.dump();
  }
}

}  // namespace
}  // namespace gamesdk::operations_testing
