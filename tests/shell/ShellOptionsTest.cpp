/*
 * Runs parseShellOptions over lists of words and checks the options or the error it returns.
 * Accepted lists are read field by field, both with every value given and with none, to pin the
 * defaults. Refused lists must give code 2 and a message. No state passes between the cases, so
 * they can run in any order.
 */
#include "shell/lib/ShellOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/CommandLineCases.h"

namespace shell {
namespace {

// A pointer to one instance of the template has a fixed parameter type, so a braced list converts
// to Arguments at each call.
constexpr auto parse = &test_support::withArguments<&parseShellOptions>;

TEST(ShellOptions, ReadsEveryOption) {
  // Mixes "--name value" with "--name=value", since both forms must work. Screen and scale differ
  // from their defaults (667x375 and 2), so a parser that ignored them would fail here.
  const auto options =
      parse({"--bundle", "out/bundle", "--data-dir=data", "--screen", "375x667", "--orientation",
             "portrait", "--scale=1", "--script", "tour.script", "--exit-after", "2.5",
             "--game-page", "http://127.0.0.1:8000/mygame/", "--log-level", "debug"});
  ASSERT_TRUE(options.has_value()) << options.error().message;
  EXPECT_EQ(options->bundle, std::filesystem::path("out/bundle"));
  EXPECT_EQ(options->dataDir, std::filesystem::path("data"));
  EXPECT_EQ(options->screen, "375x667");
  EXPECT_EQ(options->orientation, "portrait");
  EXPECT_EQ(options->scale, 1);
  EXPECT_EQ(options->script, std::filesystem::path("tour.script"));
  EXPECT_EQ(options->exitAfter, 2.5);
  EXPECT_EQ(options->gamePage, "http://127.0.0.1:8000/mygame/");
  EXPECT_EQ(options->logLevel, platform::log::Level::Debug);
  EXPECT_FALSE(options->help);
}

TEST(ShellOptions, DefaultsAndHelp) {
  // An empty list is valid. Options without a default stay empty, which lets a caller tell "not
  // given" from a value.
  const auto none = parse({});
  ASSERT_TRUE(none.has_value()) << none.error().message;
  EXPECT_FALSE(none->bundle.has_value());
  EXPECT_FALSE(none->gamePage.has_value());
  EXPECT_FALSE(none->logLevel.has_value());
  EXPECT_EQ(none->screen, "667x375");
  EXPECT_EQ(none->scale, 2);
  EXPECT_TRUE(parse({"--help"})->help);
  EXPECT_TRUE(parse({"-h"})->help);
  for (const char* option :
       {"--bundle", "--data-dir", "--script", "--exit-after", "--game-page", "--log-level"})
    EXPECT_NE(shellUsage().find(option), std::string::npos) << option;
}

TEST(ShellOptions, GamePageTakesAnHttpOrHttpsAddress) {
  // The query must come through unchanged.
  EXPECT_EQ(parse({"--game-page=https://game.example.com/play/?server=3"})->gamePage,
            "https://game.example.com/play/?server=3");
  // file:// and bare paths have no origin the bridge could hear.
  for (const char* bad : {"file:///home/me/game/index.html", "game/index.html", "127.0.0.1:8000/",
                          "ftp://127.0.0.1/game/", "http://", "http://127.0.0.1:8000/a b"}) {
    const auto options = parse({"--game-page", bad});
    ASSERT_FALSE(options.has_value()) << bad;
    EXPECT_EQ(options.error().code, 2);
    EXPECT_NE(options.error().message.find("--game-page"), std::string::npos)
        << options.error().message;
  }
}

TEST(ShellOptions, LogLevelNamesOneLevel) {
  const std::vector<std::pair<const char*, platform::log::Level>> levels = {
      {"debug", platform::log::Level::Debug},
      {"info", platform::log::Level::Info},
      {"warn", platform::log::Level::Warn},
      {"error", platform::log::Level::Error},
  };
  for (const auto& [name, level] : levels)
    EXPECT_EQ(parse({"--log-level", name})->logLevel, level) << name;
}

TEST(ShellOptions, RefusesBadArguments) {
  // Covers a missing value at the end of the list, an empty one after "=", values out of range
  // (scale 3, a time of 0), unknown words, and a bare word that is no option.
  const std::vector<test_support::Arguments> refused = {
      {"--game-page"},
      {"--bundle="},
      {"--scale", "3"},
      {"--exit-after", "0"},
      {"--exit-after=soon"},
      {"--screen", "wide"},
      {"--orientation", "sideways"},
      {"--log-level", "verbose"},
      {"--log-level"},
      {"bundle"},
  };
  // The helper stops at the first list that is wrongly accepted, so later ones go unchecked in
  // that run.
  test_support::expectUsageErrors(parse, refused);
}

}  // namespace
}  // namespace shell
