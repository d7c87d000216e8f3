// Which downloaded picture replaces a bundle image: the updater's
// STEM__RESOURCE.png files in the documents folder, matched by their whole
// resource name.
#include "gamesdk/service/helpers/UpdatedImageName.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/foundation/DataFolder.h"
#include "platform/testing/ContextTest.h"

namespace gamesdk {
namespace {

namespace fs = std::filesystem;

// Gives each test its own data folder, fills the documents folder with small files and asks which
// path replaces a bundle image name. SetUp must point the platform at the folder first, because
// addFiles and documented both build their paths from documentsDirectory. When a file matches, the
// answer is its full path; otherwise the name comes back unchanged.
class UpdatedImageNameTest : public platform::testing::ContextTest {
 protected:
  void SetUp() override {
    // Process ID and test name keep test processes that run at the same time out of each other's
    // folders.
    folder_ = fs::temp_directory_path() /
              ("service-image-name-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    platform::setDataDirectory(folder_);
  }
  void TearDown() override {
    // With an error code remove_all reports a failure instead of throwing, so cleaning up cannot
    // fail the test.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  void addFiles(const std::vector<std::string>& names) {
    for (const auto& name : names) {
      const fs::path path = platform::documentsDirectory() / name;
      // Needed for names with a folder in them, such as "b/z__bg.png": opening a file does not
      // create its parent.
      fs::create_directories(path.parent_path());
      std::ofstream(path) << "png";
    }
  }
  std::string documented(const std::string& name) {
    return (platform::documentsDirectory() / name).string();
  }

 private:
  fs::path folder_;
};

TEST_F(UpdatedImageNameTest, WholeResourceNameOnly) {
  // Only the first two are candidates. The third has the wrong ending, and the last lacks the "__"
  // that parts stem from resource.
  addFiles({"x__img_luck.png", "y__img_luck_big.png", "z__img_luck.png.part", "img_luck.png"});
  struct Case {
    const char* name;
    std::string expected;
  };
  // The part after the last slash is compared as a whole, so "img_luc" and "luck" find nothing
  // although both occur inside "x__img_luck.png". A name ending in a slash leaves no resource and
  // comes back as given.
  const Case cases[] = {
      {"ZRDAXSDK.bundle/luck/img_luck", documented("x__img_luck.png")},
      {"ZRDAXSDK.bundle/luck/img_luck_big", documented("y__img_luck_big.png")},
      {"img_luck", documented("x__img_luck.png")},
      {"ZRDAXSDK.bundle/luck/img_luc", "ZRDAXSDK.bundle/luck/img_luc"},
      {"ZRDAXSDK.bundle/luck/luck", "ZRDAXSDK.bundle/luck/luck"},
      {"ZRDAXSDK.bundle/luck/", "ZRDAXSDK.bundle/luck/"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hux_getUpdateImageStr(c.name), c.expected) << c.name;
  }
}

TEST_F(UpdatedImageNameTest, NoDownloadsGivesTheBundleName) {
  EXPECT_EQ(hux_getUpdateImageStr("ZRDAXSDK.bundle/luck/img_luck"),
            "ZRDAXSDK.bundle/luck/img_luck");
  // A download that merely begins with the wanted name must not change the answer.
  addFiles({"y__img_luck_big.png"});
  EXPECT_EQ(hux_getUpdateImageStr("ZRDAXSDK.bundle/luck/img_luck"),
            "ZRDAXSDK.bundle/luck/img_luck");
}

TEST_F(UpdatedImageNameTest, FirstInSortedOrderAmongSeveral) {
  // Subfolders are searched, and the order goes by path, not by file name: "b/z__bg.png" comes
  // before "c__bg.png". The folder "a__bg.png" would sort first but is passed over.
  addFiles({"m__bg.png", "b/z__bg.png", "c__bg.png"});
  fs::create_directories(platform::documentsDirectory() / "a__bg.png");  // a folder, not a file
  EXPECT_EQ(hux_getUpdateImageStr("ZRDAXSDK.bundle/gifts/bg"), documented("b/z__bg.png"));
}

}  // namespace
}  // namespace gamesdk
