#include "platform/foundation/PhotoAlbum.h"

#include "platform/foundation/Files.h"
#include "tests/platform/foundation/TempFolder.h"
#include "tests/platform/foundation/TestFiles.h"

namespace platform {
namespace {

const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "pixels";

class PhotoAlbumTest : public testing::DataFolderTest {
 protected:
  // Saves and answers what the completion received.
  Expected<std::filesystem::path> save(PhotoAlbum& album, const std::string& bytes) {
    std::optional<Expected<std::filesystem::path>> received;
    int calls = 0;
    album.saveImage(bytes, [&](const Expected<std::filesystem::path>& saved) {
      ++calls;
      received = saved;
    });
    EXPECT_EQ(calls, 1);
    return *received;
  }
};

TEST_F(PhotoAlbumTest, SavesEachImageUnderANewNameInPhotos) {
  PhotoAlbum album;
  auto first = save(album, kPng);
  auto second = save(album, kPng + "2");
  ASSERT_TRUE(first.has_value() && second.has_value());
  EXPECT_EQ(*first, folder.path() / "Photos/IMG_0001.png");
  EXPECT_EQ(*second, folder.path() / "Photos/IMG_0002.png");
  flushAllWritesBehind();
  EXPECT_EQ(testing::readRaw(*second), kPng + "2");
}

TEST_F(PhotoAlbumTest, RefusalAndNonImagesFailWithoutWriting) {
  PhotoAlbum album;
  album.setRefusesAccess(true);
  auto refused = save(album, kPng);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().code, PhotoAlbum::kAccessDenied);

  album.setRefusesAccess(false);
  auto notImage = save(album, "GIF89a");
  ASSERT_FALSE(notImage.has_value());
  EXPECT_EQ(notImage.error().code, PhotoAlbum::kNotAnImage);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Photos"));
}

}  // namespace
}  // namespace platform
