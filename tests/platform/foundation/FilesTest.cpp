/*
 * Checks the file helpers on real files in a data folder of each test's own: path resolution,
 * atomic writes, reads, removal and keeping damaged files aside. Many tests end by listing the
 * whole folder, so a leftover temporary file shows up as an extra entry. Failures are expected as
 * error values carrying the errno, with the earlier content untouched.
 */
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Files.h"
#include "tests/platform/foundation/TempFolder.h"
#include "tests/platform/foundation/TestFiles.h"

namespace platform {
namespace {

using FilesTest = testing::DataFolderTest;

TEST_F(FilesTest, RelativePathsAreInsideTheDataFolder) {
  EXPECT_EQ(dataPath("a/b.txt"), folder.path() / "a/b.txt");
  // An absolute path passes through unchanged; only relative ones are placed in the data folder.
  EXPECT_EQ(dataPath("/etc/hosts"), "/etc/hosts");
  EXPECT_EQ(documentsDirectory(), folder.path() / "Documents");

  ASSERT_TRUE(writeFileAtomically("Documents/note.txt", "hello").has_value());
  EXPECT_TRUE(fileExists("Documents/note.txt"));
  EXPECT_EQ(testing::readRaw(folder.path() / "Documents/note.txt"), "hello");
  EXPECT_EQ(readWholeFile("Documents/note.txt").value(), "hello");
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
  const auto path = folder.path() / "data.bin";
  // The length is explicit because of the NUL in second place; without it the string would end
  // after "a".
  const std::string binary("a\0b\xff", 4);
  // Longer than the second content, so a write over the old file in place would leave a visible
  // tail.
  ASSERT_TRUE(writeFileAtomically(path, "first version, longer").has_value());
  ASSERT_TRUE(writeFileAtomically(path, binary).has_value());

  EXPECT_EQ(readWholeFile(path).value(), binary);
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"data.bin"});
}

TEST_F(FilesTest, AtomicWriteCreatesWithTheModeWhateverTheUmask) {
  // With an empty mask the system removes no permission bits, so the 0600 must come from the write
  // itself. The mask belongs to the whole process and is put back before the checks.
  const mode_t previous = ::umask(0);
  ASSERT_TRUE(writeFileAtomically("secret", "x", 0600).has_value());
  ASSERT_TRUE(writeFileAtomically("public", "x", 0644).has_value());
  ::umask(previous);
  EXPECT_EQ(testing::modeOf(folder.path() / "secret"), 0600u);
  EXPECT_EQ(testing::modeOf(folder.path() / "public"), 0644u);
}

TEST_F(FilesTest, FailedWriteKeepsTheOldContent) {
  ASSERT_TRUE(writeFileAtomically("kept", "old").has_value());
  // Declared outside the block so that the result can be checked, and a failure printed, after the
  // limit has ended.
  Expected<void> written;
  {
    // As on a full disk: writing more than 8 bytes fails, for root too.
    // Nothing else is written (not even a test's output) while it holds.
    testing::ScopedFileSizeLimit limit(8);
    // These 29 bytes exceed the limit of 8, so the write stops partway. The three bytes of "old"
    // were stored before the limit applied.
    written = writeFileAtomically("kept", "new and longer than the limit");
  }
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(written.error().code, EFBIG);
  EXPECT_NE(written.error().message.find("kept"), std::string::npos);
  EXPECT_EQ(readWholeFile("kept").value(), "old");
  // The partial temporary file is gone too.
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"kept"});
}

TEST_F(FilesTest, WriteOverAFolderFailsAndKeepsTheFolder) {
  testing::writeRaw(folder.path() / "taken/inside", "x");
  auto written = writeFileAtomically("taken", "new");
  ASSERT_FALSE(written.has_value());
  // A file cannot be renamed onto a folder; the system's own error code reaches the caller.
  EXPECT_EQ(written.error().code, EISDIR);
  EXPECT_EQ(testing::readRaw(folder.path() / "taken/inside"), "x");
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"taken"});
}

// The check every test can make: a write on the main queue is counted, one
// elsewhere is not (and both still happen).
TEST_F(FilesTest, WritesOnTheMainQueueAreCounted) {
  // Needed for the counts below: the test body itself has to run on the thread whose writes are
  // counted.
  ASSERT_TRUE(isMainThread());
  const auto before = mainQueueFileWrites();
  // Joined at once, so the write is over before the count is compared. A failed ASSERT inside the
  // lambda leaves only the lambda, not the test.
  std::thread([] { ASSERT_TRUE(writeFileAtomically("off-main", "x").has_value()); }).join();
  EXPECT_EQ(mainQueueFileWrites(), before);
  ASSERT_TRUE(writeFileAtomically("on-main", "x").has_value());
  EXPECT_EQ(mainQueueFileWrites(), before + 1);
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{"off-main", "on-main"}));
}

// A store that writes behind has a reader of its file find the writes it
// holds back done first; once its handle ends, reads no longer wait on it.
TEST_F(FilesTest, AReadFinishesTheWritesHeldBehindForThatFileOnly) {
  // Captured by reference and declared before the handle, so it outlives the callback that counts
  // in it.
  int finished = 0;
  auto held = holdWritesBehind("store.json", [&finished] {
    ++finished;
    // Writes the very file being read, from inside that read, so the callback must be able to use
    // the file helpers without blocking.
    ASSERT_TRUE(writeFileAtomically("store.json", "late").has_value());
  });
  EXPECT_EQ(readWholeFile("store.json").value(), "late");
  EXPECT_EQ(finished, 1);
  // Reading another file must not run the callback: the count goes from 1 to 2 only through the
  // next read.
  EXPECT_FALSE(readWholeFile("other.json").has_value());
  // The absolute path triggers the callback as well, so the hold is matched by the resolved path
  // and not by the text given.
  EXPECT_EQ(readWholeFile(folder.path() / "store.json").value(), "late") << "the same file";
  EXPECT_EQ(finished, 2);
  held.reset();
  EXPECT_EQ(readWholeFile("store.json").value(), "late");
  EXPECT_EQ(finished, 2);
}

TEST_F(FilesTest, MissingFileReadsAsENOENTAndRemovesAsSuccess) {
  auto read = readWholeFile("absent");
  ASSERT_FALSE(read.has_value());
  EXPECT_EQ(read.error().code, ENOENT);
  // The file being gone is what the caller wanted, so removing an absent one is no error.
  EXPECT_TRUE(removeFile("absent").has_value());
  EXPECT_FALSE(fileExists("absent"));
}

TEST_F(FilesTest, KeepAsideNeverOverwritesAnEarlierCopy) {
  for (const char* content : {"one", "two", "three"}) {
    // Written anew in each round because keepAside moves the file away. The first copy takes
    // ".corrupt"; "two" finds that name in use and gets ".corrupt.1", and "three" gets
    // ".corrupt.2".
    testing::writeRaw(folder.path() / "store.json", content);
    ASSERT_TRUE(keepAside("store.json").has_value());
  }
  EXPECT_EQ(folder.entries(),
            (std::vector<std::string>{"store.json.corrupt", "store.json.corrupt.1",
                                      "store.json.corrupt.2"}));
  EXPECT_EQ(testing::readRaw(folder.path() / "store.json.corrupt"), "one");
  EXPECT_EQ(testing::readRaw(folder.path() / "store.json.corrupt.2"), "three");
}

}  // namespace
}  // namespace platform
