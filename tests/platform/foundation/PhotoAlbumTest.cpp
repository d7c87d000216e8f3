/*
 * Saves images through the photo album and checks the outcome, the file names and where the work
 * runs. The save helper turns the asynchronous call into a plain result by running the main queue
 * until the completion arrives, so the tests read as straight steps. On the way it checks that the
 * completion comes once, on the main thread, with no file written on the main queue.
 */
#include "platform/foundation/PhotoAlbum.h"

#include <chrono>
#include <optional>
#include <string>

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Files.h"
#include "tests/platform/foundation/TempFolder.h"
#include "tests/platform/foundation/TestFiles.h"

namespace platform {
namespace {

// The eight-byte PNG signature followed by plain text: enough for the album to take it, though no
// picture could be decoded from it.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "pixels";

class PhotoAlbumTest : public testing::DataFolderTest {
 protected:
  // Saves and answers what the completion received, on the main queue,
  // which nothing was written on.
  Expected<std::filesystem::path> save(PhotoAlbum& album, std::optional<std::string> bytes) {
    std::optional<Expected<std::filesystem::path>> received;
    int calls = 0;
    // Counted before the save starts, so the comparison below covers all of it.
    const auto writes = mainQueueFileWrites();
    album.saveImage([bytes] { return bytes; },
                    [&](const Expected<std::filesystem::path>& saved) {
                      EXPECT_TRUE(isMainThread());
                      ++calls;
                      received = saved;
                    });
    // The album's own queue answers through the main queue.
    EXPECT_TRUE(mainQueue()->runUntil([&] { return calls > 0; }, std::chrono::seconds(10)));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(mainQueueFileWrites(), writes);
    // If the wait timed out, the caller gets an error with code -1 instead of an empty optional.
    return received.value_or(unexpected(-1, "no answer"));
  }
};

TEST_F(PhotoAlbumTest, SavesEachImageUnderANewNameInPhotos) {
  PhotoAlbum album;
  auto first = save(album, kPng);
  auto second = save(album, kPng + "2");
  ASSERT_TRUE(first.has_value() && second.has_value());
  EXPECT_EQ(*first, folder.path() / "Photos/IMG_0001.png");
  EXPECT_EQ(*second, folder.path() / "Photos/IMG_0002.png");
  EXPECT_EQ(testing::readRaw(*second), kPng + "2");
}

TEST_F(PhotoAlbumTest, RefusalAndNonImagesFailWithoutWriting) {
  PhotoAlbum album;
  album.setRefusesAccess(true);
  auto refused = save(album, kPng);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().code, PhotoAlbum::kAccessDenied);

  album.setRefusesAccess(false);
  // A GIF header is refused although GIF is an image format.
  auto notImage = save(album, "GIF89a");
  ASSERT_FALSE(notImage.has_value());
  EXPECT_EQ(notImage.error().code, PhotoAlbum::kNotAnImage);
  EXPECT_EQ(save(album, std::nullopt).error().code, PhotoAlbum::kNotAnImage);  // unencodable
  // After three failed saves not even the folder exists.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Photos"));
}

}  // namespace
}  // namespace platform
