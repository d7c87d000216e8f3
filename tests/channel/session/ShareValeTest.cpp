/*
 * Checks which source each value of the ShareVale singleton comes from: the bundle's channel
 * folder and plists, UserDefaults, the keychain, the device or plain memory. Tests write to a
 * source directly and read through the singleton, or set through the singleton and look in the
 * source. The singleton and the device belong to the current application context, so a nested
 * ScopedApplicationContext gives a test a new pair, while what was saved in the keychain is still
 * found there.
 */
#include "channel/session/ShareVale.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "channel/session/VLKeyChain.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/ContextTest.h"
#include "tests/channel/ChannelTestBundle.h"

namespace channel {
namespace {

using platform::Json;

// Copies the whole stream buffer, so line feeds are kept. A file that cannot be opened gives an
// empty string, not an error.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ShareValeTest : public platform::testing::ContextTest {
 protected:
  ShareVale& session() { return ShareVale::sharedInstance(); }
  platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

  testing::ChannelTestBundle bundle_;
};

TEST_F(ShareValeTest, ChannelIdCases) {
  struct Case {
    const char* name;
    const char* folderEntry;  // nullptr: no folder
    Json infoChannel;         // null: no "channel"
    Json agent;               // null: no VORLIN_AGENT
    ShareVale::Text expected;
  };
  // The rows follow the order of precedence: folder, Info.plist, then agent. An empty string at
  // one level counts as absent and the next level is asked. The agent " 10 2\n4\n" becomes "1024"
  // once its spaces and line feeds are dropped.
  const Case cases[] = {
      {"folder wins over Info.plist", "1024", "777", "55", "1024"},
      {"Info.plist", nullptr, "777", "55", "777"},
      {"empty folder, agent without spaces and line feeds", "", Json(), " 10 2\n4\n", "1024"},
      {"empty Info.plist channel", nullptr, "", "55", "55"},
      {"nothing at all", nullptr, Json(), Json(), std::nullopt},
  };
  for (const auto& c : cases) {
    // A new context for each row, so that no value held by the previous row's singleton can
    // answer.
    platform::ScopedApplicationContext fresh;
    testing::ChannelTestBundle bundle(testing::DataFolder::Keep);
    Json info = Json::object();
    if (!c.infoChannel.is_null()) info["channel"] = c.infoChannel;
    bundle.writeInfoPlist(info);
    Json plist = testing::demoVLPlist();
    // Absence is tested by erasing the key; storing a JSON null would be a different case.
    if (c.agent.is_null())
      plist.erase("VORLIN_AGENT");
    else
      plist["VORLIN_AGENT"] = c.agent;
    bundle.writeVLPlist(plist);
    // Tests the pointer, not the text: "" still adds an entry with an empty name.
    if (c.folderEntry) bundle.addChannelEntry(c.folderEntry);
    EXPECT_EQ(ShareVale::sharedInstance().chanelid(), c.expected) << c.name;
  }
}

TEST_F(ShareValeTest, ConfigurationCachesFoundValuesOnly) {
  bundle_.writeVLPlist(Json());
  EXPECT_EQ(session().appID(), std::nullopt);
  EXPECT_EQ(ShareVale::getVLPlist(), std::nullopt);
  // The misses above were not remembered, so this plist is read. The game id is a JSON number here
  // and comes back as text.
  bundle_.writeVLPlist({{"VORLIN_APPID", "2001"}, {"VORLIN_GAMEID", 101996}});
  EXPECT_EQ(session().appID(), "2001");
  EXPECT_EQ(session().gameID(), "101996");
  EXPECT_EQ(session().appKey(), std::nullopt);
  // The app id was already found and stays "2001" although the file now says "9999". The app key
  // had only been missed, so it is looked up again and gives "k".
  bundle_.writeVLPlist({{"VORLIN_APPID", "9999"}, {"VORLIN_APPKEY", "k"}});
  EXPECT_EQ(session().appID(), "2001");
  EXPECT_EQ(session().appKey(), "k");
}

TEST_F(ShareValeTest, StoredValuesAreReadAtEachGet) {
  EXPECT_EQ(session().loginStyle(), 0u);
  EXPECT_EQ(session().userName(), std::nullopt);
  EXPECT_FALSE(session().isNotAutoLogin());
  // Written past the singleton, which must show the new values at its next get although it has
  // already answered once.
  defaults().setInteger(1, "VL_LoginStyle");
  defaults().setString("demo", "VL_username");
  defaults().setBool(true, "VL_isNotAutoLogin");
  EXPECT_EQ(session().loginStyle(), 1u);
  EXPECT_EQ(session().userName(), "demo");
  EXPECT_TRUE(session().isNotAutoLogin());

  session().setSubUserName("sub1");
  session().setIsRz(1);
  session().setSuGiftCount(3);
  EXPECT_EQ(defaults().stringForKey("VL_subUserName"), "sub1");
  EXPECT_EQ(defaults().objectForKey("VL_isRz"), 1);
  EXPECT_EQ(session().suGiftCount(), 3);
  // Setting nullopt removes the key; it does not store an empty text.
  session().setSubUserName(std::nullopt);
  EXPECT_TRUE(defaults().objectForKey("VL_subUserName").is_null());
}

TEST_F(ShareValeTest, PasswordAndTokenLiveInTheKeychainOnly) {
  session().setPassWord("pw-Secret-1");
  session().setLoginToken("tk_77");
  EXPECT_EQ(session().passWord(), "pw-Secret-1");
  EXPECT_EQ(session().loginToken(), "tk_77");
  EXPECT_TRUE(defaults().objectForKey("VL_pwd").is_null());
  // Without the flush the file could be read before a leaked password had reached it, and the
  // search below would pass wrongly.
  platform::flushAllWritesBehind();  // the stores write behind
  EXPECT_EQ(fileText(defaults().filePath()).find("pw-Secret-1"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(platform::Keychain::defaultKeychain().storePath()));
  EXPECT_EQ(VLKeyChain::load("VL_pwd"), "pw-Secret-1");
  EXPECT_EQ(VLKeyChain::load("VL_loginToken"), "tk_77");
  session().setPassWord(std::nullopt);
  EXPECT_EQ(session().passWord(), std::nullopt);
}

TEST_F(ShareValeTest, SecretsLeftInUserDefaultsMoveOnce) {
  defaults().setString("old-pw", "VL_pwd");
  defaults().setString("old-tk", "VL_loginToken");
  // The get itself does the move: it copies the value to the keychain and removes it from
  // UserDefaults.
  EXPECT_EQ(session().passWord(), "old-pw");
  EXPECT_TRUE(defaults().objectForKey("VL_pwd").is_null());
  EXPECT_EQ(VLKeyChain::load("VL_pwd"), "old-pw");
  // A setter moves first, then writes: the newer value wins.
  session().setLoginToken("new-tk");
  EXPECT_TRUE(defaults().objectForKey("VL_loginToken").is_null());
  EXPECT_EQ(session().loginToken(), "new-tk");
  // A stale copy never overwrites what the keychain holds.
  defaults().setString("stale", "VL_pwd");
  EXPECT_EQ(session().passWord(), "old-pw");
  EXPECT_TRUE(defaults().objectForKey("VL_pwd").is_null());
}

TEST_F(ShareValeTest, AdvertisingIdFallsBackToTheKeychainUuid) {
  auto& device = platform::DeviceInfo::current();
  // With tracking denied there is no advertising id to use, so the stored UUID answers: 32 digits
  // and 4 hyphens make 36 characters.
  device.setTrackingAuthorizationStatus(platform::TrackingAuthorizationStatus::denied);
  const std::string first = session().idfaStr();
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(first, VLKeyChain::load(kDeviceUUIDKey));
  {
    // Stands for a second launch: the singletons are new, so only the keychain can supply the same
    // UUID.
    platform::ScopedApplicationContext relaunched;
    EXPECT_EQ(ShareVale::sharedInstance().idfaStr(), first);
  }
  platform::ScopedApplicationContext authorised;
  auto& otherDevice = platform::DeviceInfo::current();
  otherDevice.setTrackingAuthorizationStatus(platform::TrackingAuthorizationStatus::authorized);
  otherDevice.setAdvertisingIdentifier("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
  EXPECT_EQ(ShareVale::sharedInstance().idfaStr(), "AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
}

TEST_F(ShareValeTest, DeviceUuid) {
  // An empty stored value counts as none, so createUUID makes a new one and saves it over this.
  ASSERT_TRUE(VLKeyChain::save(kDeviceUUIDKey, ""));
  const std::string made = createUUID();
  EXPECT_EQ(made.size(), 36u);
  EXPECT_EQ(made, VLKeyChain::load(kDeviceUUIDKey));
  EXPECT_EQ(createUUID(), made);
  // Comparing through c_str() fails if the string carries a NUL character, which its visible text
  // would not show.
  EXPECT_EQ(made, std::string(made).c_str());
  for (const char c : made) EXPECT_FALSE(c >= 'a' && c <= 'z');
  ASSERT_TRUE(VLKeyChain::deleteKeyData(kDeviceUUIDKey));
  EXPECT_NE(createUUID(), made);
}

TEST_F(ShareValeTest, KeychainItemsAreNamedAfterTheirKeys) {
  const auto query = VLKeyChain::getKeychainQuery("VL_pwd");
  EXPECT_EQ(query.service, "VL_pwd");
  EXPECT_EQ(query.account, "VL_pwd");
  // The bytes FF and FE never occur in UTF-8, so load must answer nullopt for an item that does
  // exist. The name is given twice because service and account are both the key.
  ASSERT_TRUE(
      platform::Keychain::defaultKeychain().set("k", "k", std::string("\xff\xfe", 2)).has_value());
  EXPECT_EQ(VLKeyChain::load("k"), std::nullopt);
}

TEST_F(ShareValeTest, DeviceValuesAndMemoryValues) {
  platform::DeviceInfo::current().setSystemVersion("16.4");
  EXPECT_EQ(session().phoneType(), "3");
  EXPECT_EQ(session().version(), "16.4");
  // These two are public fields with start values, read without any store being set up first.
  EXPECT_FALSE(session().isHideSuspend);
  EXPECT_EQ(session().iosWapBoxUrl, std::nullopt);
}

}  // namespace
}  // namespace channel
