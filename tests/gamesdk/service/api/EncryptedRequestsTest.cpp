// The encrypted requests under "/api/v1" and the privilege-4 GET against the
// stand-in operations server: the decrypted body of each, the
// recommendation layouts, the questionnaire chain and the download record.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/service/records/CoinShopRecords.h"
#include "gamesdk/service/records/QuestionnaireRecords.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/URLOpener.h"
#include "platform/ui/Screen.h"
#include "tests/gamesdk/service/api/ActivityApiTest.h"
#include "tests/support/SettleLimit.h"

namespace gamesdk::activity_testing {
namespace {

using platform::Json;
using VM = ZRJHPropsGiftsViewModel;

// Comparing the names on their own makes a missing or extra field easy to spot in a failure
// message.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// The test fixture adds the view model and the access to decrypted bodies; server, journal and HUD
// come from the base class.
class EncryptedRequestsTest : public ActivityApiTest {
 protected:
  // The decrypted body of the one request to `path`.
  Json bodyAt(const std::string& path) {
    // EXPECT is used because the function returns a value; a request that never came is then
    // reported again by the count below.
    EXPECT_TRUE(waitForRequest(path)) << path;
    const auto sent = journal().withPath("operations", path);
    // The count is tested first, so sent[0] is not touched when the journal is empty. The null
    // Json returned here makes the caller's comparison fail instead of reading a body that does
    // not exist.
    if (sent.size() != 1 || !sent[0].decryptedJson) {
      ADD_FAILURE() << path << ": " << sent.size() << " requests";
      return Json();
    }
    return *sent[0].decryptedJson;
  }
  // GoogleTest builds a new fixture for each test, so the view model is shared by the rows of one
  // test but not between tests.
  std::shared_ptr<VM> vm_ = std::make_shared<VM>();
};

// Sends six different requests first and checks them afterwards by path. Code "201" keeps the
// questionnaire from going on to its gift list, which would put a second request on that path and
// break the rule of one per path.
TEST_F(EncryptedRequestsTest, EachRequestSendsExactlyItsFields) {
  scenario().on("operations", "POST", "/api/v1/*").replyJson({{"code", "201"}});
  const auto role = testRole();
  // The booked game is sent as gameId 777, while the running game moves to currentGameId.
  ZRJHVoucherListModel game;
  game.ID = "777";
  game.openTime = "2026-12-20";
  game.gameName = "新游";
  game.gameBigIcon = "https://img.example/icon.png";
  // The download record cuts the time to whole seconds but still writes milliseconds:
  // 1765000000789 must arrive as 1765000000000.
  clock().setWallTime(platform::WallTime(std::chrono::milliseconds(1765000000789)));
  vm_->getShopListWithUserInfo(role, nullptr, nullptr);
  vm_->recommendAppointmentWithUserInfo(role, game, nullptr, nullptr);
  vm_->gameDownWithUserInfo(role, "888");
  vm_->getQuestionAireWithInfoModel(role, nullptr, nullptr);
  vm_->getQuestionGiftListWithThemeId("T9", nullptr, nullptr);
  // "steps" does not stay in the body: its value 2 becomes the last segment of the path. "answers"
  // is already JSON text and is passed on as text.
  Json answers = {{"steps", "2"}, {"answers", "[\"A\"]"}, {"themeId", "T9"}};
  vm_->submitQuestionAireWithInfoModel(role, answers, nullptr, nullptr);

  // The bodies are complete, so a new field in a request needs a new entry here. The answer
  // request expects kFacadePlatformId where others expect "9".
  const struct {
    const char* path;
    Json body;
  } rows[] = {
      {"/api/v1/gameRecommend/findGameRecommendList",
       {{"gameId", kBundleGameId}, {"platformId", "9"}, {"userId", "10001"}}},
      {"/api/v1/download/bookingGameLog/insert",
       {{"currentGameId", kBundleGameId},
        {"gameId", "777"},
        {"platformId", "9"},
        {"userId", "10001"},
        {"openTime", "2026-12-20"},
        {"gameName", "新游"},
        {"gameIcon", "https://img.example/icon.png"}}},
      {"/api/v1/newStat/downloadLog/add",
       {{"gameId", kBundleGameId},
        {"identification", platform::DeviceInfo::current().identifierForVendor()},
        {"platformId", "9"},
        {"serviceId", "12"},
        {"targetGameId", "888"},
        {"osType", "2"},
        {"clickDownloadTime", "1765000000000"}}},
      {"/api/v1/question/list",
       {{"superUserId", "10001"},
        {"gameId", kBundleGameId},
        {"roleId", "S-77"},
        {"playerId", "G-55"},
        {"roleName", "剑客 A&B"}}},
      {"/api/v1/question/questionGift/list", {{"gameId", kBundleGameId}, {"themeId", "T9"}}},
      {"/api/v1/question/answer/select/2",
       {{"answers", "[\"A\"]"},
        {"themeId", "T9"},
        {"superUserId", "10001"},
        {"roleId", "S-77"},
        {"playerId", "G-55"},
        {"roleName", "剑客 A&B"},
        {"gameId", kBundleGameId},
        {"platformId", kFacadePlatformId},
        {"serviceId", "12"}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    const Json body = bodyAt(row.path);
    // Checked before the values, so that a wrong set of fields is reported as names.
    EXPECT_EQ(keysOf(body), keysOf(row.body));
    EXPECT_EQ(body, row.body);
    const auto sent = journal().withPath("operations", row.path);
    ASSERT_FALSE(sent.empty());
    // This looks at the raw body as it was sent, not at the decrypted one.
    EXPECT_EQ(sent[0].body.find('\n'), std::string::npos) << "one line";
  }
  // The method changes the object it is given; a caller that sends the same answers again has to
  // put "steps" back first.
  EXPECT_FALSE(answers.contains("steps")) << "taken out of the caller's dictionary";
}

// The slashes in "2/../x" are escaped to "2%2F..%2Fx". Left as they are, they would split into
// segments and lead to another path.
TEST_F(EncryptedRequestsTest, StepsFromTheServerStayOnePathSegment) {
  scenario().on("operations", "POST", "/api/v1/*").replyJson({{"code", "201"}});
  Json answers = {{"steps", "2/../x"}, {"themeId", "T9"}};
  vm_->submitQuestionAireWithInfoModel(testRole(), answers, nullptr, nullptr);
  // Waits for any request rather than for the expected path, so a wrong path shows up in the
  // comparison below and not as a timeout.
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return journal().size() >= 1; },
                                              ::test_support::kSettleLimit));
  const auto sent = journal().snapshot();
  EXPECT_EQ(sent[0].path, "/api/v1/question/answer/select/2%2F..%2Fx");
  ASSERT_TRUE(sent[0].decryptedJson);
  EXPECT_FALSE(sent[0].decryptedJson->contains("steps"));
}

// Pairs the "data" of one reply with the text describeSections must give for it in each
// orientation.
struct RecommendCase {
  const char* name;
  Json data;
  const char* portrait;
  const char* landscape;
};

// "title(second)[type]:game flags,..." per section.
std::string describeSections(const std::vector<ZRJHGameRecommendListModel>& sections) {
  // Puts titles, type, order and flags into one line, so a layout is compared as a whole: "s1Y" is
  // game s1 with lanIsYugaoShoufa set, "s1S" the same game with lanIsShoufa.
  std::string text;
  for (const auto& section : sections) {
    text += section.sectionTitle + "(" + section.secondTitle + ")[" +
            std::to_string(section.sectionType) + "]:";
    for (const auto& game : section.voucherList)
      text += game.ID + (game.lanIsYugaoShoufa ? "Y" : "") + (game.lanIsShoufa ? "S" : "") + ",";
    text += ";";
  }
  return text;
}

// The same reply is laid out in two ways. Portrait gives each group its own section and sets no
// flag; landscape moves the starting games into the trailer section when there is one.
TEST_F(EncryptedRequestsTest, RecommendationsFollowTheOrientationAtReplyTime) {
  const Json t1 = {{"id", "t1"}}, t2 = {{"id", "t2"}}, s1 = {{"id", "s1"}}, s2 = {{"id", "s2"}},
             q1 = {{"id", "q1"}};
  // With trailers, landscape shows the starting title as the second title and marks those games Y.
  // Without trailers they keep their own section and are marked S. The bare 5 among the
  // high-quality games is skipped, and an empty list still runs the callback, with no sections.
  const RecommendCase rows[] = {
      {"two trailers, one starting",
       {{"trailerGames", {t1, t2}}, {"theStartingGames", {s1}}},
       "新游预告()[0]:t1,t2,;新游首发()[1]:s1,;",
       "新游预告(新游首发)[0]:t1,t2,s1Y,;"},
      {"two starting only",
       {{"theStartingGames", {s1, s2}}},
       "新游首发()[1]:s1,s2,;",
       "新游首发()[1]:s1S,s2S,;"},
      {"all three",
       {{"trailerGames", {t1}}, {"theStartingGames", {s1}}, {"highQualityGames", {q1, 5}}},
       "新游预告()[0]:t1,;新游首发()[1]:s1,;精品推荐()[2]:q1,;",
       "新游预告(新游首发)[0]:t1,s1Y,;精品推荐()[2]:q1,;"},
      {"empty", {{"trailerGames", Json::array()}}, "", ""},
  };
  for (const auto& row : rows) {
    for (const bool landscape : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (landscape ? " landscape" : " portrait"));
      // The orientation is state shared through Screen::main(), so each pass sets it instead of
      // relying on the one before.
      platform::Screen::main().setOrientation(landscape
                                                  ? platform::InterfaceOrientation::LandscapeLeft
                                                  : platform::InterfaceOrientation::Portrait);
      scenario()
          .on("operations", "POST", "/api/v1/gameRecommend/findGameRecommendList")
          .replyJson({{"code", 200}, {"data", row.data}});
      auto record = std::make_shared<CallRecord>();
      vm_->getShopListWithUserInfo(
          testRole(),
          [record](const auto& sections) { record->record(describeSections(sections)); },
          [record](const auto&) { record->record("failure"); });
      ASSERT_TRUE(waitForCalls(*record, 1));
      EXPECT_EQ(record->calls().front(), landscape ? row.landscape : row.portrait);
      // These results arrive on the main queue, unlike the signed claims, which answer on the
      // session queue.
      EXPECT_EQ(record->onMain(), std::vector<bool>{true});
    }
  }
}

// The first reply supplies the theme, a second request fetches its gifts, and the theme is handed
// over once both have answered.
TEST_F(EncryptedRequestsTest, TheQuestionnaireSucceedsOnlyAfterItsGiftListAnswered) {
  // Three kinds of contents: an array in text form gives the options 甲 and 乙, while plain text and
  // a JSON string that is no array give none. Those questions still stay in the list.
  scenario()
      .on("operations", "POST", "/api/v1/question/list")
      .replyJson({{"code", "200"},
                  {"data",
                   {{"themeId", "T9"},
                    {"list",
                     {{{"id", "1"}, {"contents", "[\"甲\",\"乙\"]"}},
                      {{"id", "2"}, {"contents", "plain text"}},
                      {{"id", "3"}, {"contents", "\"fragment\""}}}}}}});
  // An empty calls text stands for no callback at all: when the gift list is refused or
  // unreachable, neither success nor failure runs.
  const struct {
    const char* name;
    devserver::Reply giftReply;
    std::string calls;
  } rows[] = {
      {"gifts answered",
       devserver::Reply::json(
           {{"code", "200"}, {"data", {{{"items", {{{"mid", "5"}, {"amount", "2"}}}}}}}}),
       "T9 gifts:5x2 options:甲,乙|||"},
      {"gift list refused", devserver::Reply::json({{"code", "500"}}), ""},
      {"gift list unreachable", devserver::Reply::drop(), ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    journal().clear();
    scenario().on("operations", "POST", "/api/v1/question/questionGift/list").reply(row.giftReply);
    auto record = std::make_shared<CallRecord>();
    vm_->getQuestionAireWithInfoModel(
        testRole(),
        [record](const ZRJHQuestionAireModel& theme) {
          std::string text = theme.themeId + " gifts:";
          for (const auto& gift : theme.questionGiftList) text += gift.mid + "x" + gift.amount;
          text += " options:";
          for (const auto& question : theme.list) {
            // Each question closes with a bar, so "甲,乙|||" reads as two options, then two
            // questions without any. A star would mark an option that is already selected.
            for (size_t i = 0; i < question.options.size(); ++i)
              text += (i ? "," : "") + question.options[i].content +
                      (question.options[i].isSelected ? "*" : "");
            text += "|";
          }
          record->record(text);
        },
        [record](const auto&) { record->record("failure"); });
    ASSERT_TRUE(waitForRequest("/api/v1/question/questionGift/list"));
    // Waiting for a call in the other rows would only run into the limit and fail.
    if (!row.calls.empty()) {
      ASSERT_TRUE(waitForCalls(*record, 1));
    }
    // Gives an unwanted callback time to appear before the record is compared.
    settleReplies();
    // An empty text has to become an empty list, not a list that holds one empty text.
    EXPECT_EQ(record->calls(),
              row.calls.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.calls});
    const auto giftRequest = journal().withPath("operations", "/api/v1/question/questionGift/list");
    ASSERT_EQ(giftRequest.size(), 1u);
    // T9 comes from the first reply, which ties the second request to it.
    EXPECT_EQ(giftRequest[0].bodyField("themeId"), "T9");
  }
}

// The data is handed over as text: 42 becomes "42", and a missing value or an object becomes ""
// with the callback still running. A refused request runs neither callback.
TEST_F(EncryptedRequestsTest, FindPrivilegeFourGetsItsPathAndDataAsText) {
  const struct {
    const char* name;
    Json reply;
    std::vector<std::string> calls;
  } rows[] = {
      {"text", {{"code", "200"}, {"data", "11,14"}}, {"11,14"}},
      {"number", {{"code", 200}, {"data", 42}}, {"42"}},
      {"missing", {{"code", "200"}}, {""}},
      {"object", {{"code", "200"}, {"data", {{"a", 1}}}}, {""}},
      {"refused", {{"code", "500"}, {"data", "x"}}, {}},
  };
  auto role = testRole();
  // A slash in the role id shows that it is escaped: it has to arrive as S%2F77, one segment of
  // the path.
  role.superrole_id = "S/77";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    journal().clear();
    const std::string path = "/api/v1/privileges/api/findPrivilege4/101996/S%2F77";
    scenario().on("operations", "GET", path).replyJson(row.reply);
    auto record = std::make_shared<CallRecord>();
    vm_->findPrivilege4WithInfoModel(
        role, [record](const std::string& text) { record->record(text); },
        [record](const auto&) { record->record("failure"); });
    ASSERT_TRUE(waitForRequest(path));
    if (!row.calls.empty()) {
      ASSERT_TRUE(waitForCalls(*record, 1));
    }
    EXPECT_EQ(record->calls(), row.calls);
    // Built to the length of the record, so the check also holds for the refused row, where
    // nothing was called.
    EXPECT_EQ(record->onMain(), std::vector<bool>(record->size(), true));
    // The target would include a query string, so equality with the path rules one out.
    EXPECT_EQ(journal().snapshot().front().target, path) << "no query";
  }
}

// On success the msg of the reply is the address to open; on a refusal it is the text for the HUD.
TEST_F(EncryptedRequestsTest, TheDownloadRecordOpensOnlyWebAddressesAndShowsRefusals) {
  // Both the custom scheme and the empty address come with code "200", yet they open nothing and
  // show nothing.
  const struct {
    const char* name;
    Json reply;
    std::vector<std::string> opened;
    std::vector<std::string> hudTexts;
  } rows[] = {
      {"https",
       {{"code", "200"}, {"msg", "https://dl.example/game.ipa"}},
       {"https://dl.example/game.ipa"},
       {}},
      {"other scheme", {{"code", "200"}, {"msg", "weixin://dl/business"}}, {}, {}},
      {"empty", {{"code", "200"}, {"msg", ""}}, {}, {}},
      {"refused", {{"code", "500"}, {"msg", "下载已关闭"}}, {}, {"下载已关闭"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    journal().clear();
    hud().clear();
    // A new opener for each row starts with no records, so addresses opened by earlier rows do not
    // count.
    platform::ApplicationContext::current().registerSingleton(
        std::make_shared<platform::URLOpener>());
    scenario().on("operations", "POST", "/api/v1/newStat/downloadLog/add").replyJson(row.reply);
    vm_->gameDownWithUserInfo(testRole(), "888");
    ASSERT_TRUE(waitForRequest("/api/v1/newStat/downloadLog/add"));
    // The result of the wait is not checked, because the two comparisons below report a shortfall
    // along with what was actually there.
    platform::mainQueue()->runUntil(
        [&] {
          return platform::URLOpener::shared().records().size() >= row.opened.size() &&
                 hud().errorTexts().size() >= row.hudTexts.size();
        },
        10s);
    EXPECT_EQ(platform::URLOpener::shared().openedURLs(), row.opened);
    EXPECT_EQ(hud().errorTexts(), row.hudTexts);
  }
}

}  // namespace
}  // namespace gamesdk::activity_testing
