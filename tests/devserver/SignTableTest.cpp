/*
 * Checks how a SignTable finds the row for a path, joins the values of that row's fields in row
 * order, adds the key and compares the MD5 with the form's sign. The expected texts are written
 * out by hand, so they pin the field order of both rule sets independently of the table's own
 * signing. Later tests cover the row lookup, signing a form through the table, and the notes that
 * come with a result.
 */
#include "devserver/lib/SignTable.h"

#include <gtest/gtest.h>

#include "devserver/lib/SignRules.h"
#include "platform/crypto/Md5.h"

namespace devserver {
namespace {

constexpr const char* kTableKey = "0123456789abcdef0123456789abcdef";

SignTable sdkTable() {
  SignTable table(kTableKey);
  table.add(sdkServerSignRules());
  return table;
}

SignTable operationsTable() {
  SignTable table(kTableKey);
  table.add(operationsServerSignRules());
  return table;
}

// signedText is the joined values without the key, which is added here. The list is taken by
// value, so a test can sign the same base form several times with different texts.
FieldList withSign(FieldList fields, const std::string& signedText) {
  fields.emplace_back("sign", platform::md5Hex(signedText + kTableKey));
  return fields;
}

// Drops the note, so that the assertions compare the outcome alone.
SignCheck check(const SignTable& table, std::string_view path, const FieldList& fields) {
  return table.check(path, fields).check;
}

// The role text is "u1", "748", "s9" and "54321" run together; role_name is sent but not signed.
// The order form lists its fields in another order than they are signed, so values must be looked
// up by name. The pay path carries a query, which must not keep its row from being found.
TEST(SignTable, SdkServerOrders) {
  const auto table = sdkTable();
  // Role: player id, game id, server id, random, key.
  EXPECT_EQ(check(table, "/role/index",
                  withSign({{"super_user_id", "u1"},
                            {"game_id", "748"},
                            {"service_id", "s9"},
                            {"role_name", "不签名"},
                            {"random", "54321"}},
                           "u1748s954321")),
            SignCheck::Valid);
  // Order: player id, platform id, game order number, game id, random, key.
  EXPECT_EQ(check(table, "/order/index",
                  withSign({{"game_id", "748"},
                            {"game_order_sn", "G-1"},
                            {"platform_id", "256"},
                            {"super_user_id", "u1"},
                            {"random", "10000"}},
                           "u1256G-174810000")),
            SignCheck::Valid);
  // Pay page (query of a GET): order id, pay way, random, key.
  EXPECT_EQ(
      check(table, "/pay/index?order_id=O1",
            withSign({{"order_id", "O1"}, {"pay_type", "2"}, {"random", "99999"}}, "O1299999")),
      SignCheck::Valid);
}

TEST(SignTable, RefusesWrongOrMissingSigns) {
  const auto table = sdkTable();
  // This base form has no sign; each check below adds its own or leaves it out.
  const FieldList role = {
      {"super_user_id", "u1"}, {"game_id", "748"}, {"service_id", "s9"}, {"random", "54321"}};
  // The right values with the first two swapped: the order of the fields is part of the sign.
  EXPECT_EQ(check(table, "/role/index", withSign(role, "748u1s954321")),
            SignCheck::Invalid);  // order
  EXPECT_EQ(check(table, "/role/index", withSign(role, "u1748s9")),
            SignCheck::Invalid);  // no random
  auto upper = role;
  // A sign that does not even have the length of an MD5 text is an ordinary mismatch, not a
  // separate outcome.
  upper.emplace_back("sign", "ABC");
  EXPECT_EQ(check(table, "/role/index", upper), SignCheck::Invalid);
  // On a path with a row, a missing sign counts as Invalid. NotSigned is kept for paths without a
  // row, whatever the form holds.
  EXPECT_EQ(check(table, "/role/index", role), SignCheck::Invalid);
  EXPECT_EQ(check(table, "/init", role), SignCheck::NotSigned);
  // The row for "/role/index" has no trailing slash, so it does not cover paths below it.
  EXPECT_EQ(check(table, "/role/index/extra", role), SignCheck::NotSigned);
}

// The long text is menu_id "10", good_id "5", then "256", "U1", "R9", "P1", "S1", "748", remarks
// "9" and the random. The short form lacks menu_id and good_id, and its text starts at "256":
// nothing stands in for the two, so the same text with "11" in front is refused. The random sits
// in a second literal, which the compiler joins to the first.
TEST(SignTable, ActivityFormLongAndShort) {
  const auto table = operationsTable();
  const FieldList role = {{"game_id", "748"},  {"role_id", "R9"},      {"role_name", "x"},
                          {"server_id", "S1"}, {"platform_id", "256"}, {"super_user_id", "U1"},
                          {"player_id", "P1"}};
  auto full = role;
  full.insert(full.end(),
              {{"menu_id", "10"}, {"good_id", "5"}, {"remarks", "9"}, {"random", "12345"}});
  EXPECT_EQ(check(table, "/getprop/holiday",
                  withSign(full,
                           "105256U1R9P1S17489"
                           "12345")),
            SignCheck::Valid);
  EXPECT_EQ(check(table, "/neworder/index",
                  withSign(full,
                           "105256U1R9P1S17489"
                           "12345")),
            SignCheck::Valid);
  auto brief = role;
  brief.insert(brief.end(), {{"remarks", "1"}, {"random", "12345"}});
  EXPECT_EQ(check(table, "/shop/coins",
                  withSign(brief,
                           "256U1R9P1S17481"
                           "12345")),
            SignCheck::Valid);
  EXPECT_EQ(check(table, "/shop/coins",
                  withSign(brief,
                           "11256U1R9P1S17481"
                           "12345")),
            SignCheck::Invalid);
}

// These paths each have their own field order. The online report signs "748", "R9", "S1", "U1",
// "22222" and leaves player_level out, while the level report does sign its level, "30", just
// before the random. The crash text is osType "2", gameId "748", channelId "256", the time and
// then osVersion "17.0".
TEST(SignTable, OwnOrdersOfReportsAndCrash) {
  const auto table = operationsTable();
  EXPECT_EQ(check(table, "/report/online",
                  withSign({{"super_user_id", "U1"},
                            {"game_id", "748"},
                            {"role_id", "R9"},
                            {"server_id", "S1"},
                            {"player_level", "3"},
                            {"random", "22222"}},
                           "748R9S1U122222")),
            SignCheck::Valid);
  EXPECT_EQ(check(table, "/boot/level",
                  withSign({{"game_id", "748"},
                            {"role_id", "R9"},
                            {"server_id", "S1"},
                            {"platform_id", "256"},
                            {"level", "30"},
                            {"random", "22222"}},
                           "748R9S12563022222")),
            SignCheck::Valid);
  // The crash report has no random; one sent anyway is not signed.
  EXPECT_EQ(check(table, "/crash/index",
                  withSign({{"osType", "2"},
                            {"osVersion", "17.0"},
                            {"time", "1700000000"},
                            {"channelId", "256"},
                            {"gameId", "748"},
                            {"random", "12345"}},
                           "27482561700000000"
                           "17.0")),
            SignCheck::Valid);
}

TEST(SignTable, RowsAreFoundExactlyThenByLongestPrefix) {
  SignTable table(kTableKey);
  // A row path ending in a slash covers what lies below it; one without a slash matches only
  // itself.
  table.add({{"/a/", {"x"}}, {"/a/b/", {"y"}}, {"/a/b/c", {"z"}}});
  EXPECT_EQ(table.ruleFor("/a/q")->path, "/a/");
  // Both "/a/" and "/a/b/" fit this path once the query is cut off, and the longer one wins.
  EXPECT_EQ(table.ruleFor("/a/b/q?k=v")->path, "/a/b/");
  EXPECT_EQ(table.ruleFor("/a/b/c")->path, "/a/b/c");
  EXPECT_EQ(table.ruleFor("/a/"), nullptr);  // a prefix row covers paths below it only
  EXPECT_EQ(table.ruleFor("/b"), nullptr);
  // Adding a row for a known path replaces the old one, so the count stays at three.
  table.add(SignRule{"/a/b/c", {"w"}});
  EXPECT_EQ(table.rules().size(), 3u);
  EXPECT_EQ(table.ruleFor("/a/b/c")->fields, std::vector<std::string>{"w"});
}

TEST(SignTable, SignedFieldsAreAccepted) {
  const auto table = sdkTable();
  // The given random is put into the form, and the stale sign "old" must not spoil the later
  // check. The signed text here is "ugs55555" plus the key.
  const auto fields = table.signedFields(
      "/role/index",
      {{"super_user_id", "u"}, {"game_id", "g"}, {"service_id", "s"}, {"sign", "old"}}, "55555");
  EXPECT_EQ(fieldValue(fields, "random"), "55555");
  EXPECT_EQ(check(table, "/role/index", fields), SignCheck::Valid);
  // Without a row the form comes back unchanged, with neither random nor sign added.
  EXPECT_EQ(table.signedFields("/init", {{"a", "1"}}), (FieldList{{"a", "1"}}));
}

TEST(SignTable, NotesNeverHoldTheKeyOrSign) {
  const auto table = sdkTable();
  const auto good = table.signedFields("/role/index", {{"super_user_id", "u"}});
  // One form signed by the table and one with a wrong sign, so the rule holds for both kinds of
  // note.
  for (const auto& fields : {good, FieldList{{"super_user_id", "u"}, {"sign", "x"}}}) {
    const auto result = table.check("/role/index", fields);
    EXPECT_EQ(result.note.find(kTableKey), std::string::npos);
    EXPECT_EQ(result.note.find(*fieldValue(good, "sign")), std::string::npos);
    // The note lists the signed field names in order, with the word "key" standing where the key
    // goes.
    EXPECT_NE(result.note.find("super_user_id,game_id,service_id,random,key"), std::string::npos);
  }
}

}  // namespace
}  // namespace devserver
