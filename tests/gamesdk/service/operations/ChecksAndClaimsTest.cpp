// The lucky-gift claim and the two checks the pop-up queue runs before its
// level and questionnaire pop-ups.
#include "tests/gamesdk/service/operations/OperationsServiceTest.h"

namespace gamesdk::operations_testing {
namespace {

// The tests here walk a table of replies or themes and send one request or none for a row. Each
// keeps a running count in sent, because the request log covers the whole test: a row waits for
// the next count, then reads the last journal entry of its path as its own.
class ChecksAndClaimsTest : public OperationsServiceTest {
 protected:
  std::shared_ptr<const ZRJSuperRoleModel> role_ =
      std::make_shared<const ZRJSuperRoleModel>(opsRole());
};

// Code 200 shows the client's own thanks (the server only says "success"), code 400 shows the
// server's msg as it came, and code 201 shows nothing, although it carries a msg too.
TEST_F(ChecksAndClaimsTest, TheLuckyGiftClaimIsSignedAndThankedOnlyOnSuccess) {
  const struct {
    Json reply;
    std::vector<std::string> hud;
  } rows[] = {
      {Json{{"code", 200}, {"msg", "success"}}, {"领取成功"}},
      {Json{{"code", 400}, {"msg", "已领取"}}, {"已领取"}},
      {Json{{"code", 201}, {"msg", "活动已结束"}}, {}},
  };
  // luckyGiftBtnClick takes no argument, so the role whose ids the form must carry is set on the
  // shared tool first.
  ZRJHTool::sharedInstance().setRoleinfo(role_);
  size_t sent = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.reply.dump());
    scenario().on("operations", "POST", "/boot/luck").replyJson(row.reply);
    hud().clear();
    ZRJHTool::sharedInstance().luckyGiftBtnClick();
    ASSERT_TRUE(waitForRequests("/boot/luck", ++sent));
    // For the row that expects no text this condition holds at once, so the settle below is what
    // gives an unwanted text the chance to appear before the comparison.
    platform::mainQueue()->runUntil([&] { return hud().errorTexts().size() >= row.hud.size(); },
                                    10s);
    driver().settle();
    EXPECT_EQ(hud().errorTexts(), row.hud);
    const auto entry = journal().withPath("operations", "/boot/luck").back();
    EXPECT_EQ(entry.sign, devserver::SignCheck::Valid) << entry.signNote;
    for (const char* field : {"menu_id", "good_id", "remarks"})
      EXPECT_EQ(entry.formField(field), std::optional<std::string>("1")) << field;
    EXPECT_EQ(entry.formField("role_id"), std::optional<std::string>("S-77"));
    EXPECT_EQ(entry.formField("player_id"), std::optional<std::string>("G-55"));
    EXPECT_EQ(entry.formField("platform_id"), std::optional<std::string>("9"));
  }
}

// The callback runs only for a record that has items: an empty items array and a refusal both
// leave shown empty.
TEST_F(ChecksAndClaimsTest, TheLevelCheckHandsOnARecordWithItems) {
  const struct {
    const char* name;
    Json reply;
    size_t shown;
  } rows[] = {
      {"items", Json(), 1},
      {"no items", Json{{"code", 200}, {"data", Json{{"money", "6"}, {"items", Json::array()}}}},
       0},
      {"refused", Json{{"code", 500}, {"msg", "busy"}}, 0},
  };
  size_t sent = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A null reply sets nothing, so this row gets the answer the scenario already serves. It has
    // to stay first, since a reply set by a later row would replace that answer.
    if (!row.reply.is_null())
      scenario().on("operations", "GET", "/boot/level").replyJson(row.reply);
    std::vector<ZRJHTimeLevelModel> shown;
    ZRJHTool::sharedInstance().bootLevelWith(
        role_, {}, [&](const ZRJHTimeLevelModel& model) { shown.push_back(model); });
    ASSERT_TRUE(waitForRequests("/boot/level", ++sent));
    ASSERT_EQ(shown.size(), row.shown);
    const auto entry = journal().withPath("operations", "/boot/level").back();
    EXPECT_EQ(entry.sign, devserver::SignCheck::Valid) << entry.signNote;
    EXPECT_EQ(entry.queryField("level"), std::optional<std::string>("10"));
    EXPECT_EQ(entry.queryField("platform_id"), std::optional<std::string>("9"));
    if (row.shown) {
      EXPECT_EQ(shown[0].title, "等级限购");
      EXPECT_EQ(shown[0].items.size(), 2u);
    }
  }
}

// Themes 1 and 2 send a request and hand on its record. Theme 3 calls back at once without a
// record and without a request, while 5 and the empty theme do neither.
TEST_F(ChecksAndClaimsTest, TheQuestionnaireCheckAsksForThemesOneAndTwoOnly) {
  const struct {
    const char* theme;
    bool asks;
    size_t shown;
    bool withRecord;
  } rows[] = {
      {"1", true, 1, true},   {"2", true, 1, true},  {"3", false, 1, false},
      {"5", false, 0, false}, {"", false, 0, false},
  };
  size_t sent = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.theme);
    // The optional keeps two outcomes apart: a call without a record adds an empty element, no
    // call adds none.
    std::vector<std::optional<ZRJHQuestionGiftModel>> shown;
    ZRJHTool::sharedInstance().questionIndexWith(
        role_, row.theme, {},
        [&](const std::optional<ZRJHQuestionGiftModel>& model) { shown.push_back(model); });
    if (row.asks) {
      ASSERT_TRUE(waitForRequests("/question/index", ++sent));
      const auto entry = journal().withPath("operations", "/question/index").back();
      EXPECT_EQ(entry.queryField("theme_id"), std::optional<std::string>(row.theme));
      EXPECT_EQ(entry.queryField("player_id"), std::optional<std::string>("G-55"));
      // Unlike the claim and the level check, this request goes out without a sign field.
      EXPECT_FALSE(entry.queryField("sign").has_value());
    } else {
      // No request is expected, so there is nothing to wait for; letting replies settle first
      // gives the count below a meaning.
      settleReplies();
    }
    EXPECT_EQ(requests("/question/index"), sent);
    ASSERT_EQ(shown.size(), row.shown);
    if (row.shown) {
      EXPECT_EQ(shown[0].has_value(), row.withRecord);
    }
  }
}

}  // namespace
}  // namespace gamesdk::operations_testing
