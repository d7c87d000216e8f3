/*
 * Drives the keychain against real files in a fresh data folder for each test. A default-built
 * Keychain uses keychain.json in that folder, while one given a path works on that file, so two
 * objects can share one store and tests can plant damaged files. The tests look at the file both
 * through the keychain and raw, behind its back. They separate two kinds of trouble: a store that
 * reads but makes no sense is moved aside and started afresh, while one that cannot be read at all
 * refuses changes and stays as it is.
 */
#include "platform/foundation/Keychain.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/foundation/Files.h"
#include "tests/platform/foundation/TempFolder.h"
#include "tests/platform/foundation/TestFiles.h"

namespace platform {
namespace {

class KeychainTest : public testing::DataFolderTest {
 protected:
  std::filesystem::path store() const { return folder.path() / "keychain.json"; }
};

TEST_F(KeychainTest, SetReplaceGetAndRemoveItems) {
  Keychain keychain;
  // The length is given because the text starts with a NUL: built from the literal alone, the
  // string would be empty. Four raw bytes and the eight characters of " archive" make 12.
  const std::string bytes("\x00\x01\xfe\xff archive", 12);
  const std::string device = "ZRJHUUID-KeyChain-Device-Idfa";
  ASSERT_TRUE(keychain.set(device, device, "first").has_value());
  ASSERT_TRUE(keychain.set(device, device, bytes).has_value());
  ASSERT_TRUE(keychain.set("com.vorlinsdk.app.game", "com.vorlinsdk.app.game", "uuid").has_value());

  // A second keychain over the same store sees every change.
  Keychain other(store());
  EXPECT_EQ(other.get(device, device), bytes);
  EXPECT_EQ(other.get(device, "other account"), std::nullopt);

  ASSERT_TRUE(other.remove(device, device).has_value());
  ASSERT_TRUE(other.remove(device, device).has_value());  // already gone
  EXPECT_EQ(keychain.get(device, device), std::nullopt);
  EXPECT_EQ(keychain.get("com.vorlinsdk.app.game", "com.vorlinsdk.app.game"), "uuid");
}

TEST_F(KeychainTest, StoreIsOwnerOnlyFromCreationWhateverTheUmask) {
  // A umask of 0 takes no permission bits away, so a loose creation mode would show. It belongs to
  // the whole process, hence the old value goes back right after the set.
  const mode_t previous = ::umask(0);
  ASSERT_TRUE(Keychain().set("s", "a", "secret").has_value());
  ::umask(previous);
  // The raw reads below do not wait for pending writes.
  flushAllWritesBehind();
  EXPECT_EQ(testing::modeOf(store()), 0600u);
  EXPECT_EQ(testing::readRaw(store()).find("secret"), std::string::npos);  // not stored as text
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"keychain.json"});
}

TEST_F(KeychainTest, CorruptStoreIsKeptAsideAndAnswersNothing) {
  const std::string damaged[] = {
      "{\"format\":1,\"items\":[{\"service\":\"s\"",                           // truncated
      R"({"format":1,"items":[{"service":"s","account":"a","value":"zz"}]})",  // bad value
      R"({"format":1,"items":{}})",
      "not json at all",
  };
  int n = 0;
  for (const auto& content : damaged) {
    SCOPED_TRACE(content);
    // Each content gets its own numbered folder, 1 to 4, so a ".corrupt" file left by one round
    // cannot satisfy the check of the next.
    const auto path = folder.path() / std::to_string(++n) / "keychain.json";
    testing::writeRaw(path, content);
    Keychain keychain(path);
    EXPECT_EQ(keychain.get("s", "a"), std::nullopt);
    EXPECT_EQ(testing::readRaw(path.string() + ".corrupt"), content);
    ASSERT_TRUE(keychain.set("s", "a", "v").has_value());
    EXPECT_EQ(keychain.get("s", "a"), "v");
  }
}

TEST_F(KeychainTest, UnreadableStoreIsNeverReplaced) {
  const auto held = folder.path() / "held.json";
  ASSERT_TRUE(Keychain(held).set("s", "a", "kept").has_value());
  flushAllWritesBehind();                          // the store reached below through links
  testing::hideBehindTooManyLinks(store(), held);  // opening it fails, for root too

  Keychain keychain;
  EXPECT_EQ(keychain.get("s", "a"), std::nullopt);
  // A set that went ahead without having read the store would write "b" alone and lose "a".
  EXPECT_FALSE(keychain.set("s", "b", "new").has_value());
  EXPECT_FALSE(keychain.remove("s", "a").has_value());
  // is_symlink looks at the link itself; a store written anew in its place would be a regular
  // file.
  EXPECT_TRUE(std::filesystem::is_symlink(store())) << "the store was replaced";

  testing::linkDirectly(store(), held);
  // The same keychain object answers once the path opens again, so the earlier failure is not
  // remembered, and the refused "b" did not linger in memory.
  EXPECT_EQ(keychain.get("s", "a"), "kept");
  EXPECT_EQ(keychain.get("s", "b"), std::nullopt);
}

TEST_F(KeychainTest, StoreThatCannotBeReadRefusesWritesWithoutCrashing) {
  std::filesystem::create_directories(store());  // reading a folder fails with EISDIR
  Keychain keychain;
  EXPECT_EQ(keychain.get("s", "a"), std::nullopt);
  auto refused = keychain.set("s", "a", "v");
  ASSERT_FALSE(refused.has_value());
  // The error carries the errno of the failed read.
  EXPECT_EQ(refused.error().code, EISDIR);
  EXPECT_TRUE(std::filesystem::is_directory(store()));
}

}  // namespace
}  // namespace platform
