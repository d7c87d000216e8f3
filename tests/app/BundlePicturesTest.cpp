// The pictures of the resource bundles as the build renders them into the
// app's bundle folder: every picture the product names (resources/art/
// images.txt, and every "<bundle>.bundle/..." string in app/, gamesdk/ and
// channel/) is there at 1x and 2x, at the size the product shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using platform::Image;
using platform::Size;

const fs::path kSource = GAMEHOST_SOURCE_DIR;
const fs::path kBundle = GAMEHOST_BUNDLE_DIR;

// name -> size in points, from the manifest.
std::map<std::string, Size> manifestPictures() {
  std::map<std::string, Size> pictures;
  std::ifstream file(kSource / "resources/art/images.txt");
  const std::regex entry(R"(^(\S+)\s+(\d+)x(\d+)\b.*)");
  std::string line;
  std::smatch match;
  while (std::getline(file, line)) {
    if (std::regex_match(line, match, entry) && !line.starts_with("#"))
      pictures[match[1]] = Size(std::stod(match[2]), std::stod(match[3]));
  }
  return pictures;
}

std::set<std::string> picturesNamedInProductCode() {
  std::set<std::string> names;
  const std::regex literal(R"re("([A-Za-z0-9_]+\.bundle/[^"]+?)(\.png)?")re");
  for (const char* folder : {"app", "gamesdk", "channel"}) {
    for (const auto& item : fs::recursive_directory_iterator(kSource / folder)) {
      const auto ext = item.path().extension();
      if (!item.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream file(item.path());
      std::stringstream text;
      text << file.rdbuf();
      const std::string code = text.str();
      for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it)
        names.insert((*it)[1]);
    }
  }
  return names;
}

TEST(BundlePictures, EveryPictureNamedInProductCodeIsListedWithItsSize) {
  const auto listed = manifestPictures();
  const auto named = picturesNamedInProductCode();
  ASSERT_FALSE(named.empty());
  for (const auto& name : named) EXPECT_TRUE(listed.contains(name)) << name;
}

TEST(BundlePictures, TheBundleHoldsEveryListedPictureAtOneAndTwoTimes) {
  const auto pictures = manifestPictures();
  ASSERT_FALSE(pictures.empty());
  for (const auto& [name, size] : pictures) {
    SCOPED_TRACE(name);
    for (int scale : {1, 2}) {
      const fs::path file =
          kBundle / (name + (scale == 1 ? "" : "@" + std::to_string(scale) + "x") + ".png");
      auto image = Image::fromFile(file);
      ASSERT_TRUE(image.has_value()) << file << ": " << image.error().message;
      EXPECT_EQ((*image)->size(), size) << file;
      EXPECT_EQ((*image)->pixels().width, size.width * scale) << file;
      // Drawn, not blank (frames, outlines and arrows may leave their
      // middle clear).
      const auto& pixels = (*image)->pixels();
      bool drawn = false;
      for (int y = 0; y < pixels.height && !drawn; ++y)
        for (int x = 0; x < pixels.width && !drawn; ++x) drawn = pixels.colorAt(x, y).a > 0.5;
      EXPECT_TRUE(drawn) << file;
    }
    // And the platform's lookup finds it by the product's name.
    EXPECT_FALSE(Image::named(name, platform::Bundle(kBundle))->isMissing());
  }
}

}  // namespace
}  // namespace app
