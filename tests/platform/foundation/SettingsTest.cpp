/*
 * Covers the path of the settings from a plist on disk, through the main bundle, to the shared
 * instance, and the ways of reading them. Plain getters answer nothing for an absent key or a
 * wrong type, while the require family answers an error whose text names the key. The tests pin
 * that text exactly. Settings built directly from a Json skip the files altogether.
 */
#include "platform/foundation/Settings.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/SettingsKeys.h"
#include "tests/platform/foundation/TempFolder.h"
#include "tests/platform/foundation/TestFiles.h"

namespace platform {
namespace {

namespace keys = settings_keys;

// The settings and main bundle a test installs end with its context.
class SettingsTest : public ::testing::Test {
 protected:
  // Shaped for the failures below as well: CryptKey is empty, Flags mixes a text with a number,
  // and GamePageURL and OperationsServerBaseURL are absent.
  Json deployment() const {
    return {{"SDKServerBaseURL", "http://127.0.0.1:8001"},
            {"MaxResponseBytes", 1048576},
            {"ChannelScrambleTable", Json::array({3, 1, 2})},
            {"CryptKey", ""},
            {"Flags", Json::array({"a", 1})},
            {"Debug", true}};
  }

  // Declared before the context, so it is destroyed after it and the folder outlasts whatever the
  // context does as it ends.
  testing::TempFolder folder;
  ScopedApplicationContext context;
};

TEST_F(SettingsTest, WrittenPlistReadsBackThroughTheMainBundle) {
  ASSERT_TRUE(Settings::writePlist(folder.path() / "Settings.plist", deployment()).has_value());
  // The opening tag shows that the file is written as XML and not in the binary format.
  EXPECT_NE(testing::readRaw(folder.path() / "Settings.plist").find("<plist"), std::string::npos);

  // Has to come before the install, which looks for Settings.plist in the current main bundle.
  Bundle::setMainBundle(folder.path());
  const std::string_view required[] = {keys::SDKServerBaseURL, keys::MaxResponseBytes};
  ASSERT_TRUE(Settings::installFromMainBundle(required).has_value());

  const Settings settings = Settings::shared();
  EXPECT_EQ(settings.string(keys::SDKServerBaseURL), "http://127.0.0.1:8001");
  EXPECT_EQ(settings.integer(keys::MaxResponseBytes), 1048576);
  EXPECT_EQ(settings.integerArray(keys::ChannelScrambleTable),
            (std::vector<std::int64_t>{3, 1, 2}));
  EXPECT_EQ(settings.boolean("Debug"), true);
}

TEST_F(SettingsTest, TypedReadsAreStrict) {
  const Settings settings(deployment());
  // Nothing is converted: the number 1048576 is not offered as text, nor a text as a number.
  EXPECT_EQ(settings.string(keys::MaxResponseBytes), std::nullopt);
  EXPECT_EQ(settings.integer(keys::SDKServerBaseURL), std::nullopt);
  // One element of another type spoils the whole list; ["a", 1] does not come back as ["a"].
  EXPECT_EQ(settings.stringArray("Flags"), std::nullopt);
  EXPECT_EQ(settings.boolean("absent"), std::nullopt);
}

TEST_F(SettingsTest, RequireNamesTheKeyAndNeverTheValue) {
  const Settings settings(deployment());
  struct Case {
    std::string_view key;
    std::string message;
  };
  // The three ways a text can fail, each with its own message: absent, present but empty, and of
  // another type.
  const Case cases[] = {
      {keys::OperationsServerBaseURL,
       R"(Settings.plist: missing required key "OperationsServerBaseURL")"},
      {keys::CryptKey, R"(Settings.plist: empty required key "CryptKey")"},
      {keys::MaxResponseBytes, R"(Settings.plist: key "MaxResponseBytes" is not a text)"},
  };
  for (const auto& c : cases) {
    auto value = settings.require(c.key);
    ASSERT_FALSE(value.has_value()) << c.key;
    EXPECT_EQ(value.error().message, c.message);
  }
  EXPECT_EQ(settings.require(keys::SDKServerBaseURL).value(), "http://127.0.0.1:8001");
  EXPECT_EQ(settings.requireInteger(keys::SDKServerBaseURL).error().message,
            R"(Settings.plist: key "SDKServerBaseURL" is not an integer)");

  // A whole set of keys is checked in one call, and the error names a single key, here one that
  // deployment() leaves out.
  auto all = settings.requireKeys(keys::required);
  ASSERT_FALSE(all.has_value());
  EXPECT_EQ(all.error().message, R"(Settings.plist: missing required key "GamePageURL")");
}

TEST_F(SettingsTest, ReplacingSetsOneKeyOfACopy) {
  const Settings original(deployment());
  // Each call returns new settings, so calls can be chained: the second builds on the result of
  // the first, and original stays as it was.
  const Settings replaced = original.replacing(keys::SDKServerBaseURL, "http://127.0.0.1:9001")
                                .replacing(keys::GamePageURL, "http://127.0.0.1:8000/");
  EXPECT_EQ(replaced.string(keys::SDKServerBaseURL), "http://127.0.0.1:9001");
  EXPECT_EQ(replaced.string(keys::GamePageURL), "http://127.0.0.1:8000/");
  EXPECT_EQ(replaced.integer(keys::MaxResponseBytes), 1048576);
  EXPECT_EQ(original.string(keys::SDKServerBaseURL), "http://127.0.0.1:8001");
  EXPECT_FALSE(original.contains(keys::GamePageURL));
}

TEST_F(SettingsTest, MissingOrMalformedFileIsAStartupError) {
  Bundle::setMainBundle(folder.path());
  auto missing = Settings::installFromMainBundle(keys::required);
  ASSERT_FALSE(missing.has_value());
  EXPECT_NE(missing.error().message.find("Settings.plist"), std::string::npos);

  // A readable plist whose root is an array, to tell a wrong shape apart from a missing file.
  testing::writeRaw(folder.path() / "Settings.plist", "<plist><array></array></plist>");
  auto notDictionary = Settings::fromBundle(Bundle(folder.path()));
  ASSERT_FALSE(notDictionary.has_value());
  EXPECT_NE(notDictionary.error().message.find("not a dictionary"), std::string::npos);
  // Neither failure leaves anything behind in the shared settings.
  EXPECT_FALSE(Settings::shared().contains(keys::SDKServerBaseURL));
}

}  // namespace
}  // namespace platform
