// Pictures of the questionnaire page and its invitation at 896 x 414 and
// 414 x 896, kept as CI artifacts; each checked for the page drawn and its
// question, answers or typed text on screen.
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "gamesdk/activities/service/ZRJHQuestionPopView.h"
#include "gamesdk/activities/service/ZRQuestionTextView.h"
#include "gamesdk/activities/service/ZRQuestionnAireCell.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/activities/service/QuestionnaireWorld.h"

namespace gamesdk::questionnaire_testing {
namespace {

using platform::Json;

// The options travel as JSON text inside a string, not as a nested array, hence the dump().
// Without options the "contents" key is left out altogether, as for the typed questions of types
// "3" and "4".
Json snapshotQuestion(const std::string& id, const std::string& title, const std::string& types,
                      const std::vector<std::string>& options = {}) {
  Json item = {{"id", id}, {"title", title}, {"types", types}};
  if (!options.empty()) item["contents"] = Json(options).dump();
  return item;
}

// Both steps and status are sent as strings. The tests use steps "1" for the question pages and
// "3" for the information form; status "1" with the same list brings up the completed page
// instead.
Json snapshotList(const std::string& steps, const Json& list, const std::string& status) {
  return {{"code", "200"},
          {"msg", "success"},
          {"data",
           {{"themeId", "T1"},
            {"steps", steps},
            {"status", status},
            {"contents", "完成问卷即可领取奖励，每个角色限领一次。"},
            {"list", list}}}};
}

Json snapshotGifts() {
  Json items = Json::array();
  // Amounts are sent as text: "5", "10" and "15".
  for (int i = 0; i < 3; ++i)
    items.push_back({{"amount", std::to_string(5 * (i + 1))}, {"icon", ""}});
  return {{"code", "200"}, {"data", Json::array({{{"items", items}}})}};
}

// Unlike the server reply above, this record goes straight to the pop-up. The names are numbered
// so that the picture check can look for each reward separately.
ZRJHQuestionGiftModel snapshotPopGifts() {
  ZRJHQuestionGiftModel record;
  record.theme_id = "1";
  for (int i = 0; i < 3; ++i) {
    ZRJHQGitems item;
    item.name = "礼包" + std::to_string(i + 1);
    item.amount = 10;
    record.list.push_back(item);
  }
  return record;
}

// Orientation picks the screen here and the cell's design size in load(), so it must be the one
// Cell is laid out for.
template <class Cell, platform::DesignOrientation Orientation>
class SnapshotFixture : public QuestionnaireWorld {
 protected:
  SnapshotFixture()
      : QuestionnaireWorld(Orientation == platform::DesignOrientation::Portrait
                               ? platform::testing::ScreenSetup::portrait({414, 896})
                               : platform::testing::ScreenSetup::landscape({896, 414})) {}

  void SetUp() override {
    QuestionnaireWorld::SetUp();
    // The countdown is a shared instance that outlives a test, so one left running by an earlier
    // test is stopped before a page is loaded.
    ZRJHCountdown::shareInstance().cancelTimer(kQuestionCountdownKey);
    platform::UserDefaults::standardUserDefaults().setObject(
        Json::array({{{"id", "211"}}, {{"id", "21"}}}), "kextraMenuArray");
  }

  // Scripts the replies, builds a cell, binds it and returns once its gift request has been
  // answered. The replies must be in place before binDataWithEvent, which sets off the requests,
  // and the cell is built and given its role before it is bound.
  std::shared_ptr<Cell> load(const Json& reply) {
    // One test loads several pages with different lists, so the replies of the previous load are
    // dropped first.
    scenario().clear();
    scenario().on("operations", "POST", "/api/v1/question/list").replyJson(reply);
    scenario()
        .on("operations", "POST", "/api/v1/question/questionGift/list")
        .replyJson(snapshotGifts());
    auto cell = std::make_shared<Cell>(platform::TableViewCellStyle::Default, "questionnaire");
    constexpr bool tall = Orientation == platform::DesignOrientation::Portrait;
    // The frame is given in design units, 345 x 510 upright and 545 x 367 wide, and scaled to the
    // screen in use.
    cell->setFrame(
        platform::designRect(Orientation, {0, 0, tall ? 345.0 : 545.0, tall ? 510.0 : 367.0}));
    cell->setBackgroundColor(platform::Color::rgb255(250, 235, 211));
    cell->buildOnce();
    cell->setUserInfo(std::make_shared<ZRJSuperRoleModel>(questionRole()));
    show(cell);
    // The journal is not cleared between loads. Waiting for one request more than it already holds
    // keeps an older request from ending the wait: with 1 on record, the wait is for the second.
    const size_t before =
        journal().withPath("operations", "/api/v1/question/questionGift/list").size();
    cell->binDataWithEvent("9", nullptr, 1);
    // A fatal assertion cannot be used in a function that returns a value, so a timeout is
    // recorded and the cell is still returned.
    EXPECT_TRUE(waitForRequests("/api/v1/question/questionGift/list", before + 1));
    return cell;
  }

  // Writes the screen's picture after checking that `shown` is drawn and
  // the texts are on screen.
  void snap(const std::string& name, const platform::View& shown,
            std::initializer_list<std::string> texts) {
    const std::filesystem::path folder(QUESTIONNAIRE_ARTIFACT_DIR);
    std::filesystem::create_directories(folder);
    const auto image = driver().render();
    // The picture is written before the checks below, so a failed check still leaves an image to
    // look at.
    const auto written = image.writePng(folder / (name + ".png"));
    EXPECT_TRUE(written.has_value()) << written.error().message;
    EXPECT_TRUE(platform::testing::isDrawn(image, shown)) << name;
    EXPECT_TRUE(platform::testing::showsTexts(driver(), texts)) << name;
  }
  // The answers, shown as "A. 竞技对战" and the like.
  void expectAnswers(std::initializer_list<std::string> answers) {
    // Matches part of a label's text, so anything else the label shows around the answer does not
    // matter.
    EXPECT_TRUE(
        platform::testing::showsTexts(driver(), answers, platform::testing::TextMatch::Contains));
  }

  // Walks one cell through a single choice, a multiple choice and a free text question, taking a
  // picture at each. The pages depend on one another: an answer has to be given and the next
  // button tapped before the following picture can show its question.
  void pagesOfEveryKind(const std::string& prefix) {
    const Json list = Json::array(
        {snapshotQuestion("1", "您最喜欢游戏里的哪种玩法？", "1",
                          {"竞技对战", "副本挑战", "休闲社交"}),
         snapshotQuestion("2", "您通常在什么时段游戏？（可多选）", "2", {"早上", "中午", "晚上"}),
         snapshotQuestion("3", "您对我们还有什么建议？", "4")});
    auto cell = load(snapshotList("1", list, "0"));
    // Answer labels carry the tags 600, 601 and so on, counted from zero, so tap(1) picks the
    // second answer. A fatal assertion in here leaves only the lambda, not the function around it.
    auto tap = [&](long n) {
      auto label = cell->contentScroll()->viewWithTag(static_cast<int>(600 + n));
      ASSERT_NE(label, nullptr);
      ASSERT_TRUE(driver().tap(*label).has_value());
    };
    tap(1);
    advance(1s);
    snap(prefix + "-single", *cell, {"1. 您最喜欢游戏里的哪种玩法？", "1/3", "下一题"});
    expectAnswers({"A. 竞技对战", "B. 副本挑战", "C. 休闲社交"});
    // With the second spent before the picture this makes 3 seconds on the page before the next
    // button is tapped, the same as on the second question.
    advance(2s);
    ASSERT_TRUE(driver().tap(*cell->nextBtn()).has_value());
    tap(0);
    // The second tap adds an answer to the first, which makes this a multiple choice.
    tap(2);
    snap(prefix + "-multiple", *cell, {"2. 您通常在什么时段游戏？（可多选）", "2/3"});
    expectAnswers({"A. 早上", "B. 中午", "C. 晚上"});
    advance(3s);
    ASSERT_TRUE(driver().tap(*cell->nextBtn()).has_value());
    advance(3s);
    snap(prefix + "-free-text", *cell, {"3. 您对我们还有什么建议？", "3/3", "提交答案"});
    // The tap gives the text view the focus, so that the typed text goes to it.
    ASSERT_TRUE(driver().tap(*cell->questionTextView()).has_value());
    ASSERT_TRUE(driver().typeText("希望多出一些周末活动").has_value());
    advance(1s);
    snap(prefix + "-free-text-typing", *cell, {"希望多出一些周末活动"});
    cell->textViewHandleSend();
    advance(1s);
    // The cell is taken off the screen so that its texts cannot satisfy the checks made on the
    // next page.
    cell->removeFromSuperview();
  }

  // Loads one list twice, first as an open form and then with status "1", so the difference
  // between the two pages comes from the status alone.
  void formAndDone(const std::string& prefix) {
    const Json list =
        Json::array({snapshotQuestion("1", "姓名", "3"), snapshotQuestion("2", "电话", "3"),
                     snapshotQuestion("3", "收件地址", "3"), snapshotQuestion("4", "邮编", "3")});
    auto cell = load(snapshotList("3", list, "0"));
    // The form adds a full-width colon to each title, so "姓名" is looked up as "姓名：".
    snap(prefix + "-info-form", *cell, {"姓名：", "电话：", "提交答案"});
    auto field = cell->informationScroll()->viewWithTag(803);
    // Checked as fatal because the tap below dereferences the pointer.
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(driver().tap(*field).has_value());
    advance(1s);
    snap(prefix + "-keyboard", *cell, {"收件地址："});
    cell->textViewHandleSend();
    advance(1s);
    cell->removeFromSuperview();
    auto done = load(snapshotList("3", list, "1"));
    snap(prefix + "-done", *done, {"您已完成本轮问卷调查活动！"});
    done->removeFromSuperview();
  }

  void invitations(const std::string& prefix) {
    auto first = ZRJHQuestionPopView::create();
    first->binData(snapshotPopGifts());
    first->show();
    driver().settle();
    snap(prefix + "-invitation-theme1", *first, {"礼包1", "礼包2", "礼包3", "前往"});
    first->dissmiss();
    // Both invitations show "前往", so the first must have left the screen before the other is
    // checked, or its button could satisfy that check.
    driver().settle();
    auto third = ZRJHQuestionPopView::create();
    // This theme is bound without a gift record, so only its button text is looked for.
    third->binData3();
    third->show();
    driver().settle();
    snap(prefix + "-invitation-theme3", *third, {"前往"});
    third->dissmiss();
    driver().settle();
  }
};

using WideSnapshotTest =
    SnapshotFixture<ZRQuestionnAireCell, platform::DesignOrientation::Landscape>;
using TallSnapshotTest =
    SnapshotFixture<ZRPorQuestionnAireCell, platform::DesignOrientation::Portrait>;

// The helpers each start from a page or pop-up of their own and take down what they showed. A
// fatal failure inside one ends that helper only; the ones after it still run. The prefix keeps
// these pictures apart from the portrait ones.
TEST_F(WideSnapshotTest, PagesFormKeyboardDoneAndInvitations) {
  pagesOfEveryKind("questionnaire-896x414");
  formAndDone("questionnaire-896x414");
  invitations("questionnaire-896x414");
}

// Same walk with the portrait cell class; the picture names differ only in the prefix.
TEST_F(TallSnapshotTest, PagesFormSwitchDoneAndInvitations) {
  pagesOfEveryKind("questionnaire-414x896");
  formAndDone("questionnaire-414x896");
  invitations("questionnaire-414x896");
}

}  // namespace
}  // namespace gamesdk::questionnaire_testing
