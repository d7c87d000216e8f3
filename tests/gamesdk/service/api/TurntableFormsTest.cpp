// The turntable's draws and claims compared whole with what the stand-in
// operations server received: every field in its order and its value, the
// five-digit random and a sign the server accepts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gamesdk/service/api/ZREventHandleViewModel.h"
#include "tests/gamesdk/service/api/ActivityApiTest.h"

namespace gamesdk::activity_testing {
namespace {

using TT = ZREventHandleViewModel;

// One call to send and the three form fields that differ between calls. The role is passed in as
// an argument, so the lambdas need no captures.
struct FormRow {
  const char* path;
  std::function<void(const TT&, const ZRJSuperRoleModel&)> send;
  const char* menuId;
  const char* goodId;
  const char* remarks;
};

class TurntableFormsTest : public ActivityApiTest {};

TEST_F(TurntableFormsTest, EachDrawAndClaimSendsItsWholeSignedForm) {
  // One wildcard rule answers all five paths. The callbacks are null, so the test judges only what
  // the server received.
  scenario().on("operations", "POST", "/getprop/*").replyJson({{"code", "201"}, {"msg", "m"}});
  const auto role = testRole();
  const FormRow rows[] = {
      {"/getprop/welfare",
       [](const TT& tt, const auto& r) {
         // The second argument ends up in remarks, while good_id stays "1".
         tt.getpropWelfareWithMenuID("12", "5", r, "/getprop/welfare", nullptr, nullptr);
       },
       "12", "1", "5"},
      {"/getprop/superwelfare",
       [](const TT& tt, const auto& r) {
         tt.getpropWelfareWithMenuID("13", "2", r, "/getprop/superwelfare", nullptr, nullptr);
       },
       "13", "1", "2"},
      {"/getprop/bug",
       [](const TT& tt, const auto& r) {
         tt.getpropBugWelfareWithMenuID("15", r, nullptr, nullptr);
       },
       "15", "1", "1"},
      {"/getprop/superprop",
       [](const TT& tt, const auto& r) {
         // The id "88" travels in remarks under the menu id "13". The bugsnum claim below puts its
         // id "6" in good_id instead and leaves remarks at "1".
         tt.getsuperpropWelfareWithMID("88", r, nullptr, nullptr);
       },
       "13", "1", "88"},
      {"/getprop/bugsnum",
       [](const TT& tt, const auto& r) { tt.getpropBugsnumWithID("6", r, nullptr, nullptr); }, "15",
       "6", "1"},
  };
  TT turntable;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    row.send(turntable, role);
    // The call returns before its request is known to have arrived, so the journal is read only
    // after this wait.
    ASSERT_TRUE(waitForRequest(row.path));
    const auto sent = journal().withPath("operations", row.path);
    ASSERT_EQ(sent.size(), 1u);
    const auto& form = sent.front().form;
    // The random and the sign change from call to call, so they are checked on their own here and
    // then copied into the expected form. A missing random becomes an empty text and fails the
    // length check with 0 against 5.
    const auto random = devserver::fieldValue(form, "random").value_or("");
    EXPECT_EQ(random.size(), 5u);
    EXPECT_EQ(random.find_first_not_of("0123456789"), std::string::npos) << random;
    EXPECT_EQ(sent.front().sign, devserver::SignCheck::Valid) << sent.front().signNote;
    const auto sign = devserver::fieldValue(form, "sign").value_or("");
    // All twelve fields are compared as one list, so an extra, missing or misplaced field fails as
    // well as a wrong value. The role's superrole_id goes out as role_id, and its role_id as
    // player_id.
    const devserver::FieldList expected = {{"game_id", kBundleGameId},
                                           {"role_id", role.superrole_id},
                                           {"role_name", role.role_name},
                                           {"server_id", role.service_id},
                                           {"menu_id", row.menuId},
                                           {"good_id", row.goodId},
                                           {"platform_id", role.platform_id},
                                           {"super_user_id", role.super_user_id},
                                           {"player_id", role.role_id},
                                           {"remarks", row.remarks},
                                           {"random", random},
                                           {"sign", sign}};
    EXPECT_EQ(form, expected);
  }
}

}  // namespace
}  // namespace gamesdk::activity_testing
