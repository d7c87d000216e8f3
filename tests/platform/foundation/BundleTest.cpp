/*
 * Checks that bundles and property list files are read as JSON, in XML and in binary form, and
 * that what is written reads back. Each test puts its files into the fixture's temporary folder,
 * then opens a bundle on that folder or makes it the main bundle. Damaged or absent lists must
 * come back as errors or empty values, and a resource lookup must not leave its bundle.
 */
#include "platform/foundation/Bundle.h"

#include <plist/plist.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/foundation/PropertyList.h"
#include "tests/platform/foundation/TempFolder.h"
#include "tests/platform/foundation/TestFiles.h"

namespace platform {
namespace {

// The keys are not in alphabetical order, so a reader that sorted them would be noticed. The text
// begins right after the opening parenthesis because an XML declaration must be the very first
// thing in its document.
constexpr const char* kInfoPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>CFBundleIdentifier</key><string>com.example.gamehost</string>
  <key>zeta</key><integer>-5</integer>
  <key>alpha</key><real>1.5</real>
  <key>flag</key><true/>
  <key>list</key><array><string>游戏</string><integer>7</integer></array>
  <key>when</key><date>2024-01-02T03:04:05Z</date>
  <key>blob</key><data>aGVsbG8=</data>
</dict>
</plist>
)";

// A binary property list made by libplist itself, as macOS tools write them.
std::string binaryPlist() {
  // The root takes ownership of every node put into it, directly or through the array, so the
  // single plist_free below releases the whole tree.
  plist_t root = plist_new_dict();
  plist_dict_set_item(root, "game_id", plist_new_uint(748));
  plist_dict_set_item(root, "privacy", plist_new_string("https://example.com/隐私"));
  plist_dict_set_item(root, "openRecharge", plist_new_bool(0));
  // The length is given because the first byte is NUL. The bytes 00 FF read back as the base64
  // text "AP8=".
  plist_dict_set_item(root, "blob", plist_new_data("\x00\xff", 2));
  // Property list dates count from the start of 2001, so zero reads back as 2001-01-01T00:00:00Z.
  plist_dict_set_item(root, "when", plist_new_date(0, 0));
  plist_t menus = plist_new_array();
  plist_array_append_item(menus, plist_new_real(0.25));
  plist_dict_set_item(root, "menus", menus);
  char* out = nullptr;
  uint32_t length = 0;
  plist_to_bin(root, &out, &length);
  // Copied with its length, since binary data may hold NUL bytes, and before the library's buffer
  // is freed.
  std::string bytes(out, length);
  plist_to_bin_free(out);
  plist_free(root);
  return bytes;
}

class BundleTest : public ::testing::Test {
 protected:
  // Declared before the context and so destroyed after it: the main bundle set on this folder is
  // gone before the folder object is.
  testing::TempFolder folder;
  // The main bundle a test sets ends with it.
  ScopedApplicationContext context;
};

TEST_F(BundleTest, ReadsXmlPropertyListsIntoOrderedJson) {
  testing::writeRaw(folder.path() / "Info.plist", kInfoPlist);
  Bundle bundle(folder.path());

  EXPECT_EQ(bundle.bundleIdentifier(), "com.example.gamehost");
  // Comparing the dumped text rather than the values checks the order of the keys too. Dates and
  // data have no JSON type and arrive as strings.
  EXPECT_EQ(bundle.infoDictionary().dump(),
            R"({"CFBundleIdentifier":"com.example.gamehost","zeta":-5,"alpha":1.5,"flag":true,)"
            R"("list":["游戏",7],"when":"2024-01-02T03:04:05Z","blob":"aGVsbG8="})");
  EXPECT_EQ(bundle.objectForInfoDictionaryKey("zeta"), -5);
  EXPECT_TRUE(bundle.objectForInfoDictionaryKey("absent").is_null());
}

TEST_F(BundleTest, ReadsBinaryPropertyLists) {
  testing::writeRaw(folder.path() / "ZRJHPLIST.plist", binaryPlist());
  auto read = Bundle(folder.path()).propertyListResource("ZRJHPLIST");
  ASSERT_TRUE(read.has_value()) << read.error().message;
  EXPECT_EQ(read->dump(),
            R"({"game_id":748,"privacy":"https://example.com/隐私","openRecharge":false,)"
            R"("blob":"AP8=","when":"2001-01-01T00:00:00Z","menus":[0.25]})");
}

TEST_F(BundleTest, WrittenPropertyListsReadBackInBothFormats) {
  // A property list has no null, so the key "dropped" is left out of the file and missing from the
  // text expected below.
  const Json value = {{"b", 1}, {"a", {{"list", {"x", 2.5, false}}}}, {"dropped", nullptr}};
  for (auto format : {PropertyListFormat::xml, PropertyListFormat::binary}) {
    // Both rounds use the same name, so the reader must tell the format from the content, and the
    // second write must replace the first.
    const auto path = folder.path() / "out.plist";
    ASSERT_TRUE(writePropertyList(path, value, format).has_value());
    auto read = readPropertyList(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->dump(), R"({"b":1,"a":{"list":["x",2.5,false]}})");
  }
}

TEST_F(BundleTest, BadOrMissingPropertyListsAreErrorsNotCrashes) {
  // In turn: nothing at all, plain text, a binary header with no usable body, XML with unclosed
  // elements, and the sample list cut off inside its dict.
  const std::string bad[] = {"", "garbage", "bplist00\x01\x02", "<plist><dict><key>a</key>",
                             std::string(kInfoPlist).substr(0, 300)};
  for (const auto& content : bad) {
    SCOPED_TRACE(content);
    EXPECT_FALSE(parsePropertyList(content).has_value());
  }
  testing::writeRaw(folder.path() / "Info.plist", "garbage");
  Bundle bundle(folder.path());
  // A damaged Info.plist leaves the bundle usable with an empty dictionary, whereas a resource
  // asked for by name reports its error.
  EXPECT_EQ(bundle.infoDictionary(), Json::object());
  EXPECT_EQ(bundle.bundleIdentifier(), "");
  auto missing = bundle.propertyListResource("VL");
  ASSERT_FALSE(missing.has_value());
  EXPECT_NE(missing.error().message.find("VL"), std::string::npos);
}

TEST_F(BundleTest, FindsResourcesAndSubBundlesInsideOnly) {
  testing::writeRaw(folder.path() / "ZRDAXSDK.bundle/MenuInfo.plist", kInfoPlist);
  testing::writeRaw(folder.path() / "ZRDAXSDK.bundle/images/close.png", "png");
  // Lies beside the sub-bundle, just where the lookups through ".." below point. The file exists,
  // so their empty answers mean refused, not absent.
  testing::writeRaw(folder.path() / "secret.txt", "outside");
  Bundle::setMainBundle(folder.path());

  auto sdk = Bundle::mainBundle().subBundle("ZRDAXSDK.bundle");
  ASSERT_TRUE(sdk.has_value());
  // The ".bundle" ending may be left off.
  EXPECT_EQ(Bundle::mainBundle().subBundle("ZRDAXSDK")->bundlePath(), sdk->bundlePath());
  EXPECT_FALSE(Bundle::mainBundle().subBundle("VLSDK.bundle").has_value());

  EXPECT_EQ(sdk->pathForResource("close", "png", "images"), sdk->bundlePath() / "images/close.png");
  // With an empty extension the name is taken as the whole file name, and no dot is added.
  EXPECT_EQ(sdk->pathForResource("close.png", "", "images"),
            sdk->bundlePath() / "images/close.png");
  EXPECT_EQ(sdk->pathForResource("open", "png", "images"), std::nullopt);
  EXPECT_EQ(sdk->pathForResource("secret", "txt", ".."), std::nullopt);
  EXPECT_EQ(sdk->pathForResource("../secret", "txt"), std::nullopt);
  EXPECT_TRUE(sdk->propertyListResource("MenuInfo")->is_object());
}

}  // namespace
}  // namespace platform
