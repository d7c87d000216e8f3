/*
 * Checks how the device identifier is built from device facts, where it is kept and what replaces
 * it when there is no fingerprint. The fixture gives each test its own data folder and core
 * environment, so the keychain item starts out absent. Tests then change facts through DeviceInfo,
 * ask ZRJHUUID again and compare the answer with the stored item. The later tests cover the
 * one-time identifiers, the text layer over the keychain, and calls from several threads.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <thread>

#include "gamesdk/core/ZRJHDeviceInfoUUID.h"
#include "gamesdk/core/ZRJHKeyChain.h"
#include "gamesdk/core/ZRJHUUID.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/ContextTest.h"
#include "platform/ui/Screen.h"
#include "tests/gamesdk/core/CoreTestEnvironment.h"

namespace gamesdk {
namespace {

// The item name the keychain has always used; spelt out so a rename shows.
const std::string kDeviceKey = "ZRJHUUID-KeyChain-Device-Idfa";
const std::string kZero = "00000000-0000-0000-0000-000000000000";

// 36 characters, upper-case hex digits, hyphens at 8, 13, 18 and 23.
::testing::AssertionResult isIdentifierText(const std::string& text) {
  // The length is counted in bytes: 32 digits and 4 hyphens make 36.
  if (text.size() != 36)
    return ::testing::AssertionFailure() << text << " has " << text.size() << " characters";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = text[i];
    // The cast is needed because std::isdigit is undefined for a negative char, which a byte of
    // non-ASCII text can be. Lower-case a to f fail here, so a change of case in the identifier
    // shows.
    const bool ok =
        hyphen ? c == '-' : (std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'));
    if (!ok) return ::testing::AssertionFailure() << text << ": bad character at " << i;
  }
  return ::testing::AssertionSuccess();
}

// Leaves 32 digits, so substr(0, 16) and substr(16) cut the identifier into equal halves. With the
// hyphens left in, the cut at 16 would fall inside the third group.
std::string hexDigits(const std::string& identifier) {
  std::string digits;
  for (const char c : identifier)
    if (c != '-') digits += c;
  return digits;
}

class DeviceIdTest : public platform::testing::ContextTest {
 protected:
  // The data directory is switched before the environment is made and before a test asks for an
  // identifier, so what gets stored lands in this test's own folder. The address and the process
  // id keep that folder's name unique.
  void SetUp() override {
    dataFolder_ = std::filesystem::temp_directory_path() /
                  ("gamesdk-device-id-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) +
                   "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataFolder_);
    platform::setDataDirectory(dataFolder_);
    environment_ =
        std::make_unique<testing::CoreTestEnvironment>(testing::defaultCoreTestOptions());
  }
  // The environment goes first, while the data folder still exists. A failed removal is ignored,
  // so it can't turn a passed test into a failed one.
  void TearDown() override {
    environment_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
  }

  static std::optional<std::string> storedDeviceId() {
    return platform::Keychain::defaultKeychain().get(kDeviceKey, kDeviceKey);
  }
  // Returns the shared object by reference: a setter called through it changes the facts that the
  // next uuidForDevice call reads.
  static platform::DeviceInfo& device() { return platform::DeviceInfo::current(); }

 private:
  std::filesystem::path dataFolder_;
  std::unique_ptr<testing::CoreTestEnvironment> environment_;
};

TEST_F(DeviceIdTest, IsTheFingerprintInItsFormStableAndKeptInTheKeychain) {
  const std::string first = ZRJHUUID::uuidForDevice();
  EXPECT_TRUE(isIdentifierText(first));
  EXPECT_EQ(first, ZRJHDeviceInfoUUID::createDeviceInfoUUID());
  EXPECT_EQ(ZRJHUUID::uuidForDevice(), first);
  EXPECT_EQ(ZRJHUUID::uuidForDeviceInfo(), first);
  // Service and account of the item are both its key.
  EXPECT_EQ(storedDeviceId(), first);
}

TEST_F(DeviceIdTest, RenamingTheDeviceChangesOnlyTheLastHalf) {
  device().setName("Player's phone");
  const std::string before = hexDigits(ZRJHUUID::uuidForDevice());
  device().setName("小明的手机");
  const std::string after = hexDigits(ZRJHUUID::uuidForDevice());
  // The device name is part of text A, which feeds the last 16 digits. The first 16 come from text
  // B, which holds no name.
  EXPECT_EQ(before.substr(0, 16), after.substr(0, 16));
  EXPECT_NE(before.substr(16), after.substr(16));
  EXPECT_EQ(storedDeviceId(), ZRJHUUID::uuidForDevice());  // the item follows the change
}

TEST_F(DeviceIdTest, HardwareAndBootWindowChangeTheirHalves) {
  // The boot time counts in steps of 10000 seconds. 1'700'000'000 and 1'700'009'999 both give
  // 170000, while 1'700'010'000 gives 170001, so just the third value changes the identifier.
  device().setBootTime(1'700'000'000);
  const std::string base = hexDigits(ZRJHUUID::uuidForDevice());
  device().setBootTime(1'700'009'999);  // the same 10000-second window
  EXPECT_EQ(hexDigits(ZRJHUUID::uuidForDevice()), base);
  device().setBootTime(1'700'010'000);  // the next window: text A
  const std::string rebooted = hexDigits(ZRJHUUID::uuidForDevice());
  EXPECT_EQ(rebooted.substr(0, 16), base.substr(0, 16));
  EXPECT_NE(rebooted.substr(16), base.substr(16));
  // One byte more is enough, since text B carries the exact size. The boot time stays in its new
  // window, so this result is compared with `rebooted` and not with `base`.
  device().setDiskSize(device().diskSize() + 1);  // text B
  const std::string newDisk = hexDigits(ZRJHUUID::uuidForDevice());
  EXPECT_NE(newDisk.substr(0, 16), rebooted.substr(0, 16));
  EXPECT_EQ(newDisk.substr(16), rebooted.substr(16));
}

TEST_F(DeviceIdTest, FingerprintTextsFollowTheirFormats) {
  ZRJHDeviceInfoUUID::Facts facts;
  // The two sides differ so that the texts show which one each takes: text A carries the 375 and
  // text B the 667, both printed with six decimals.
  facts.screenWidth = 667;
  facts.screenHeight = 375;
  facts.systemVersion = "15.4";
  facts.bootTime = 1'712'345'678;
  facts.deviceName = "iPhone";
  facts.hardwareModel = "D22AP";
  facts.hardwareMachine = "iPhone10,3";
  facts.physicalMemory = 2147483647;
  facts.systemCreationDate = "2022-01-01 00:00:00 +0000";
  // The text "(null)" is passed through like a date, so an unknown date still fills its position
  // in text B.
  facts.systemModificationDate = "(null)";
  facts.diskSize = 63'978'983'424;
  EXPECT_EQ(ZRJHDeviceInfoUUID::textA(facts), "375.000000,15.4,171234,iPhone");
  EXPECT_EQ(ZRJHDeviceInfoUUID::textB(facts),
            "667.000000,D22AP,iPhone10,3,2147483647,2022-01-01 00:00:00 +0000,(null),63978983424");
  facts.bootTime.reset();  // a failed boot-time query leaves its figure empty
  // The comma of the empty figure stays, so the device name keeps its fourth position.
  EXPECT_EQ(ZRJHDeviceInfoUUID::textA(facts), "375.000000,15.4,,iPhone");
  EXPECT_TRUE(isIdentifierText(ZRJHDeviceInfoUUID::fingerprintOf(facts)));
}

// The item is rewritten only when the identifier changed.
TEST_F(DeviceIdTest, AnUnchangedIdentifierIsNotWrittenAgain) {
  // The first call creates the item. The flush then puts it on disk, as the stat below needs a
  // finished file.
  ZRJHUUID::uuidForDevice();
  platform::flushAllWritesBehind();  // the keychain writes behind
  const auto store = platform::Keychain::defaultKeychain().storePath();
  struct stat before {};
  // Without a file, `before` would stay all zero and the comparisons below would mean nothing, so
  // the test stops here.
  ASSERT_EQ(::stat(store.c_str(), &before), 0);
  for (int i = 0; i < 3; ++i) ZRJHUUID::uuidForDevice();
  // A rewrite made by the three calls could still be waiting in memory; the flush brings it to
  // disk before the second stat.
  platform::flushAllWritesBehind();
  struct stat after {};
  ASSERT_EQ(::stat(store.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // an atomic rewrite would make a new file
  // The inode reveals a replaced file, and the modification time reveals one written in place.
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// With the fingerprint forced empty the chain walks its fallbacks: the
// keychain value, the advertising identifier, a random UUID.
TEST_F(DeviceIdTest, FallbackChainWithoutAFingerprint) {
  ZRJHUUID::setFingerprintSourceForTesting([] { return std::string(); });
  auto& keychain = platform::Keychain::defaultKeychain();

  // 1. A kept value is returned as it is.
  ASSERT_TRUE(keychain.set(kDeviceKey, kDeviceKey, "KEPT-VALUE").has_value());
  EXPECT_EQ(ZRJHUUID::uuidForDevice(), "KEPT-VALUE");

  // 2. The all-zero identifier is never returned: the advertising identifier
  //    follows when tracking is authorised, and is kept.
  ASSERT_TRUE(keychain.set(kDeviceKey, kDeviceKey, kZero).has_value());
  // Both facts are needed for this step: the identifier itself and the authorised status. The
  // stored zero value has to be passed over first, and the check of storedDeviceId shows that it
  // is overwritten.
  device().setTrackingAuthorizationStatus(platform::TrackingAuthorizationStatus::authorized);
  device().setAdvertisingIdentifier("6D92078A-8246-4BA4-AE5B-76104861E7DC");
  EXPECT_EQ(ZRJHUUID::uuidForDevice(), "6D92078A-8246-4BA4-AE5B-76104861E7DC");
  EXPECT_EQ(storedDeviceId(), "6D92078A-8246-4BA4-AE5B-76104861E7DC");

  // 3. Without a kept value and without tracking: a random UUID, kept, and
  //    found in the keychain by the next call.
  ASSERT_TRUE(keychain.remove(kDeviceKey, kDeviceKey).has_value());
  device().setTrackingAuthorizationStatus(platform::TrackingAuthorizationStatus::denied);
  const std::string random = ZRJHUUID::uuidForDevice();
  EXPECT_TRUE(isIdentifierText(random));
  EXPECT_NE(random, kZero);
  // Index 14 follows 8 digits, a hyphen, 4 digits and a hyphen, which makes it the first digit of
  // the third group, where a UUID holds its version.
  EXPECT_EQ(random[14], '4');  // version 4
  EXPECT_EQ(storedDeviceId(), random);
  EXPECT_EQ(ZRJHUUID::uuidForDevice(), random);
}

TEST_F(DeviceIdTest, AdvertisingIdentifierOnlyWhenTrackingIsAuthorised) {
  device().setAdvertisingIdentifier("6D92078A-8246-4BA4-AE5B-76104861E7DC");
  // The identifier stays set for all four rows, so the zero answers come from the status alone.
  const struct {
    platform::TrackingAuthorizationStatus status;
    std::string expected;
  } rows[] = {
      {platform::TrackingAuthorizationStatus::notDetermined, kZero},
      {platform::TrackingAuthorizationStatus::restricted, kZero},
      {platform::TrackingAuthorizationStatus::denied, kZero},
      {platform::TrackingAuthorizationStatus::authorized, "6D92078A-8246-4BA4-AE5B-76104861E7DC"},
  };
  for (const auto& row : rows) {
    device().setTrackingAuthorizationStatus(row.status);
    EXPECT_EQ(ZRJHUUID::uuidForIDFA(), row.expected) << static_cast<int>(row.status);
  }
  // Reading never asks the player.
  device().setTrackingAuthorizationStatus(platform::TrackingAuthorizationStatus::notDetermined);
  // The result is dropped on purpose: what counts is that the status is still undetermined
  // afterwards.
  ZRJHUUID::uuidForIDFA();
  EXPECT_EQ(device().trackingAuthorizationStatus(),
            platform::TrackingAuthorizationStatus::notDetermined);
}

TEST_F(DeviceIdTest, OneTimeIdentifiersAreMadeOnceAndKept) {
  // Each of the three identifiers is asked for twice and then looked up where it is kept: the
  // first in the user defaults, the second in the keychain, the third in the shared manager.
  const std::string install = ZRJHUUID::uuidForInstall();
  EXPECT_TRUE(isIdentifierText(install));
  EXPECT_EQ(ZRJHUUID::uuidForInstall(), install);
  EXPECT_EQ(platform::UserDefaults::standardUserDefaults().stringForKey("ZRJHUUID-Install"),
            install);

  const std::string keychain = ZRJHUUID::uuidForKeychain();
  EXPECT_EQ(ZRJHUUID::uuidForKeychain(), keychain);
  EXPECT_EQ(ZRJHKeyChain::getDataWithServiceDomain("ZRJHUUID-KeyChain-ServiceDomain"), keychain);

  const std::string appOpen = ZRJHUUID::uuidForAppOpen();
  EXPECT_EQ(ZRJHUUID::uuidForAppOpen(), appOpen);
  EXPECT_EQ(ZRJHUUID::shareManager().appOpenUUID(), appOpen);
  // The plain uuid() keeps nothing, so two calls in a row give different values.
  EXPECT_NE(ZRJHUUID::uuid(), ZRJHUUID::uuid());
}

TEST_F(DeviceIdTest, KeyChainStoresReplacesAndDeletesTexts) {
  EXPECT_EQ(ZRJHKeyChain::getDataWithServiceDomain("k"), std::nullopt);
  EXPECT_TRUE(ZRJHKeyChain::setData("一", "k"));
  // A second write under the same key replaces the text and still reports success; the caller need
  // not delete the old one first.
  EXPECT_TRUE(ZRJHKeyChain::setData("two", "k"));
  EXPECT_EQ(ZRJHKeyChain::getDataWithServiceDomain("k"), "two");
  EXPECT_TRUE(ZRJHKeyChain::deleteDataWithServiceDomain("k"));
  EXPECT_EQ(ZRJHKeyChain::getDataWithServiceDomain("k"), std::nullopt);
  // Bytes that are not a text read as nothing.
  ASSERT_TRUE(platform::Keychain::defaultKeychain()
                  .set("bin", "bin", std::string("\xff\x00", 2))
                  .has_value());
  // The byte 0xff can't occur in UTF-8. The explicit length of 2 in the write keeps the zero byte,
  // which a plain C string would cut off.
  EXPECT_EQ(ZRJHKeyChain::getDataWithServiceDomain("bin"), std::nullopt);
}

// Writers on several threads never leave the item missing for a reader.
TEST_F(DeviceIdTest, ConcurrentWritersNeverLeaveTheItemMissing) {
  // The item exists before a thread starts, so each miss the reader counts must come from a
  // replacement under way.
  ASSERT_TRUE(ZRJHKeyChain::setData("v0", "shared"));
  std::atomic<bool> stop{false};
  std::atomic<int> missing{0};
  std::thread reader([&] {
    while (!stop) {
      if (!ZRJHKeyChain::getDataWithServiceDomain("shared")) ++missing;
    }
  });
  std::vector<std::thread> writers;
  // Writer w stores the numbers from w * 100 to w * 100 + 29, such as v200 to v229 for the last,
  // so all 90 values differ and each write changes the item.
  for (int w = 0; w < 3; ++w) {
    writers.emplace_back([w] {
      for (int i = 0; i < 30; ++i)
        ZRJHKeyChain::setData("v" + std::to_string(w * 100 + i), "shared");
    });
  }
  // The writers are joined before `stop` is set, so the reader keeps polling until the last write
  // is done.
  for (auto& writer : writers) writer.join();
  stop = true;
  reader.join();
  EXPECT_EQ(missing, 0);
  EXPECT_TRUE(ZRJHKeyChain::getDataWithServiceDomain("shared").has_value());
}

// The device header of a request sent from another queue asks for the
// fingerprint there; it uses the screen size read on the main queue and
// never reads the screen while the main queue turns it.
TEST_F(DeviceIdTest, AnotherQueueGetsTheSameFingerprintWhileTheScreenTurns) {
  auto& screen = platform::Screen::main();
  const auto before = screen.orientation();
  // This call comes before the thread starts, so the main thread has read the screen size by the
  // time the other thread asks for a fingerprint.
  const std::string onMain = ZRJHDeviceInfoUUID::createDeviceInfoUUID();
  std::vector<std::string> offMain;
  std::thread other([&] {
    for (int i = 0; i < 50; ++i) offMain.push_back(ZRJHDeviceInfoUUID::createDeviceInfoUUID());
  });
  // The turns run on this thread while the other one computes, so a fingerprint that depended on
  // the current orientation could differ from `onMain`.
  for (int i = 0; i < 500; ++i)
    screen.setOrientation(i % 2 ? platform::InterfaceOrientation::LandscapeLeft
                                : platform::InterfaceOrientation::Portrait);
  // Only the other thread fills `offMain`. After the join this thread may read it without a lock.
  other.join();
  screen.setOrientation(before);
  for (const auto& fingerprint : offMain) EXPECT_EQ(fingerprint, onMain);
}

}  // namespace
}  // namespace gamesdk
