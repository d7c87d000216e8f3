// The questionnaire page against the stand-in operations server: loading
// and its states, the question pages on the manual clock, the answers it
// sends, the info form, the keyboard and the portrait switch.
#include <nlohmann/json.hpp>

#include "devserver/lib/DevServerPaths.h"
#include "gamesdk/activities/service/ZRQuestionTextView.h"
#include "gamesdk/activities/service/ZRQuestionnAireCell.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/activities/service/QuestionnaireWorld.h"

namespace gamesdk::questionnaire_testing {
namespace {

using platform::Json;

// A load asks the question list first and then the gift list, so tests wait on the gift path to
// know that a whole load went through, and count requests on the list path to tell whether the
// page loaded again.
constexpr const char* kListPath = "/api/v1/question/list";
constexpr const char* kGiftPath = "/api/v1/question/questionGift/list";

// The options travel as a JSON string inside the item, so the array is dumped before it is stored.
// With no options the key is left out altogether, as for a free-text question.
Json questionItem(const std::string& id, const std::string& title, const std::string& types,
                  const std::vector<std::string>& options = {}) {
  Json item = {{"id", id}, {"title", title}, {"types", types}};
  if (!options.empty()) item["contents"] = Json(options).dump();
  return item;
}

// An empty steps or status leaves that key out of the reply, which is how a test gets a list
// without them. Status "1" makes the page finished; the default "0" leaves its questions open.
Json questionData(const std::string& steps, const Json& list, const std::string& status = "0") {
  Json data = {
      {"themeId", "T1"}, {"contents", "填写问卷，领取好礼"}, {"rules", "问卷规则"}, {"list", list}};
  if (!steps.empty()) data["steps"] = steps;
  if (!status.empty()) data["status"] = status;
  return data;
}

Json okReply(const Json& data) {
  return {{"code", "200"}, {"msg", "success"}, {"data", data}};
}

// The amounts grow by ten, so a count of 3 gives 10, 20 and 30. A count of 0 is still a successful
// reply: one group with an empty items array, enough for the load to complete.
Json giftItems(int count) {
  Json items = Json::array();
  for (int i = 0; i < count; ++i)
    items.push_back({{"mid", std::to_string(i + 1)},
                     {"amount", std::to_string(10 * (i + 1))},
                     {"name", "礼包"},
                     {"icon", ""}});
  return {{"code", "200"}, {"msg", "success"}, {"data", Json::array({{{"items", items}}})}};
}

// One question for each way of answering on the question pages: type 1 takes a single choice, type
// 2 several, and type 4 free text. Type 3, the info form field, is left to the step three tests.
// The last place of the free text matters to the test that expects the submit title there.
Json stepOneList() {
  return Json::array({questionItem("11", "喜欢的玩法", "1", {"PVP", "PVE", "休闲"}),
                      questionItem("12", "常玩的时段", "2", {"早上", "中午", "晚上"}),
                      questionItem("13", "给我们的建议", "4")});
}

// Shared steps for the landscape and portrait pages; Cell is the page class under test. A test
// calls serve first, then makes and shows a cell, then binds it, because the bind sends the
// requests at once. The helpers that assert return void, since a fatal gtest assertion can only be
// used in a void function.
template <class Cell>
class QuestionnaireFixture : public QuestionnaireWorld {
 protected:
  explicit QuestionnaireFixture(const platform::testing::ScreenSetup& screen)
      : QuestionnaireWorld(screen) {}

  // The countdown object is shared by the whole process, so a timer still running under this key
  // from an earlier test would carry over into the next one. Cancelling it here starts each test
  // without one.
  void SetUp() override {
    QuestionnaireWorld::SetUp();
    ZRJHCountdown::shareInstance().cancelTimer(kQuestionCountdownKey);
  }

  // The frame is set before the views are built and the role before any bind, so both are in place
  // when the page lays itself out and when it fills its first request.
  std::shared_ptr<Cell> makeCell(platform::Size size) {
    auto cell = std::make_shared<Cell>(platform::TableViewCellStyle::Default, "questionnaire");
    cell->setFrame(platform::Rect{{0, 0}, size});
    cell->buildOnce();
    cell->setUserInfo(std::make_shared<ZRJSuperRoleModel>(questionRole()));
    return cell;
  }

  // Sets both replies a load needs. Without the gifts argument the gift list is empty but
  // successful.
  void serve(const Json& data, const Json& gifts = giftItems(0)) {
    scenario().on("operations", "POST", kListPath).replyJson(okReply(data));
    scenario().on("operations", "POST", kGiftPath).replyJson(gifts);
  }

  // Binds and waits for the load to be drawn.
  void bindAndLoad(Cell& cell, const std::string& menu = "9") {
    // The count is taken before the bind, so the wait is for one more gift request whatever the
    // journal already holds. Use this only where the bind does load: a page that keeps its
    // questions asks nothing, and the wait would fail.
    const size_t before = requestsTo(kGiftPath);
    cell.binDataWithEvent(menu, nullptr, 1);
    ASSERT_TRUE(waitForRequests(kGiftPath, before + 1));
  }

  // The number is zero-based and added to the tag base, so 1 is the option lettered B. The result
  // is null if the page on screen has no such option, or if the view with that tag is not a label.
  std::shared_ptr<platform::Label> option(Cell& cell, long n) {
    return std::dynamic_pointer_cast<platform::Label>(
        cell.contentScroll()->viewWithTag(static_cast<int>(kQuestionOptionTagBase + n)));
  }

  void tapOption(Cell& cell, long n) {
    auto label = option(cell, n);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(driver().tap(*label).has_value());
  }

  void tapNext(Cell& cell) { ASSERT_TRUE(driver().tap(*cell.nextBtn()).has_value()); }

  // Types into the free-text box, then closes the keyboard with "完成".
  void typeAnswer(Cell& cell, std::string_view text) {
    // The tap gives the box the focus, which is where the typed text goes. The half second at the
    // end lets the keyboard leave before the next tap, and it also runs on the question countdown.
    ASSERT_NE(cell.questionTextView(), nullptr);
    ASSERT_TRUE(driver().tap(*cell.questionTextView()).has_value());
    ASSERT_TRUE(driver().typeText(text).has_value());
    auto done = driver().find(platform::testing::ViewQuery::text("完成"));
    ASSERT_NE(done, nullptr);
    ASSERT_TRUE(driver().tap(*done).has_value());
    advance(500ms);
  }

  // The body of the last answer post, decrypted.
  Json lastAnswerBody(std::string_view path) {
    // Gives a null value when nothing was posted to the path or the body could not be decrypted. A
    // null value contains no key, so a check that a key is absent passes on it too; callers
    // therefore also assert that the body is an object or that the expected key is there.
    const auto sent = journal().withPath("operations", path);
    if (sent.empty() || !sent.back().decryptedJson) return Json();
    return *sent.back().decryptedJson;
  }
};

class QuestionnaireCellTest : public QuestionnaireFixture<ZRQuestionnAireCell> {
 protected:
  // The screen is chosen in the constructor, because the base class needs it before SetUp runs.
  QuestionnaireCellTest() : QuestionnaireFixture(platform::testing::ScreenSetup::landscape()) {}
  std::shared_ptr<ZRQuestionnAireCell> makeShownCell() {
    auto cell = makeCell({545, 367});
    show(cell);
    return cell;
  }
};

// Multiple-choice questions are used because a tick does not turn the page, so the test can leave
// a ticked question on screen and check that the second bind keeps it.
TEST_F(QuestionnaireCellTest, FreshCellLoadsTheListThenTheGiftsAndRebindKeepsItsPlace) {
  Json list = Json::array();
  for (int i = 1; i <= 5; ++i)
    list.push_back(questionItem(std::to_string(i), "问题" + std::to_string(i), "2", {"甲", "乙"}));
  serve(questionData("2", list), giftItems(3));
  auto cell = makeShownCell();
  bindAndLoad(*cell);

  const auto sent = journal().snapshot();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0].path, kListPath);
  EXPECT_EQ(sent[1].path, kGiftPath);
  ASSERT_TRUE(sent[0].decryptedJson);
  // The whole body is compared, so a key added to or missing from the list request fails here.
  EXPECT_EQ(*sent[0].decryptedJson, (Json{{"superUserId", "10001"},
                                          {"gameId", kQuestionGameId},
                                          {"roleId", "S-77"},
                                          {"playerId", "G-55"},
                                          {"roleName", "剑客 A&B"}}));
  ASSERT_TRUE(sent[1].decryptedJson);
  EXPECT_EQ((*sent[1].decryptedJson)["themeId"], "T1");

  EXPECT_EQ(cell->titleLabel()->text(), "问卷调查·二");
  EXPECT_EQ(cell->topTipLabel()->text(), "感谢您提供宝贵意见，帮助我们更好的提升游戏品质！");
  EXPECT_EQ(cell->count_label()->text(), "1/5");
  // Searching backwards from position 0 can only match at the start, so this checks the beginning
  // of the text and leaves what follows it open.
  EXPECT_EQ(option(*cell, 1)->text().rfind("B. 乙", 0), 0u);
  EXPECT_FALSE(cell->question_gift_reward_preview()->isHidden());
  EXPECT_EQ(cell->question_gift_view()->subviews().size(), 3u);
  EXPECT_DOUBLE_EQ(cell->question_gift_view()->contentSize().width, 200);
  EXPECT_DOUBLE_EQ(cell->question_gift_view()->frame().size.height, 60);

  // To question 3 with ticks, then rebind: nothing asked, the same place.
  advance(3s);
  // Every page holds the next button for three seconds, hence the wait before each move. Two moves
  // lead to index 2, shown as "3/5", and one more second takes its countdown from "(3)" to "(2)".
  tapOption(*cell, 0);
  tapNext(*cell);
  advance(3s);
  tapOption(*cell, 1);
  tapNext(*cell);
  advance(1s);
  tapOption(*cell, 0);
  ASSERT_EQ(cell->currentIndex(), 2);
  // Counted after all the moves. Once the replies have settled, an equal size shows that the bind
  // sent nothing on any path. The countdown still reading "(2)" shows that it was not restarted
  // either.
  const size_t asked = journal().size();
  cell->binDataWithEvent("9", nullptr, 1);
  settleReplies();
  EXPECT_EQ(journal().size(), asked);
  EXPECT_EQ(cell->currentIndex(), 2);
  EXPECT_EQ(cell->count_label()->text(), "3/5");
  EXPECT_TRUE(cell->mainModel().list[2].options[0].isSelected);
  EXPECT_EQ(cell->countdown_label()->text(), "(2)");
}

TEST_F(QuestionnaireCellTest, LoadStatesByReply) {
  // The flag done means the finished notice stands in place of the questions; loadsAgain means a
  // second bind asks the server once more. They differ in the second case: without a status the
  // questions are shown, yet the next bind loads again.
  struct LoadCase {
    const char* name;
    Json data;
    std::string title;
    bool done;
    bool loadsAgain;
  };
  const LoadCase cases[] = {
      {"finished", questionData("2", stepOneList(), "1"), "问卷调查·二", true, true},
      {"no status or steps", questionData("", stepOneList(), ""), "问卷调查", false, true},
      {"step one", questionData("1", stepOneList()), "问卷调查·一", false, false},
      {"step three", questionData("3", stepOneList()), "问卷调查·三", false, false},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both are cleared for each case, so that an earlier case's reply cannot answer this one and
    // the counts below start from zero.
    scenario().clear();
    journal().clear();
    serve(c.data);
    auto cell = makeShownCell();
    bindAndLoad(*cell);
    EXPECT_EQ(cell->titleLabel()->text(), c.title);
    EXPECT_EQ(cell->shopBg()->isHidden(), c.done);
    EXPECT_EQ(cell->nosetLabel()->isHidden(), !c.done);
    if (c.done) {
      EXPECT_EQ(cell->nosetLabel()->text(), "您已完成本轮问卷调查活动！");
    }
    cell->binDataWithEvent("9", nullptr, 1);
    settleReplies();
    // The total includes the first load: 1 + 1 = 2 where the second bind asks again, and 1 where
    // the page keeps its questions.
    EXPECT_EQ(requestsTo(kListPath), c.loadsAgain ? 2u : 1u);
    // The cell is taken off the screen so that the next case does not share it with this one.
    cell->removeFromSuperview();
  }
}

TEST_F(QuestionnaireCellTest, FailedLoadsLeaveThePageAsItWas) {
  // The failure is a function because it can only be set up after two good loads have used the
  // scenario. An empty hudText means that the message is not checked in that case, not that none
  // may appear.
  struct FailCase {
    const char* name;
    std::function<void(devserver::Scenario&)> serveFailure;
    std::string hudText;
  };
  const FailCase cases[] = {
      {"gift list 500",
       [](devserver::Scenario& s) {
         s.on("operations", "POST", kListPath).replyJson(okReply(questionData("2", stepOneList())));
         s.on("operations", "POST", kGiftPath).replyJson({{"code", "500"}, {"msg", "无"}});
       },
       ""},
      {"list 400",
       [](devserver::Scenario& s) {
         s.on("operations", "POST", kListPath).replyJson({{"code", "400"}, {"msg", "问卷已关闭"}});
       },
       "问卷已关闭"},
      {"list dropped",
       [](devserver::Scenario& s) {
         s.on("operations", "POST", kListPath).reply(devserver::Reply::drop());
       },
       ""},
  };
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.name);
    scenario().clear();
    journal().clear();
    serve(questionData("1", stepOneList()));
    auto cell = makeShownCell();
    bindAndLoad(*cell);
    ASSERT_EQ(cell->titleLabel()->text(), "问卷调查·一");
    // A finished page loads on every bind; make it so, then fail the load.
    scenario().clear();
    serve(questionData("1", stepOneList(), "1"));
    // Called directly because a bind would not ask here: the page is showing an unfinished step
    // and would keep it.
    cell->requestData();
    settleReplies();
    ASSERT_FALSE(cell->nosetLabel()->isHidden());
    scenario().clear();
    c.serveFailure(scenario());
    const size_t asked = requestsTo(kListPath);
    cell->binDataWithEvent("9", nullptr, 1);
    ASSERT_TRUE(waitForRequests(kListPath, asked + 1));
    // The finished notice must outlast the failure. In the first case the list reply itself is
    // good and holds an unfinished step 2, so a page that drew it despite the failed gift list
    // would hide the notice and fail here.
    EXPECT_FALSE(cell->nosetLabel()->isHidden());
    EXPECT_TRUE(cell->shopBg()->isHidden());
    if (!c.hudText.empty()) {
      ASSERT_FALSE(hud().errorTexts().empty());
      EXPECT_EQ(hud().errorTexts().back(), c.hudText);
    }
    cell->removeFromSuperview();
  }
}

TEST_F(QuestionnaireCellTest, QuestionWithoutArrayContentsShowsOnlyItsTitle) {
  Json item = questionItem("1", "坏掉的问题", "1");
  // Valid JSON, but an object where an array of options is expected. No option is drawn, which
  // leaves the title as the only subview.
  item["contents"] = "{\"a\":1}";
  serve(questionData("1", Json::array({item})));
  auto cell = makeShownCell();
  bindAndLoad(*cell);
  EXPECT_EQ(cell->contentScroll()->subviews().size(), 1u);
  advance(3s);
  // The question is of a choice type and has nothing to tick, so the next button asks for an
  // answer and posts nothing. The wait before it is needed because the button is disabled until
  // the countdown ends.
  tapNext(*cell);
  ASSERT_FALSE(hud().errorTexts().empty());
  EXPECT_EQ(hud().errorTexts().back(), "请先勾选答案");
  EXPECT_EQ(requestsTo("/api/v1/question/answer/select/1"), 0u);
}

TEST_F(QuestionnaireCellTest, CountdownHoldsTheNextButtonForThreeSeconds) {
  serve(questionData("1", stepOneList()));
  auto cell = makeShownCell();
  bindAndLoad(*cell);
  struct Tick {
    platform::Duration at;
    std::string text;
    bool enabled;
  };
  // Each duration is a step from the row before, not a time since the start: 0 + 1 + 1 + 1 reaches
  // three seconds, where the text goes empty and the button comes on.
  const Tick ticks[] = {{0s, "(3)", false}, {1s, "(2)", false}, {1s, "(1)", false}, {1s, "", true}};
  for (const Tick& tick : ticks) {
    advance(tick.at);
    EXPECT_EQ(cell->countdown_label()->text(), tick.text);
    EXPECT_EQ(cell->nextBtn()->isEnabled(), tick.enabled);
  }
  // The end of the countdown does not enable the previous button on the first question, as there
  // is nothing to go back to.
  EXPECT_FALSE(cell->lastBtn()->isEnabled());
  EXPECT_EQ(cell->nextBtnTitle(), "下一题");
}

TEST_F(QuestionnaireCellTest, SingleChoiceAdvancesOnlyAfterTheCountdown) {
  serve(questionData("1", stepOneList()));
  auto cell = makeShownCell();
  bindAndLoad(*cell);
  advance(1s);
  // This tap comes one second into the countdown. Half a second is longer than the 0.3 s a choice
  // normally takes to turn the page, so the index still being 0 shows that the answer was kept
  // without a move.
  tapOption(*cell, 1);
  advance(500ms);
  EXPECT_EQ(cell->currentIndex(), 0);
  EXPECT_EQ(cell->mainModel().list[0].answer, "PVE");
  EXPECT_TRUE(cell->mainModel().list[0].options[1].isSelected);
  // The clock now stands at 1 + 0.5 + 2 = 3.5 s, past the countdown.
  advance(2s);
  // After the countdown: a tap advances 0.3 s later and restarts it.
  tapOption(*cell, 2);
  advance(200ms);
  EXPECT_EQ(cell->currentIndex(), 0);
  advance(100ms);
  EXPECT_EQ(cell->currentIndex(), 1);
  EXPECT_EQ(cell->mainModel().list[0].answer, "休闲");
  EXPECT_EQ(cell->countdown_label()->text(), "(3)");
  EXPECT_FALSE(cell->nextBtn()->isEnabled());
  EXPECT_TRUE(cell->lastBtn()->isEnabled());
  EXPECT_EQ(cell->nextBtnTitle(), "下一题");
  // Back: the countdown runs on, the previous button goes off at 0.
  advance(1s);
  ASSERT_TRUE(driver().tap(*cell->lastBtn()).has_value());
  EXPECT_EQ(cell->currentIndex(), 0);
  EXPECT_FALSE(cell->lastBtn()->isEnabled());
  // One second was spent on the second question, so its countdown had reached "(2)". Going back
  // would show "(3)" if it started a new one.
  EXPECT_EQ(cell->countdown_label()->text(), "(2)");
}

TEST_F(QuestionnaireCellTest, MultipleChoiceTogglesAndKeepsOptionOrder) {
  serve(questionData("1", Json::array({questionItem("12", "时段", "2", {"早", "中", "晚"})})));
  auto cell = makeShownCell();
  bindAndLoad(*cell);
  // The two taps on option 1 cancel out, leaving 2 and 0. The third option was ticked first, yet
  // the answer lists "早" before "晚", so the order comes from the options and not from the taps.
  for (long n : {2L, 0L, 1L, 1L}) tapOption(*cell, n);
  EXPECT_EQ(*cell->mainModel().list[0].answerArr, (Json{"早", "晚"}));
  EXPECT_EQ(cell->nextBtnTitle(), "下一题");
}

TEST_F(QuestionnaireCellTest, StepOneSendsEveryKindOfAnswer) {
  serve(questionData("1", stepOneList()));
  scenario()
      .on("operations", "POST", "/api/v1/question/answer/select/1")
      .replyJson(okReply(questionData("2", Json::array())));
  auto cell = makeShownCell();
  bindAndLoad(*cell);
  advance(3s);
  // The countdown is over, so this single choice turns the page by itself after 300 ms. The
  // multiple choice that follows needs the next button.
  tapOption(*cell, 0);
  advance(300ms);
  ASSERT_EQ(cell->currentIndex(), 1);
  tapOption(*cell, 2);
  tapOption(*cell, 0);
  advance(3s);
  tapNext(*cell);
  ASSERT_EQ(cell->currentIndex(), 2);
  EXPECT_EQ(cell->nextBtnTitle(), "提交答案");
  typeAnswer(*cell, "更多活动");
  advance(3s);
  // The list reply is swapped just before the answers are sent, so the reload that follows a
  // successful post gets step 2 and not step 1 again. Clearing also removes the answer path, which
  // is why it is set once more.
  scenario().clear();
  serve(questionData("2", Json::array({questionItem("21", "下一步", "1", {"是", "否"})})));
  scenario()
      .on("operations", "POST", "/api/v1/question/answer/select/1")
      .replyJson(okReply(questionData("2", Json::array())));
  tapNext(*cell);
  // The bind made the first gift request and the reload after the post makes the second.
  ASSERT_TRUE(waitForRequests(kGiftPath, 2));

  const Json body = lastAnswerBody("/api/v1/question/answer/select/1");
  ASSERT_TRUE(body.is_object());
  EXPECT_FALSE(body.contains("steps"));
  EXPECT_FALSE(body.contains("answers2"));
  EXPECT_EQ(body["platformId"], kQuestionFacadePlatformId);
  EXPECT_EQ(body["serviceId"], "12");
  EXPECT_EQ(body["themeId"], "T1");
  ASSERT_TRUE(body["answers"].is_string());
  // The answers are a JSON string inside the JSON body, so they are parsed before comparing. Each
  // answer is an array, even for a single choice or free text. The key depends on the step:
  // "answers" here, "answers2" and "answers3" in the later steps.
  EXPECT_EQ(Json::parse(body["answers"].get<std::string>()),
            (Json::array({{{"questionId", "11"}, {"answer", {"PVP"}}},
                          {{"questionId", "12"}, {"answer", {"早上", "晚上"}}},
                          {{"questionId", "13"}, {"answer", {"更多活动"}}}})));
  ASSERT_FALSE(hud().errorTexts().empty());
  EXPECT_EQ(hud().errorTexts().back(), "提交成功");
  // The reload shows step 2 from its first question.
  EXPECT_EQ(cell->titleLabel()->text(), "问卷调查·二");
  EXPECT_EQ(cell->currentIndex(), 0);
  EXPECT_FALSE(cell->lastBtn()->isEnabled());
  EXPECT_EQ(cell->nextBtnTitle(), "下一题");
}

// Two free-text questions in a row show whether the second one is judged by its own empty box or
// by the text typed for the first.
TEST_F(QuestionnaireCellTest, FreeTextIsReadFromTheQuestionsOwnInput) {
  serve(questionData(
      "1", Json::array({questionItem("1", "建议一", "4"), questionItem("2", "建议二", "4")})));
  auto cell = makeShownCell();
  bindAndLoad(*cell);
  advance(3s);
  tapNext(*cell);
  EXPECT_EQ(hud().errorTexts().back(), "请先填写问题答案");
  typeAnswer(*cell, "第一条");
  tapNext(*cell);
  ASSERT_EQ(cell->currentIndex(), 1);
  EXPECT_EQ(cell->mainModel().list[0].answer, "第一条");
  // The first box was the last edited; the second, empty, does not pass.
  advance(3s);
  // The same message is already the last one from the first question, so comparing the text alone
  // would prove nothing; the count must also grow by one.
  const size_t errors = hud().errorTexts().size();
  tapNext(*cell);
  ASSERT_EQ(hud().errorTexts().size(), errors + 1);
  EXPECT_EQ(hud().errorTexts().back(), "请先填写问题答案");
  EXPECT_EQ(requestsTo("/api/v1/question/answer/select/1"), 0u);
  // Going back shows an empty box.
  ASSERT_TRUE(driver().tap(*cell->lastBtn()).has_value());
  EXPECT_EQ(cell->questionTextView()->text(), "");
  EXPECT_FALSE(cell->questionTextView()->placeholderLabel()->isHidden());
}

TEST_F(QuestionnaireCellTest, StepTwoPostsToItsOwnPathAndFailuresCanBeSentAgain) {
  // A single-choice question that is also the last one: after the countdown, the tap on an option
  // sends the answers 300 ms later without the next button. The three replies on the answer path
  // are used in order: an error, a dropped connection, then success.
  serve(questionData("2", Json::array({questionItem("21", "满意吗", "1", {"是", "否"})})));
  scenario()
      .on("operations", "POST", "/api/v1/question/answer/select/2")
      .replyJson({{"code", "500"}, {"msg", "忙"}})
      .reply(devserver::Reply::drop())
      .replyJson(okReply(questionData("3", Json::array())));
  auto cell = makeShownCell();
  bindAndLoad(*cell);
  advance(3s);
  tapOption(*cell, 1);
  for (size_t attempt = 1; attempt <= 2; ++attempt) {
    advance(300ms);
    ASSERT_TRUE(waitForRequests("/api/v1/question/answer/select/2", attempt));
    // Only a successful post reloads the list, so after each failed attempt it has still been
    // asked once and the page stays on the same question and step.
    EXPECT_EQ(requestsTo(kListPath), 1u);
    EXPECT_EQ(cell->currentIndex(), 0);
    EXPECT_EQ(cell->titleLabel()->text(), "问卷调查·二");
    // The option tap sent the first post and this sends the second. After the second attempt the
    // loop ends, and the tap below it sends the third.
    if (attempt == 1) tapNext(*cell);
  }
  tapNext(*cell);
  ASSERT_TRUE(waitForRequests("/api/v1/question/answer/select/2", 3));
  ASSERT_TRUE(waitForRequests(kListPath, 2));
  const Json body = lastAnswerBody("/api/v1/question/answer/select/2");
  EXPECT_FALSE(body.contains("steps"));
  EXPECT_FALSE(body.contains("answers"));
  ASSERT_TRUE(body.contains("answers2"));
  EXPECT_EQ(Json::parse(body["answers2"].get<std::string>()),
            (Json::array({{{"questionId", "21"}, {"answer", {"否"}}}})));
}

TEST_F(QuestionnaireCellTest, InfoFormStopsAtTheFirstEmptyFieldThenSends) {
  Json list = Json::array({questionItem("31", "姓名", "3"), questionItem("32", "电话", "3"),
                           questionItem("33", "地址", "3"), questionItem("34", "性别", "1")});
  serve(questionData("3", list));
  scenario()
      .on("operations", "POST", "/api/v1/question/answer/select/3")
      .replyJson(okReply(questionData("3", Json::array())));
  auto cell = makeShownCell();
  bindAndLoad(*cell);
  // Step 3 shows all its questions together as a form in a scroll view of its own. There is no
  // countdown to wait for: the next button is enabled at once and already has the submit title.
  EXPECT_TRUE(cell->contentScroll()->isHidden());
  EXPECT_FALSE(cell->informationScroll()->isHidden());
  EXPECT_TRUE(cell->nextBtn()->isEnabled());
  EXPECT_EQ(cell->nextBtnTitle(), "提交答案");
  // Form fields are tagged 800 plus their place in the list, so the fourth question is 803. It
  // gets a text field as well, although its type is 1.
  auto field = [&cell](int i) {
    return std::dynamic_pointer_cast<platform::TextField>(
        cell->informationScroll()->viewWithTag(800 + i));
  };
  ASSERT_NE(field(3), nullptr);
  EXPECT_NE(driver().find(platform::testing::ViewQuery::text("电话：")), nullptr);
  // Index 1 is left empty. The fields after it are filled, so the message can only name "电话",
  // built from that question's title.
  for (int i : {0, 2, 3}) field(i)->setText("值" + std::to_string(i));
  tapNext(*cell);
  EXPECT_EQ(hud().errorTexts().back(), "请先填写电话");
  EXPECT_EQ(requestsTo("/api/v1/question/answer/select/3"), 0u);

  scenario().clear();
  // The list now comes back with status "1", so the reload after the post ends on the finished
  // notice instead of an empty form.
  serve(questionData("3", list, "1"));
  scenario()
      .on("operations", "POST", "/api/v1/question/answer/select/3")
      .replyJson(okReply(questionData("3", Json::array())));
  field(1)->setText("13800000000");
  tapNext(*cell);
  ASSERT_TRUE(waitForRequests(kListPath, 2));
  const Json body = lastAnswerBody("/api/v1/question/answer/select/3");
  ASSERT_TRUE(body.contains("answers3"));
  // The fourth answer is expected to be an empty array, though its field holds "值3"; that question
  // is of type 1 while the other three are of type 3.
  EXPECT_EQ(Json::parse(body["answers3"].get<std::string>()),
            (Json::array({{{"questionId", "31"}, {"answer", {"值0"}}},
                          {{"questionId", "32"}, {"answer", {"13800000000"}}},
                          {{"questionId", "33"}, {"answer", {"值2"}}},
                          {{"questionId", "34"}, {"answer", Json::array()}}})));
  EXPECT_EQ(hud().errorTexts().back(), "提交成功");
  EXPECT_EQ(cell->nosetLabel()->text(), "您已完成本轮问卷调查活动！");
  EXPECT_FALSE(cell->nosetLabel()->isHidden());
}

TEST_F(QuestionnaireCellTest, EmptyStepReadsOneOfNoneAndItsNextButtonDoesNothing) {
  serve(questionData("1", Json::array()));
  auto cell = makeShownCell();
  bindAndLoad(*cell);
  // The position is the index plus one and the total is the list size, so an empty list reads 0 +
  // 1 over 0.
  EXPECT_EQ(cell->count_label()->text(), "1/0");
  advance(3s);
  tapNext(*cell);
  settleReplies();
  EXPECT_EQ(requestsTo("/api/v1/question/answer/select/1"), 0u);
  // After the countdown the tap neither posts nor complains about a missing answer, as there is no
  // question to check.
  EXPECT_TRUE(hud().errorTexts().empty());
}

TEST_F(QuestionnaireCellTest, OptionsPastTheNineteenthShowTheirNumber) {
  std::vector<std::string> options;
  for (int i = 1; i <= 21; ++i) options.push_back("项" + std::to_string(i));
  serve(questionData("1", Json::array({questionItem("1", "多选", "2", options)})));
  auto cell = makeShownCell();
  bindAndLoad(*cell);
  // Options count from zero: 18 is the nineteenth and gets the letter S, while 19 is the twentieth
  // and gets "20." instead of a letter.
  EXPECT_EQ(option(*cell, 18)->text().rfind("S. 项19", 0), 0u);
  EXPECT_EQ(option(*cell, 19)->text().rfind("20. 项20", 0), 0u);
}

TEST_F(QuestionnaireCellTest, RuleButtonShowsTheRules) {
  serve(questionData("1", stepOneList()));
  auto cell = makeShownCell();
  bindAndLoad(*cell);
  ASSERT_TRUE(driver().tap(*cell->ruleBtn()).has_value());
  // The rules have to finish appearing before their text, which comes from the served data, can be
  // looked up.
  driver().settle();
  EXPECT_NE(driver().find(platform::testing::ViewQuery::text("问卷规则")), nullptr);
}

// ---- Portrait

class PorQuestionnaireCellTest : public QuestionnaireFixture<ZRPorQuestionnAireCell> {
 protected:
  PorQuestionnaireCellTest() : QuestionnaireFixture(platform::testing::ScreenSetup::portrait()) {}
};

TEST_F(PorQuestionnaireCellTest, SwitchFollowsTheExtraMenusAndOnlyMenuNineBinds) {
  serve(questionData("1", stepOneList()));
  struct SwitchCase {
    const char* name;
    Json extra;
    std::string menu;
    bool loads;
    bool switchShown;
  };
  // The switch needs both ids, "211" and "21", in the stored menus. The last case has both but
  // binds another menu, so nothing is loaded, the title stays empty and the switch stays hidden.
  const SwitchCase cases[] = {
      {"both", Json::array({{{"id", "211"}}, {{"id", "21"}}}), "9", true, true},
      {"questionnaire only", Json::array({{{"id", "21"}}}), "9", true, false},
      {"none", Json::array(), "9", true, false},
      {"other menu", Json::array({{{"id", "211"}}, {{"id", "21"}}}), "12", false, false},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    journal().clear();
    // Stored before the cell is made, so the cell finds this case's menus whenever it reads them.
    platform::UserDefaults::standardUserDefaults().setObject(c.extra, "kextraMenuArray");
    auto cell = makeCell({345, 510});
    show(cell);
    cell->binDataWithEvent(c.menu, nullptr, 1);
    settleReplies();
    EXPECT_EQ(requestsTo(kListPath), c.loads ? 1u : 0u);
    EXPECT_EQ(cell->switchBg()->isHidden(), !c.switchShown);
    EXPECT_EQ(cell->titleLabel()->text(), c.loads ? "问卷调查·一" : "");
    // Starts at -1 because 0 is the index the first button reports, so a block that was never
    // called cannot pass the check.
    long selected = -1;
    cell->setDay_selectBlock([&selected](long index) { selected = index; });
    if (c.switchShown) {
      ASSERT_TRUE(driver().tap(*cell->switchBtn0()).has_value());
      EXPECT_EQ(selected, 0);
    }
    cell->removeFromSuperview();
  }
}

// ---- 896 x 414: keyboard and pictures

class WideQuestionnaireTest : public QuestionnaireFixture<ZRQuestionnAireCell> {
 protected:
  WideQuestionnaireTest()
      : QuestionnaireFixture(platform::testing::ScreenSetup::landscape({896, 414})) {}
  // The page's design size of 545 by 367 is scaled for this wider screen, so the field and
  // keyboard positions are tested on scaled layout.
  platform::Size cellSize() const {
    return {platform::designScale(platform::DesignOrientation::Landscape, 545),
            platform::designScale(platform::DesignOrientation::Landscape, 367)};
  }
};

TEST_F(WideQuestionnaireTest, BottomFieldRisesAboveTheKeyboardAndComesBack) {
  Json list = Json::array();
  for (int i = 0; i < 3; ++i) list.push_back(questionItem(std::to_string(i), "项目", "3"));
  serve(questionData("3", list));
  auto cell = makeCell(cellSize());
  show(cell);
  bindAndLoad(*cell);
  // The third of three fields, and so the lowest one, which the keyboard would cover unless the
  // page moves.
  auto field = cell->informationScroll()->viewWithTag(802);
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(driver().tap(*field).has_value());
  advance(1s);
  const platform::Rect keyboard = platform::Keyboard::shared().frame();
  ASSERT_TRUE(platform::Keyboard::shared().isVisible());
  // Converting to a null view gives window coordinates, which can be compared with the keyboard's
  // frame. The field's bottom edge must end 10 above the keyboard's top; the small tolerance
  // allows for rounding in the scaled layout.
  const platform::Rect fieldOnScreen = field->convertRect(field->bounds(), nullptr);
  EXPECT_NEAR(fieldOnScreen.maxY(), keyboard.y() - 10, 1e-6);
  EXPECT_LT(cell->frame().y(), 0);
  // A tap on the form beside the fields ends editing; the page goes back.
  driver().tapAt(platform::testing::UIDriver::toScreen(*cell->informationScroll(), {5, 5}));
  advance(1s);
  EXPECT_FALSE(platform::Keyboard::shared().isVisible());
  // The whole cell was moved up, to a negative y, to raise the field, so y returning to 0 shows
  // that the move was undone.
  EXPECT_DOUBLE_EQ(cell->frame().y(), 0);
}

TEST_F(WideQuestionnaireTest, DoneOnTheAccessoryBarEndsFreeTextEditing) {
  serve(questionData("1", Json::array({questionItem("1", "建议", "4")})));
  auto cell = makeCell(cellSize());
  show(cell);
  bindAndLoad(*cell);
  ASSERT_TRUE(driver().tap(*cell->questionTextView()).has_value());
  advance(1s);
  ASSERT_TRUE(platform::Keyboard::shared().isVisible());
  // The page keeps track of the input being edited, and here that is the free-text box, not a form
  // field.
  EXPECT_EQ(cell->firstResponderTextF(), cell->questionTextView());
  auto done = driver().find(platform::testing::ViewQuery::text("完成"));
  ASSERT_NE(done, nullptr);
  ASSERT_TRUE(driver().tap(*done).has_value());
  advance(1s);
  EXPECT_FALSE(platform::Keyboard::shared().isVisible());
}

}  // namespace
}  // namespace gamesdk::questionnaire_testing
