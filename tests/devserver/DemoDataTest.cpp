// The demo scenario shows what a player would see against a real server:
// its pictures are the site's own, the Mine page agrees with the coupon list,
// claims change what the next fetch shows, and every menu the tour opens has
// its own record.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "devserver/lib/DevServerPaths.h"
#include "platform/foundation/Files.h"
#include "platform/values/JsonText.h"
#include "platform/values/TextOf.h"
#include "tests/devserver/DemoDataFixture.h"

namespace devserver {
namespace {

TEST_F(DemoData, PicturesAreTheSitesOwn) {
  const auto document =
      platform::parseJson(platform::readWholeFile(demoScenarioFile()).value_or(""));
  ASSERT_TRUE(document.has_value());
  // The user centre's activity posts keep a broken and an empty picture on
  // purpose: a post reads without one.
  const std::set<std::string> brokenOnPurpose = {std::string(kChannel) + "Sdkdetail/gameActivity"};
  const std::set<std::string> pictureKeys = {"pic1", "gameBigIcon", "avatar", "headimage", "icon"};
  int pictures = 0;
  for (const auto& route : (*document)["routes"]) {
    const std::string path = route.value("path", "");
    if (brokenOnPurpose.contains(path)) continue;
    eachText(route, "", [&](const std::string& key, const std::string& text) {
      if (text.starts_with(kSitePictures)) {
        ++pictures;
        const auto file = defaultSiteRoot() / "images" / text.substr(kSitePictures.size());
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << path << ": " << text;
      } else if (pictureKeys.contains(key)) {
        ADD_FAILURE() << path << ": \"" << key << "\" is not a picture of the site: \"" << text
                      << "\"";
      }
    });
  }
  EXPECT_GT(pictures, 0);
}

TEST_F(DemoData, TheMinePageCountsTheUsableCoupons) {
  const auto agree = [&](const char* when) {
    Json mine = channel("sdkhomexiao/index");
    Json usable = channel("Sdkhomexiao/mycoupon", {{"status", "1"}, {"pagecode", "1"}});
    ASSERT_TRUE(usable["lists"].is_array()) << when;
    long long money = 0;
    for (const auto& coupon : usable["lists"])
      money += std::stoll(platform::textOf(coupon["coupon_money"]));
    EXPECT_EQ(platform::textOf(mine["c"]["coupon"]["count"]),
              std::to_string(usable["lists"].size()))
        << when;
    EXPECT_EQ(platform::textOf(mine["c"]["coupon"]["money"]), std::to_string(money)) << when;
  };
  agree("before the pay");
  const long long coinsBefore =
      std::stoll(platform::textOf(channel("sdkhomexiao/index")["c"]["uinfo"]["money"]));
  ASSERT_EQ(channel("TtbpayBillion/ttbnew")["z"], 1);
  agree("after the pay");
  EXPECT_LT(std::stoll(platform::textOf(channel("sdkhomexiao/index")["c"]["uinfo"]["money"])),
            coinsBefore);
  // The coupon the pay used is listed as used.
  Json used = channel("Sdkhomexiao/mycoupon", {{"status", "2"}, {"pagecode", "1"}});
  ASSERT_EQ(used["lists"].size(), 1u);
  EXPECT_EQ(used["lists"][0]["cid"], 301);
}

TEST_F(DemoData, BugTurntableDrawsAndClaimsShowOnTheNextFetch) {
  const auto bugList = [&] { return menu("15")["data"]["menu_info"]["list"]; };
  const auto claimed = [](Json list) {
    std::set<std::string> ids;
    for (const auto& rule : list["rules"])
      if (rule["is_get"] == 1) ids.insert(rule["id"].get<std::string>());
    return ids;
  };
  Json start = bugList();
  const auto chancesOf = [&](const std::string& ruleId) {
    for (const auto& rule : start["rules"])
      if (rule["id"] == ruleId) return rule["get_nums"].get<long long>();
    return 0LL;
  };
  long long chances = start["bugs_nums"].get<long long>();
  std::set<std::string> expectedClaimed = claimed(start);
  ASSERT_FALSE(expectedClaimed.contains("31"));
  ASSERT_FALSE(expectedClaimed.contains("32"));

  struct Step {
    const char* path;
    const char* ruleId;  // the claim's rule, or nullptr for a draw
  };
  // The tour's road: a draw and a claim in landscape, then in portrait.
  const Step road[] = {{"/getprop/bug", nullptr},
                       {"/getprop/bugsnum", "31"},
                       {"/getprop/bug", nullptr},
                       {"/getprop/bugsnum", "32"}};
  for (const auto& step : road) {
    FieldList form = {{"menu_id", "15"}, {"good_id", step.ruleId ? step.ruleId : "1"}};
    ASSERT_EQ(ask("operations", "POST", step.path, form)["code"], "200") << step.path;
    if (step.ruleId) {
      chances += chancesOf(step.ruleId);
      expectedClaimed.insert(step.ruleId);
    } else {
      --chances;
    }
    Json list = bugList();
    EXPECT_EQ(list["bugs_nums"].get<long long>(), chances)
        << step.path << " " << (step.ruleId ? step.ruleId : "");
    EXPECT_EQ(claimed(list), expectedClaimed)
        << step.path << " " << (step.ruleId ? step.ruleId : "");
  }
}

// The turntables always stop on their first segment (the spin's steps are
// fixed), so a draw's first prize is that segment and every prize is one of
// the wheel's segments, amount and all.
TEST_F(DemoData, TurntableDrawsWinTheSegmentsTheWheelShows) {
  struct Wheel {
    const char* menuId;
    const char* drawPath;
    const char* times;
  };
  const Wheel wheels[] = {
      {"12", "/getprop/welfare", "1"},      {"12", "/getprop/welfare", "5"},
      {"13", "/getprop/superwelfare", "1"}, {"13", "/getprop/superwelfare", "5"},
      {"15", "/getprop/bug", "1"},          {"15", "/getprop/bug", "1"}};
  for (const auto& wheel : wheels) {
    const std::string what = std::string(wheel.drawPath) + " x" + wheel.times;
    Json info = menu(wheel.menuId)["data"]["menu_info"];
    Json segments = info.contains("list") ? info["list"]["items"] : info["items"];
    ASSERT_EQ(segments.size(), 8u) << what;
    Json prizes = ask("operations", "POST", wheel.drawPath,
                      {{"menu_id", wheel.menuId}, {"remarks", wheel.times}})["data"]["list"];
    ASSERT_FALSE(prizes.empty()) << what;
    EXPECT_EQ(prizes.size(), std::stoul(wheel.times)) << what;
    EXPECT_EQ(prizes[0]["mid"], segments[0]["mid"]) << what << ": the wheel stops on the first";
    for (const auto& prize : prizes) {
      bool shown = false;
      for (const auto& segment : segments)
        shown = shown || (segment["mid"] == prize["mid"] && segment["name"] == prize["name"] &&
                          segment["amount"] == prize["amount"]);
      EXPECT_TRUE(shown) << what << ": " << prize.dump();
    }
  }
}

// The Tasks page's header counts the rows below it: done is claimed or ready
// to claim, and waiting is ready to claim.
TEST_F(DemoData, TheTasksPageCountsItsRows) {
  const auto reply = channelPage("Agreement/rw");
  ASSERT_TRUE(reply.has_value());
  const std::string& page = *reply;
  const auto count = [&](std::string_view needle) {
    int found = 0;
    for (auto at = page.find(needle); at != std::string::npos; at = page.find(needle, at + 1))
      ++found;
    return found;
  };
  const int claimed = count("btn done");
  const int ready = count("btn get");
  const int rows = count("class=\"task\"");
  const std::string done = std::to_string(claimed + ready) + "/" + std::to_string(rows);
  EXPECT_NE(page.find("<b>" + done + "</b><span>今日完成</span>"), std::string::npos) << done;
  EXPECT_NE(page.find("<b>" + std::to_string(ready) + "</b><span>待领取</span>"),
            std::string::npos);
}

// A claim the tour makes in a menu shows that entry claimed on the menu's
// next fetch (the claim button greys, the claimable marker goes).
TEST_F(DemoData, PrivilegeAndCabinetClaimsShowOnTheNextFetch) {
  struct Claim {
    const char* menuId;
    const char* path;
    const char* entryId;
    const char* claimedKey;  // 1 once claimed
  };
  const Claim claims[] = {{"3", "/getprop/privilege", "31", "is_get"},
                          {"11", "/getprop/infinite", "1102", "prop_get"}};
  for (const auto& claim : claims) {
    const auto entry = [&] {
      const Json record = menu(claim.menuId);
      for (const auto& item : record["data"]["menu_info"]["list"])
        if (item["id"] == claim.entryId) return item;
      return Json();
    };
    ASSERT_EQ(entry()["is_open"], 1) << claim.path;
    EXPECT_EQ(entry()[claim.claimedKey], 0) << claim.path << ": claimable before";
    FieldList form = {
        {"menu_id", claim.menuId}, {"good_id", claim.entryId}, {"remarks", claim.entryId}};
    ASSERT_EQ(ask("operations", "POST", claim.path, form)["code"], "200") << claim.path;
    EXPECT_EQ(entry()[claim.claimedKey], 1) << claim.path << ": claimed after";
  }
}

// The online-time menu opens a reward when both the minutes online and the
// recharged total reach its row and column, and the row's claim (the second
// fetch) claims every reward it opened.
TEST_F(DemoData, OnlineRewardsOpenByTheShownTotals) {
  const auto number = [](const Json& value) { return std::stoll(platform::textOf(value)); };
  for (const char* when : {"before the claim", "after the claim"}) {
    const Json info = menu("8")["data"]["menu_info"];
    const long long minutes = number(info["online_times"]) / 60;
    const long long money = number(info["total_money"]);
    const Json& columns = info["horizontal_title"];
    for (const auto& row : info["list"]) {
      const std::string tid = row["tid"].get<std::string>();
      ASSERT_LE(row["pay_rules"].size(), columns.size()) << tid;
      for (size_t i = 0; i < row["pay_rules"].size(); ++i) {
        const Json& rule = row["pay_rules"][i];
        const bool reached =
            minutes >= number(row["online_times"]) && money >= number(columns[i]["title"]);
        EXPECT_EQ(rule["is_open"], reached ? 1 : 0) << when << " " << tid << " column " << i;
        const bool claimedRow = std::string_view(when) == "after the claim" && tid == "ot-1";
        EXPECT_EQ(rule["is_get"], claimedRow && reached ? 1 : 0)
            << when << " " << tid << " column " << i;
      }
    }
  }
}

// Each sponsor tier lists its own rewards, growing with its price.
TEST_F(DemoData, SponsorTiersGrowTheirRewards) {
  const Json tiers = menu("14")["data"]["menu_info"]["list"];
  ASSERT_EQ(tiers.size(), 4u);
  std::set<std::string> rewards;
  long long previous = 0;
  for (const auto& tier : tiers) {
    const std::string title = tier["title"].get<std::string>();
    EXPECT_TRUE(rewards.insert(tier["free_items"].dump() + tier["items"].dump()).second) << title;
    const long long first = tier["free_items"][0]["amount"].get<long long>();
    EXPECT_GT(first, previous) << title;
    previous = first;
  }
}

// The menus that show the recharged total show one figure, and the privilege
// tiers it reaches are the open ones.
TEST_F(DemoData, MenusAgreeOnTheRechargedTotal) {
  const auto number = [](const Json& value) { return std::stoll(platform::textOf(value)); };
  const long long total = number(menu("6")["data"]["menu_info"]["total_money"]);
  for (const char* menuId : {"3", "4", "5", "8"})
    EXPECT_EQ(number(menu(menuId)["data"]["menu_info"]["total_money"]), total) << menuId;
  for (const char* menuId : {"3", "5"}) {
    const Json tiers = menu(menuId)["data"]["menu_info"]["list"];
    for (const auto& tier : tiers)
      EXPECT_EQ(tier["is_open"], total >= number(tier["total_money"]) ? 1 : 0)
          << menuId << " " << tier["title"].get<std::string>();
  }
}

TEST_F(DemoData, CoinShopSignInAndExchangeShowOnTheNextFetch) {
  const auto coins = [&] {
    return std::stoll(platform::textOf(ask("operations", "POST", "/shop/coins")["data"]["coins"]));
  };
  const auto giftStatus = [&](const std::string& id) {
    Json gifts = ask("operations", "POST", "/shop/gift");
    for (const auto& gift : gifts["data"])
      if (gift["id"] == id) return gift["status"].get<long long>();
    return -1LL;
  };
  const long long start = coins();
  ASSERT_EQ(giftStatus("41"), 0);
  ASSERT_EQ(ask("operations", "POST", "/shop/signin")["code"], "200");
  EXPECT_EQ(coins(), start + 10);
  EXPECT_EQ(coins(), start + 10);  // a reload shows the same
  ASSERT_EQ(
      ask("operations", "POST", "/shop/exchange", {{"menu_id", "97"}, {"good_id", "41"}})["code"],
      "200");
  EXPECT_EQ(coins(), start + 10 - 30);
  EXPECT_EQ(giftStatus("41"), 1);
}

TEST_F(DemoData, EveryMenuOfTheBootListHasItsOwnRecord) {
  Json boot = ask("operations", "GET", "/report/boot");
  ASSERT_TRUE(boot["data"]["menu_list"].is_array());
  for (const auto& entry : boot["data"]["menu_list"]) {
    const std::string id = entry["menu_id"].get<std::string>();
    // The questionnaire (21) shows what its own requests bring.
    if (id == "21") continue;
    Json record = menu(id)["data"];
    EXPECT_EQ(platform::textOf(record["menu_id"]), id) << "menu " << id;
  }
  Json kefu = menu("22")["data"];
  EXPECT_EQ(kefu["title"], "客服中心");
  EXPECT_FALSE(platform::textOf(kefu["rule_1"]).empty());
  for (const char* key : {"open_time", "open_time_type", "super_user_id", "menu_info"})
    EXPECT_TRUE(kefu.contains(key)) << key;
}

}  // namespace
}  // namespace devserver
