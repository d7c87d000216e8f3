#include "platform/foundation/WriteBehindFile.h"

#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/VendorIdentifier.h"

#include "tests/platform/foundation/TempFolder.h"
#include "tests/platform/foundation/TestFiles.h"

namespace platform {
namespace {

class WriteBehindFileTest : public testing::DataFolderTest {};

// Every store that keeps a file (the photo album: PhotoAlbumTest): its change on the main queue
// writes nothing there; a reader of the file finds the change at once (the write behind is finished
// first), and after a flush it is on disk, whole, with the store's mode.
TEST_F(WriteBehindFileTest, NoStoreWritesItsFileOnTheMainQueue) {
  ASSERT_TRUE(isMainThread());
  const struct {
    const char* name;
    // Makes the change and answers the file it goes to.
    std::function<std::filesystem::path()> change;
    // What the file then holds (a part of it).
    std::function<std::string()> expected;
    unsigned mode;
  } cases[] = {
      {"keychain set",
       [] {
         EXPECT_TRUE(Keychain().set("service", "account", "v").has_value());
         return Keychain().storePath();
       },
       [] { return std::string("\"service\""); }, 0600u},
      {"keychain remove",
       [] {
         EXPECT_TRUE(Keychain().set("gone", "gone", "v").has_value());
         EXPECT_TRUE(Keychain().remove("gone", "gone").has_value());
         return Keychain().storePath();
       },
       [] { return std::string("\"items\""); }, 0600u},
      {"vendor identifier", [] { return dataPath("vendor-id"); },
       [] { return VendorIdentifier::loadOrCreate(dataPath("vendor-id")); }, 0644u},
      {"a file of its own",
       [] {
         const auto file = dataPath("notes/own.txt");
         const auto writer = WriteBehindFile::forPath(file, 0640);
         for (int i = 0; i <= 50; ++i) {
           writer->write("note " + std::to_string(i));
         }
         return file;
       },
       [] { return std::string("note 50"); }, 0640u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = mainQueueFileWrites();
    const auto file = c.change();
    const auto expected = c.expected();  // the vendor identifier reads the file
    EXPECT_EQ(mainQueueFileWrites(), before) << "the file was written on the main queue";
    auto read = readWholeFile(file);
    ASSERT_TRUE(read.has_value()) << read.error().message;
    EXPECT_NE(read->find(expected), std::string::npos) << *read;
    flushAllWritesBehind();
    EXPECT_NE(testing::readRaw(file).find(expected), std::string::npos);
    EXPECT_EQ(testing::modeOf(file), c.mode);
    EXPECT_EQ(mainQueueFileWrites(), before);
  }
  // Nothing half-written is left beside the files.
  EXPECT_EQ(removeStaleTemporaryFiles(folder.path()), 0u);
}

// A keychain item stored just before the context ends is on disk after it.
TEST_F(WriteBehindFileTest, TheContextsEndWritesWhatIsStillBehind) {
  const auto store = Keychain().storePath();
  {
    ScopedApplicationContext inner;
    setDataDirectory(folder.path());
    ASSERT_TRUE(Keychain::defaultKeychain().set("s", "a", "v").has_value());
    const auto id = VendorIdentifier::loadOrCreate(dataPath("vendor-id"));
    ASSERT_TRUE(VendorIdentifier::isValid(id));
  }
  EXPECT_NE(testing::readRaw(store).find("\"s\""), std::string::npos);
  EXPECT_TRUE(
      VendorIdentifier::isValid(testing::readRaw(folder.path() / "vendor-id").substr(0, 36)));
}

// A write that fails leaves its content waiting: the next write (or flush)
// makes it, with the newest content.
TEST_F(WriteBehindFileTest, AFailedWriteIsMadeAgainWithTheNextOne) {
  const auto blocker = folder.path() / "blocked";
  testing::writeRaw(blocker, "a file where a folder should be");
  const auto file = blocker / "data.txt";
  WriteBehindFile writer(file, 0600, "test");
  writer.write("first");
  EXPECT_FALSE(writer.flush());
  EXPECT_TRUE(writer.hasUnsavedChanges());
  EXPECT_EQ(writer.unsavedBytes(), std::optional<std::string>("first"));

  std::filesystem::remove(blocker);
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(testing::readRaw(file), "first");
  EXPECT_FALSE(writer.hasUnsavedChanges());

  writer.write("second");
  writer.write("third");
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(testing::readRaw(file), "third");
  EXPECT_EQ(writer.unsavedBytes(), std::nullopt);
}

// A store that builds its bytes as a write begins: the changes made while
// a write is queued or under way share the next one, and the last write
// holds the last change.
TEST_F(WriteBehindFileTest, WritesTakeTheNewestContentAsTheyBegin) {
  std::mutex mutex;
  int value = 0;
  int built = 0;
  // Holds the writes until every change is made, whenever the first began.
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  const auto file = folder.path() / "counter.txt";
  WriteBehindFile writer(file, 0600, "test", [&]() -> std::optional<std::string> {
    released.wait();
    std::lock_guard lock(mutex);
    ++built;
    return std::to_string(value);
  });
  for (int i = 1; i <= 1000; ++i) {
    {
      std::lock_guard lock(mutex);
      value = i;
    }
    writer.changed();
    writer.requestWrite();
  }
  release.set_value();
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(testing::readRaw(file), "1000");
  std::lock_guard lock(mutex);
  EXPECT_LE(built, 2) << "the changes did not share their writes";
}

}  // namespace
}  // namespace platform
