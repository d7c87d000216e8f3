/*
 * Looks up numbered channel addresses under different base URLs and checks what the parameter
 * setters store. The address tests install settings first and then read entries, so a changed base
 * URL must show at the next lookup. The setter test runs four functions through one pointer type
 * on a JSON object.
 */
#include "channel/wire/ChannelAddresses.h"

#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "channel/wire/ParameterSetters.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/testing/ContextTest.h"
#include "tests/channel/ChannelTestSettings.h"

namespace channel {
namespace {

using platform::Json;
namespace keys = platform::settings_keys;

class AddressTableTest : public platform::testing::ContextTest {};

TEST_F(AddressTableTest, EntriesFollowTheDeployment) {
  struct Case {
    Json base;
    std::string entry1;
    std::string entry4;
  };
  // A base without a trailing slash gains one, and entry 4 keeps the host but drops scheme, port
  // and path. With a null base the request URL shrinks to the bare path.
  const Case cases[] = {
      {"http://channel.example:8080/sdkapicoupon2/", "http://channel.example:8080/sdkapicoupon2/",
       "channel.example://"},
      {"https://secure.example/sdkapicoupon2", "https://secure.example/sdkapicoupon2/",
       "secure.example://"},
      {Json(), "", ""},
  };
  for (const auto& c : cases) {
    testing::installChannelSettings({{std::string(keys::ChannelServerBaseURL), c.base}});
    EXPECT_EQ(addresses::entry(1), c.entry1) << c.base.dump();
    EXPECT_EQ(addresses::entry(4), c.entry4) << c.base.dump();
    EXPECT_EQ(addresses::requestURL(paths::kLoginDologin), c.entry1 + "login/dologin");
  }
  EXPECT_EQ(addresses::entry(0), "4");
  EXPECT_EQ(addresses::entry(2) + addresses::entry(3), "SorvyBox://fanliURL");
  // The loop ended with a null base installed, so this address does not come from that setting.
  EXPECT_EQ(addresses::entry(5), "http://channel.example:8080/box/");
  // The 65 paths take numbers 6 to 70, so 71 is the first number past the end.
  EXPECT_EQ(addresses::entry(71), "");
}

TEST_F(AddressTableTest, SixtyFiveDistinctPathsInTableOrder) {
  std::set<std::string_view> distinct(paths::kAll.begin(), paths::kAll.end());
  EXPECT_EQ(distinct.size(), 65u);
  EXPECT_EQ(addresses::entry(6), "login/dologin");
  EXPECT_EQ(addresses::entry(23), "PayBillion/getPayWayios");
  EXPECT_EQ(addresses::entry(70), "Sdkcomments/good");
  for (const auto path : paths::kAll) {
    EXPECT_FALSE(path.starts_with("/")) << path;
    EXPECT_EQ(path.find("http"), std::string_view::npos) << path;
  }
}

TEST(ParameterSetters, EachSetterSaysWhatAnAbsentValueBecomes) {
  using Setter = void (*)(Json&, const std::optional<std::string>&, const std::string&);
  struct Case {
    const char* name;
    Setter set;
    Json absent;  // null here: the key is left out
  };
  const Case cases[] = {
      {"Field", parameters::setObjectForField, ""},
      {"FKField", parameters::setObjectForFKField, Json()},
      {"TMField", parameters::setObjectForTMField, 0},
      {"OPField", parameters::setObjectForOPField, Json()},
  };
  for (const auto& c : cases) {
    Json dictionary = Json::object();
    c.set(dictionary, std::string("v"), "k");
    EXPECT_EQ(dictionary, Json({{"k", "v"}})) << c.name;
    c.set(dictionary, std::nullopt, "k");
    // The key held "v" until now, so OPField has to remove it. FKField also has a null absent
    // value but stores it, which is why the function itself picks the check.
    if (c.set == parameters::setObjectForOPField)
      EXPECT_FALSE(dictionary.contains("k")) << c.name;
    else
      EXPECT_EQ(dictionary.at("k"), c.absent) << c.name;
  }
}

}  // namespace
}  // namespace channel
