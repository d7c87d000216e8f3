/*
 * Checks what DeviceInfo reports: the host's own values by default, a locale taken from the
 * environment, and values set by hand until they are reset. The vendor identifier is kept in a
 * file in the data folder, so separate DeviceInfo objects on one folder agree on it. The
 * advertising identifier is given out only after tracking has been authorised.
 */
#include "platform/foundation/DeviceInfo.h"

#include <sys/utsname.h>

#include <regex>

#include "platform/foundation/VendorIdentifier.h"
#include "tests/platform/foundation/TempFolder.h"
#include "tests/platform/foundation/TestFiles.h"

namespace platform {
namespace {

// The fixed 4 is the UUID version, and 8, 9, A or B opens the variant group. No anchors are needed
// because regex_match has to match the whole string.
const std::regex kUpperUuidV4(
    "[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");

class DeviceInfoTest : public testing::DataFolderTest {};

TEST_F(DeviceInfoTest, DefaultsComeFromTheHost) {
  DeviceInfo device;
  // Asks the same system call for the expected values, so the test does not depend on the machine
  // it runs on.
  utsname names{};
  ::uname(&names);
  EXPECT_EQ(device.machine(), names.machine);
  EXPECT_EQ(device.systemVersion(), names.release);
  EXPECT_EQ(device.model(), "Linux");
  EXPECT_EQ(device.systemName(), "Linux");
  EXPECT_FALSE(device.name().empty());
  // 64 << 20 is 67,108,864 bytes, or 64 MiB: a low bound that would still catch an answer given in
  // megabytes.
  EXPECT_GT(device.physicalMemory(), 64u << 20);
  EXPECT_GT(device.diskSize(), 0u);
  // Boot time is a point in Unix time. The lower bound would catch an uptime returned in its
  // place, and the upper one a time in the future.
  EXPECT_GT(device.bootTime(), 1'000'000'000);
  EXPECT_LT(device.bootTime(), std::time(nullptr) + 1);
  if (std::string(names.machine) == "x86_64") {
    EXPECT_EQ(device.cpuType(), 0x01000007);
    EXPECT_EQ(device.cpuSubtype(), 3);
  }
}

TEST_F(DeviceInfoTest, LocaleComesFromTheEnvironment) {
  struct Case {
    const char* lcAll;
    const char* lang;
    const char* locale;
  };
  // LC_ALL wins when it is not empty, otherwise LANG counts. The encoding and modifier are cut
  // off, so "en_GB.UTF-8@euro" gives "en_GB"; C, POSIX and nothing at all fall back to "en_US".
  const Case cases[] = {
      {"", "zh_CN.UTF-8", "zh_CN"}, {"en_GB.UTF-8@euro", "zh_CN.UTF-8", "en_GB"},
      {"", "C", "en_US"},           {"", "", "en_US"},
      {"", "POSIX", "en_US"},
  };
  // One object serves all rows, so the locale has to be read from the environment at each call,
  // not once at construction.
  DeviceInfo device;
  for (const auto& c : cases) {
    ::setenv("LC_ALL", c.lcAll, 1);
    ::setenv("LANG", c.lang, 1);
    EXPECT_EQ(device.locale(), c.locale) << c.lcAll << " / " << c.lang;
  }
  ::unsetenv("LC_ALL");
  ::unsetenv("LANG");
}

TEST_F(DeviceInfoTest, OverridesWinUntilReset) {
  DeviceInfo device;
  device.setMachine("iPhone14,2");
  device.setLocale("zh_CN");
  device.setPhysicalMemory(4096);
  device.setCpuType(16777228, 2);
  device.setIdentifierForVendor("11111111-2222-4333-8444-555555555555");
  EXPECT_EQ(device.machine(), "iPhone14,2");
  EXPECT_EQ(device.locale(), "zh_CN");
  EXPECT_EQ(device.physicalMemory(), 4096u);
  EXPECT_EQ(device.cpuSubtype(), 2);
  EXPECT_EQ(device.identifierForVendor(), "11111111-2222-4333-8444-555555555555");

  device.resetOverrides();
  EXPECT_NE(device.machine(), "iPhone14,2");
  EXPECT_TRUE(std::regex_match(device.identifierForVendor(), kUpperUuidV4));
}

TEST_F(DeviceInfoTest, VendorIdentifierIsCreatedOnceAndKept) {
  // The object is a temporary and gone after this line, so the equal answers below cannot come
  // from a value cached inside it.
  const std::string first = DeviceInfo().identifierForVendor();
  EXPECT_TRUE(std::regex_match(first, kUpperUuidV4)) << first;
  EXPECT_EQ(DeviceInfo().identifierForVendor(), first);
  // Naming the data folder explicitly leads to the same stored identifier as the default does.
  EXPECT_EQ(DeviceInfo(folder.path()).identifierForVendor(), first);

  testing::TempFolder elsewhere;
  EXPECT_NE(DeviceInfo(elsewhere.path()).identifierForVendor(), first);
}

TEST_F(DeviceInfoTest, DamagedVendorFileIsReplacedAndKeptAside) {
  testing::writeRaw(folder.path() / "VendorIdentifier", "not a uuid");
  const std::string fresh = DeviceInfo().identifierForVendor();
  EXPECT_TRUE(VendorIdentifier::isValid(fresh));
  // The unreadable content is moved aside instead of lost, while the caller gets a new, valid
  // identifier.
  EXPECT_EQ(testing::readRaw(folder.path() / "VendorIdentifier.corrupt"), "not a uuid");
}

TEST_F(DeviceInfoTest, AdvertisingIdentifierNeedsTrackingAuthorisation) {
  DeviceInfo device;
  device.setAdvertisingIdentifier("AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE");
  EXPECT_EQ(device.trackingAuthorizationStatus(), TrackingAuthorizationStatus::notDetermined);
  // Setting an identifier is not enough: until the status is authorized, the zero identifier is
  // answered.
  EXPECT_EQ(device.advertisingIdentifier(), DeviceInfo::kZeroIdentifier);

  std::vector<TrackingAuthorizationStatus> answers;
  device.requestTrackingAuthorization([&](auto status) { answers.push_back(status); });
  // The handler has already run when the request returns. With no answer prepared, the request is
  // denied.
  EXPECT_EQ(answers, std::vector{TrackingAuthorizationStatus::denied});
  EXPECT_EQ(device.advertisingIdentifier(), DeviceInfo::kZeroIdentifier);

  // The denial must not outlast the reset, or the request below could not end in authorized.
  device.resetOverrides();
  device.setAdvertisingIdentifier("AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE");
  device.setTrackingRequestAnswer(TrackingAuthorizationStatus::authorized);
  // A null handler is accepted, and the status changes all the same.
  device.requestTrackingAuthorization(nullptr);
  EXPECT_EQ(device.advertisingIdentifier(), "AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE");
}

}  // namespace
}  // namespace platform
