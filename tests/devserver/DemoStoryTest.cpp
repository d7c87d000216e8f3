// The demo tells one story: a menu's name is what it opens, different
// packages hold different things, a figure shown on two screens is one
// figure, the player is one person, and time runs one way.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/values/TextOf.h"
#include "tests/devserver/DemoDataFixture.h"

namespace devserver {
namespace {

using namespace std::chrono_literals;

long long number(const Json& value) {
  return std::stoll(platform::textOf(value));
}

// A countdown as the file gives it: a number of seconds, or
// "${secondsLeft:N}", which the stand-in serves as what is left of N.
long long countdownIn(const Json& value) {
  constexpr std::string_view kToken = "${secondsLeft:";
  std::string text = platform::textOf(value);
  if (text.starts_with(kToken) && text.ends_with("}"))
    text = text.substr(kToken.size(), text.size() - kToken.size() - 1);
  return std::stoll(text);
}

// The day the demo plays: its platform-coin pay, its newest messages.
constexpr std::string_view kDemoToday = "2026-12-15";

// The shipped menu catalogue's names, by menu id.
std::map<std::string, std::string> catalogueNames() {
  const auto catalogue = platform::readPropertyList(MENU_CATALOGUE_FILE);
  EXPECT_TRUE(catalogue.has_value());
  std::map<std::string, std::string> names;
  if (!catalogue.has_value()) return names;
  for (const char* list : {"menuGiftInfo", "menuHallInfo", "discountInfo"})
    for (const auto& menu : (*catalogue)[list]) names[menu["menu_id"]] = menu["menu_name"];
  return names;
}

// The reward list of a package, whatever the menu calls it, and its price.
Json rewardsOf(const Json& entry) {
  Json all = Json::array();
  for (const char* key : {"free_items", "items", "fixed_gift"})
    if (entry.contains(key))
      for (const auto& item : entry[key]) all.push_back({item["name"], item["amount"]});
  return all;
}
long long priceOf(const Json& entry) {
  for (const char* key : {"money", "pay_money", "total_money", "gift_money"})
    if (entry.contains(key)) return number(entry[key]);
  return 0;
}
long long amountOf(const Json& rewards) {
  long long sum = 0;
  for (const auto& reward : rewards) sum += reward[1].get<long long>();
  return sum;
}

// A menu row opens what it names: the catalogue's name of a privilege menu
// is its record's title, and no menu is named after an entry that another
// menu lists (a row "黄金特权" opening the sponsor packages). The coin shop's
// sub-entry reads as its page's title does.
TEST_F(DemoData, MenuNamesAreWhatTheyOpen) {
  const auto names = catalogueNames();
  std::map<std::string, std::string> entryMenus;  // entry title -> menu id
  for (const char* id : {"3", "4", "5", "6", "7", "11", "14", "18"}) {
    const Json record = menu(id);
    for (const auto& entry : record["data"]["menu_info"]["list"])
      if (entry.contains("title")) entryMenus[entry["title"]] = id;
  }
  for (const char* id : {"3", "4", "5"})
    EXPECT_EQ(names.at(id), menu(id)["data"]["title"]) << "menu " << id;
  for (const auto& [id, name] : names) {
    const auto listed = entryMenus.find(name);
    if (listed != entryMenus.end()) {
      EXPECT_EQ(listed->second, id)
          << "menu " << id << " is named after an entry of menu " << listed->second << ": " << name;
    }
  }
  const auto catalogue = platform::readPropertyList(MENU_CATALOGUE_FILE);
  ASSERT_TRUE(catalogue.has_value());
  EXPECT_EQ((*catalogue)["extraSubmenuInfo"][0]["menu_name"], "泽恩商城");
  EXPECT_EQ(menu("9")["data"]["menu_info"]["list"][0]["title"], "泽恩商城");
}

// The package a privilege menu opens on, bought for its price, shows no
// lock: a lock (is_open 0) says the free claim is not open yet, and the
// buy button needs is_open other than 1.
TEST_F(DemoData, ThePackageMenu4OpensOnIsBoughtWithoutALock) {
  const Json first = menu("4")["data"]["menu_info"]["list"][0];
  EXPECT_NE(first["is_open"], 0);
  EXPECT_NE(first["is_open"], 1);
  EXPECT_NE(first["is_buy"], 1);
}

// Each package of a menu holds its own rewards, more for a dearer one, and
// the privilege pages (menus 3, 4 and 5) differ from each other too.
TEST_F(DemoData, DearerPackagesHoldMore) {
  std::set<std::string> privilegePages;
  for (const char* id : {"3", "4", "5", "7", "11", "18"}) {
    std::vector<std::pair<long long, Json>> packages;
    const Json record = menu(id);
    for (const auto& entry : record["data"]["menu_info"]["list"])
      packages.emplace_back(priceOf(entry), rewardsOf(entry));
    ASSERT_GE(packages.size(), 2u) << "menu " << id;
    std::sort(packages.begin(), packages.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 1; i < packages.size(); ++i)
      EXPECT_GT(amountOf(packages[i].second), amountOf(packages[i - 1].second))
          << "menu " << id << ": " << packages[i].first << "元 against " << packages[i - 1].first
          << "元";
    if (std::string_view(id) <= "5") {
      for (const auto& [price, rewards] : packages)
        EXPECT_TRUE(privilegePages.insert(rewards.dump()).second)
            << "menu " << id << " " << price << "元 lists another page's rewards";
    }
  }
}

// A countdown fetched again has run down, and no two countdowns of the demo
// read alike.
TEST_F(DemoData, CountdownsRunDownAndDiffer) {
  const auto document =
      platform::parseJson(platform::readWholeFile(demoScenarioFile()).value_or(""));
  ASSERT_TRUE(document.has_value());
  const std::set<std::string> countdownKeys = {"refresh_time", "free_times", "lost_time"};
  std::map<long long, std::string> firstSeen;  // seconds -> where
  for (const auto& route : (*document)["routes"]) {
    if (!route.contains("replies") && !route.contains("reply")) continue;
    const Json replies =
        route.contains("replies") ? route["replies"] : Json::array({route["reply"]});
    std::map<std::string, long long> previous;  // where -> seconds in the reply before
    for (size_t n = 0; n < replies.size(); ++n) {
      std::function<void(const Json&, const std::string&)> visit = [&](const Json& value,
                                                                       const std::string& at) {
        if (value.is_object()) {
          for (const auto& [key, item] : value.items()) {
            const std::string where = at + "/" + key;
            if (countdownKeys.contains(key) && !item.is_object() && countdownIn(item) > 0) {
              const long long seconds = countdownIn(item);
              if (n > 0 && previous.contains(where)) {
                EXPECT_LT(seconds, previous[where]) << route.value("path", "") << where;
              }
              previous[where] = seconds;
              const std::string place = route.value("path", "") + where;
              const auto [it, fresh] = firstSeen.emplace(seconds, place);
              if (!fresh && route.value("whenSet", Json()).is_null() && n == 0) {
                EXPECT_EQ(it->second, place) << seconds << " s counted down in two places";
              }
            } else {
              visit(item, where + (item.contains("id") ? ":" + platform::textOf(item["id"]) : ""));
            }
          }
        } else if (value.is_array()) {
          for (size_t i = 0; i < value.size(); ++i) {
            const Json& item = value[i];
            const std::string id = item.is_object() && item.contains("id")
                                       ? platform::textOf(item["id"])
                                       : std::to_string(i);
            visit(item, at + "[" + id + "]");
          }
        }
      };
      visit(replies[n], "");
    }
  }
  EXPECT_GE(firstSeen.size(), 4u);
}

// A cumulative-recharge tier is named by its amount: the landscape row shows
// its title where the portrait row shows the amount.
TEST_F(DemoData, RechargeTiersAreNamedByTheirAmount) {
  const Json record = menu("6");
  for (const auto& activity : record["data"]["menu_info"]["list"])
    for (const auto& tier : activity["list"])
      EXPECT_EQ(tier["title"], platform::textOf(tier["total_money"]) + "元") << tier["full_id"];
}

// The user centre's VIP table prices the tiers as the gifts window's VIP
// menu does.
TEST_F(DemoData, VipPricesAgreeAcrossScreens) {
  std::map<std::string, std::string> centre;
  const Json welfare = channel("Sdkdetail/fuli");
  for (const auto& row : welfare["c"]["vipList"]) centre[row["item1"]] = row["item2"];
  const Json tiers = menu("5")["data"]["menu_info"]["list"];
  ASSERT_FALSE(tiers.empty());
  for (const auto& tier : tiers)
    EXPECT_EQ(centre[tier["title"]], platform::textOf(tier["total_money"]) + "元") << tier["title"];
}

// The Mine page counts the unread messages the message centre lists, and
// the account is not verified: the tour closes the real-name form empty.
TEST_F(DemoData, TheMinePageAgreesWithTheMessagesAndTheLogin) {
  const Json user = channel("sdkhomexiao/index")["c"]["uinfo"];
  long long unread = 0;
  const Json messages = channel("Mynews/listnews");
  for (const auto& message : messages["c"])
    if (platform::textOf(message["status"]) != "1") ++unread;
  EXPECT_EQ(number(user["weidu"]), unread);
  EXPECT_EQ(channel("login/dologin")["isck"], "0");
  EXPECT_EQ(number(user["id_card"]), 0);
}

// Each ledger's income less its spending is the balance the Mine page
// shows, before the platform-coin pay and after it.
TEST_F(DemoData, LedgersAddUpToTheirBalances) {
  struct Ledger {
    const char* balance;
    const char* income;
    const char* spending;
  };
  const Ledger ledgers[] = {{"money", "Userexpand/getptblog", "Userexpand/payptblog"},
                            {"starcoin", "Sdkhome/getstarcoinlog", "Sdkhome/paystarcoinlog"},
                            {"djq", "Sdkhome/getdjqlog", "Sdkhome/paydjqlog"}};
  const auto total = [&](const char* path) {
    long long sum = 0;
    const Json rows = channel(path);
    for (const auto& row : rows["c"]["lists"]) sum += number(row["money"]);
    return sum;
  };
  for (const char* when : {"before the pay", "after the pay"}) {
    for (const auto& ledger : ledgers)
      EXPECT_EQ(total(ledger.income) - total(ledger.spending),
                number(channel("sdkhomexiao/index")["c"]["uinfo"][ledger.balance]))
          << when << ": " << ledger.balance;
    ASSERT_EQ(channel("TtbpayBillion/ttbnew")["z"], 1);
  }
}

// The lucky cards' free tokens follow the minutes online that the
// online-time menu shows, and the claim of one shows on the next fetch.
TEST_F(DemoData, TokenRulesFollowTheMinutesOnline) {
  const long long minutes = number(menu("8")["data"]["menu_info"]["online_times"]) / 60;
  const auto rules = [&] { return menu("19")["data"]["menu_info"]["config"]["online_time_rules"]; };
  for (const auto& rule : rules())
    EXPECT_EQ(rule["is_get"], number(rule["online_times"]) <= minutes ? 1 : 0)
        << rule["online_times"] << " minutes of " << minutes;
  ASSERT_EQ(ask("operations", "POST", "/luckflop/get",
                {{"menu_id", "19"}, {"good_id", "30"}, {"remarks", "1"}})["code"],
            "200");
  for (const auto& rule : rules())
    if (rule["online_times"] == 30) {
      EXPECT_EQ(rule["is_get"], 2);
    }
}

// The holiday event is live when the demo plays (mid-December 2026, the
// date of its newest comments and messages).
TEST_F(DemoData, TheHolidayIsLiveInTheDemosDays) {
  const Json event = menu("10")["data"]["menu_info"]["list"];
  const auto day = [](const Json& text) {
    const std::string s = text.get<std::string>();
    const auto month = s.find("月");
    return std::stoi(s.substr(0, month)) * 100 + std::stoi(s.substr(month + 3));
  };
  constexpr int kDemoDay = 1215;
  EXPECT_LE(day(event["start_time"]), kDemoDay);
  EXPECT_GE(day(event["end_time"]), kDemoDay);
}

// Seeded comments were written at different times, and the list by time
// shows the newest first.
TEST_F(DemoData, CommentsHaveTheirOwnTimes) {
  std::set<std::string> times;
  const Json byHeat = channel("Sdkcomments/get");
  for (const auto& comment : byHeat["c"]["lists"])
    EXPECT_TRUE(times.insert(comment["createtime"]).second) << comment["createtime"];
  std::vector<std::string> byTime;
  const Json newest = channel("Sdkcomments/get", {{"px", "0"}});
  for (const auto& comment : newest["c"]["lists"]) byTime.push_back(comment["createtime"]);
  EXPECT_TRUE(std::is_sorted(byTime.rbegin(), byTime.rend()));
}

// The holiday (12月10日-12月31日) began before the demo's week, so what the
// week's cumulative recharge (the store's 累计充值) counts, the holiday
// counts too: every holiday tier the week's recharge reaches is open, before
// and after the tour's claim.
TEST_F(DemoData, HolidayTiersOpenByTheRechargeTheStoreShows) {
  const Json recharge = menu("6")["data"]["menu_info"];
  const long long week = number(recharge["list"][0]["total_money"]);
  EXPECT_EQ(week, number(recharge["total_money"]));
  for (int fetch = 0; fetch < 2; ++fetch) {
    const Json tiers = menu("10")["data"]["menu_info"]["list"]["prop_list"];
    ASSERT_FALSE(tiers.empty());
    for (const auto& tier : tiers)
      if (number(tier["total_money"]) <= week) {
        EXPECT_EQ(tier["is_open"], 1)
            << "fetch " << fetch << ": 累计充值" << platform::textOf(tier["total_money"])
            << "元 against " << week << "元 recharged";
      }
  }
}

// One set of coupons: the pay centre's picker offers the coupons that
// 我的抵扣券 lists as usable, before the pay and after it (which uses one),
// under the name the other screens give them (满30减5); a coupon has the same
// terms wherever it shows, and two coupons never the same terms. The Mine
// page sums the usable ones.
TEST_F(DemoData, OneSetOfCouponsWithOneNameEach) {
  using Terms = std::pair<std::string, std::string>;  // pay_money, coupon_money
  std::map<std::string, Terms> terms;                 // by cid
  const auto note = [&](const Json& coupon, const std::string& where) {
    const std::string cid = platform::textOf(coupon["cid"]);
    const Terms read{platform::textOf(coupon["pay_money"]),
                     platform::textOf(coupon["coupon_money"])};
    const auto [known, fresh] = terms.emplace(cid, read);
    EXPECT_EQ(known->second, read) << where << ": coupon " << cid;
    return cid;
  };
  for (const char* when : {"before the pay", "after the pay"}) {
    std::set<std::string> offered, usable;
    long long money = 0;
    const Json picker = channel("payxiao/getcoupons");
    for (const auto& coupon : picker["data"]) {
      offered.insert(note(coupon, std::string("the picker ") + when));
      EXPECT_EQ(coupon["coupon_name"], "满" + platform::textOf(coupon["pay_money"]) + "减" +
                                           platform::textOf(coupon["coupon_money"]))
          << when << ": coupon " << coupon["cid"];
    }
    const Json mine = channel("Sdkhomexiao/mycoupon", {{"status", "1"}});
    for (const auto& coupon : mine["lists"]) {
      usable.insert(note(coupon, std::string("我的抵扣券 ") + when));
      money += number(coupon["coupon_money"]);
    }
    EXPECT_EQ(offered, usable) << when;
    const Json summary = channel("sdkhomexiao/index")["c"]["coupon"];
    EXPECT_EQ(number(summary["count"]), static_cast<long long>(usable.size())) << when;
    EXPECT_EQ(number(summary["money"]), money) << when;
    ASSERT_EQ(channel("TtbpayBillion/ttbnew")["z"], 1);
  }
  const Json centre = channel("Sdkdetailxiao/couponlists");
  for (const auto& coupon : centre["c"]["data"]) note(coupon, "the coupon centre");
  std::set<Terms> distinct;
  for (const auto& [cid, read] : terms)
    EXPECT_TRUE(distinct.insert(read).second)
        << "coupon " << cid << ": 满" << read.first << "减" << read.second << " twice";
}

// The tasks page's platform coins earned today are the income rows of today
// in the platform-coin ledger.
TEST_F(DemoData, TodaysTaskCoinsAreInTheLedger) {
  const auto page = channelPage("Agreement/rw");
  ASSERT_TRUE(page.has_value());
  std::smatch found;
  ASSERT_TRUE(std::regex_search(*page, found, std::regex(R"(<b>(\d+)</b><span>已得平台币)")));
  long long today = 0;
  const Json income = channel("Userexpand/getptblog");
  for (const auto& row : income["c"]["lists"])
    if (row["time"].get<std::string>().starts_with(kDemoToday)) today += number(row["money"]);
  EXPECT_EQ(today, std::stoll(found[1].str()));
}

// The time-limited offer counts down from one end time: fetched 113 s later
// its countdown reads 113 s less.
TEST_F(DemoData, TheTimeLimitedOfferCountsDownFromOneEndTime) {
  platform::ScopedManualClock clock;
  scenario_.clear();
  ASSERT_TRUE(scenario_.loadFile(demoScenarioFile()).has_value());
  const long long first = number(menu("2")["data"]["menu_info"]["refresh_time"]);
  clock.advance(113s);
  const long long later = number(menu("2")["data"]["menu_info"]["refresh_time"]);
  EXPECT_GT(first, 113);
  EXPECT_EQ(later, first - 113);
}

// A package's name names one package: the coin shop's gifts and sign-in
// steps, the packages of the gifts, mall and discount windows and the gift
// codes never share a name with another menu's (新手礼包 was three
// different packages, 豪华礼包 the coin shop's last sign-in step and a
// large-bill package).
TEST_F(DemoData, EachPackageNameNamesOnePackage) {
  std::map<std::string, std::string> owners;  // name -> where it is sold
  const auto claim = [&](const std::string& name, const std::string& where) {
    const auto [owner, fresh] = owners.emplace(name, where);
    EXPECT_EQ(owner->second, where) << name;
  };
  const Json shop = ask("operations", "POST", "/shop/gift");
  for (const auto& gift : shop["data"]) claim(gift["title"], "the coin shop");
  // Its sign-in track calls its last step 豪华礼包.
  const Json signIn = ask("operations", "POST", "/shop/coins");
  for (const auto& step : signIn["data"]["gift"]) claim(step["gift_title"], "the coin shop");
  for (const char* id : {"2", "3", "4", "5", "7", "11", "14", "18"}) {
    const Json record = menu(id);
    for (const auto& entry : record["data"]["menu_info"]["list"])
      for (const char* key : {"title", "good_name", "gift_name"})
        if (entry.contains(key)) claim(entry[key], std::string("menu ") + id);
  }
  const Json codes = channel("Sdkdetail1/card");
  for (const auto& card : codes) claim(card["name"], "the gift codes");
}

}  // namespace
}  // namespace devserver
