/*
 * Checks how the dev server's arguments become an options value or a usage error. Argument lists
 * go through one parse helper, and the tests cover a full command line, the defaults with help,
 * and a table of refused lists. Nothing is started or written; only the returned options and the
 * usage text are examined.
 */
#include "devserver/lib/DevServerCommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "tests/support/CommandLineCases.h"

namespace devserver {
namespace {

// A pointer to the helper instantiated for this parser, so that it can be called directly and also
// handed to expectUsageErrors.
constexpr auto parse = &test_support::withArguments<&parseDevServerCommandLine>;

TEST(DevServerCommandLine, ReadsEveryOption) {
  // Values come both as a separate argument and after an equals sign. The repeated --scenario adds
  // to a list in the order given.
  const auto options =
      parse({"--write-settings", "out/Settings.plist", "--scenario", "a.json", "--scenario=b.json",
             "--port-base", "8100", "--site", "www", "--keys-from=keys.plist"});
  ASSERT_TRUE(options.has_value()) << options.error().message;
  // Relative paths mean the current folder.
  const auto here = std::filesystem::current_path();
  EXPECT_EQ(options->settingsFile, here / "out/Settings.plist");
  EXPECT_EQ(options->scenarioFiles,
            (std::vector<std::filesystem::path>{here / "a.json", here / "b.json"}));
  EXPECT_EQ(options->portBase, 8100);
  EXPECT_EQ(options->siteRoot, here / "www");
  EXPECT_EQ(options->keysFrom, here / "keys.plist");
  // An absolute path is kept as it is, not joined to the current folder.
  EXPECT_EQ(parse({"--scenario", "/srv/s.json"})->scenarioFiles,
            (std::vector<std::filesystem::path>{"/srv/s.json"}));
  EXPECT_FALSE(options->help);
}

TEST(DevServerCommandLine, DefaultsAndHelp) {
  const auto none = parse({});
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->portBase, 0);
  EXPECT_TRUE(none->scenarioFiles.empty());
  EXPECT_FALSE(none->settingsFile.has_value());
  EXPECT_TRUE(parse({"--help"})->help);
  EXPECT_TRUE(parse({"-h"})->help);
  EXPECT_NE(devServerUsage().find("--write-settings"), std::string::npos);
}

TEST(DevServerCommandLine, RefusesBadArguments) {
  // The refused lists cover an unknown name, missing or empty values and a stray positional
  // argument. Ports must be whole numbers in range: 70000 exceeds 65535, and 12ab must not be read
  // as 12.
  const std::vector<test_support::Arguments> refused = {
      {"--port"},
      {"--port-base"},
      {"--port-base", "http"},
      {"--port-base", "70000"},
      {"--port-base", "-1"},
      {"--port-base=12ab"},
      {"--scenario"},
      {"--scenario="},
      {"settings.plist"},
  };
  test_support::expectUsageErrors(parse, refused);
}

}  // namespace
}  // namespace devserver
