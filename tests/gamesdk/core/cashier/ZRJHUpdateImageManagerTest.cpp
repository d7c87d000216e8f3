// The menu-image updater against the stand-in operations server, with the
// pictures of devserver/site/images served by the stand-in web site.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "devserver/lib/StandInServers.h"
#include "gamesdk/core/images/ZRJHUpdateImageManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Files.h"
#include "platform/testing/ContextTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageDecoder.h"
#include "platform/ui/RemoteImageLoader.h"
#include "tests/gamesdk/core/CoreTestEnvironment.h"
#include "tests/platform/ui/ImageFixtures.h"

namespace gamesdk {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;

// Plays whole launches of the menu-image updater. A test puts old files into the documents folder,
// scripts the list with serveList, calls launchUpdate and then compares the pictures requested
// with the files left on disk. The documents folder is all that carries over from one launch to
// the next, since updater and image loader are made anew.
class ZRJHUpdateImageManagerTest : public platform::testing::ContextTest {
 protected:
  void SetUp() override {
    auto started = devServer_.start();
    ASSERT_TRUE(started.has_value()) << started.error().message;
    environment_.emplace(testing::defaultCoreTestOptions());
    documents_ = platform::documentsDirectory();
    fs::create_directories(documents_);
  }

  // The updater goes first, then queued blocks run while the environment and the server still
  // exist, and only then are these taken down.
  void TearDown() override {
    updater_.reset();
    platform::mainQueue()->runPending();
    platform::ApplicationContext::current().registerSingleton<platform::RemoteImageLoader>(nullptr);
    environment_.reset();
    devServer_.stop();
  }

  std::string web() { return devServer_.servers().web().baseUrl(); }
  std::string picture(const std::string& name) { return web() + "/images/menu/" + name; }

  // The server's list for game 101996, type "1".
  void serveList(const json& data, int code = 200) {
    devServer_.scenario()
        .on("operations", "GET", "/api/v1/menu/imgUrl/findMenuImg/101996/1")
        .replyJson({{"code", code}, {"msg", "success"}, {"data", data}});
  }
  static json entry(const std::string& path, const std::string& name) {
    return {{"resourcePath", path}, {"resourceName", name}};
  }

  // One launch's update, with a fresh image loader (nothing cached in memory).
  void launchUpdate() {
    platform::ApplicationContext::current().registerSingleton<platform::RemoteImageLoader>(nullptr);
    updater_ = std::make_shared<ZRJHUpdateImageManager>();
    // Requests of earlier launches stay in the journal, so the wait compares with the count before
    // this one: on a second launch it starts at 1 and waits for 2. The idle state alone would not
    // prove that this launch asked for its list.
    const std::size_t lists = listRequests();
    updater_->updateSourceImages("1");
    ASSERT_TRUE(platform::mainQueue()->runUntil(
        [&] { return listRequests() > lists && !updater_->isUpdating(); }, 10s));
  }

  std::size_t listRequests() {
    return devServer_.journal()
        .withPath("operations", "/api/v1/menu/imgUrl/findMenuImg/101996/1")
        .size();
  }
  // Every GET of a menu picture the web site received.
  std::vector<std::string> pictureRequests() {
    std::vector<std::string> paths;
    for (const auto& request : devServer_.journal().snapshot())
      if (request.server == "web") paths.push_back(request.path);
    return paths;
  }
  // The names of the files directly in the documents folder, sorted.
  std::vector<std::string> documentFiles() {
    std::vector<std::string> names;
    for (const auto& file : fs::directory_iterator(documents_))
      if (file.is_regular_file()) names.push_back(file.path().filename().string());
    // A directory iterator gives no fixed order; sorting makes the comparison with a literal list
    // reliable.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The default content "old" is not a picture. A test can therefore tell by the bytes whether a
  // file was left alone or written anew.
  void writeDocument(const fs::path& relative, const std::string& bytes = "old") {
    ASSERT_TRUE(platform::writeFileAtomically(documents_ / relative, bytes).has_value());
  }

  devserver::DevServerFixture devServer_;
  std::optional<testing::CoreTestEnvironment> environment_;
  std::shared_ptr<ZRJHUpdateImageManager> updater_;
  fs::path documents_;
};

TEST_F(ZRJHUpdateImageManagerTest, FirstLaunchStoresThePictureAndTheNextDownloadsNothing) {
  serveList(json::array({entry(picture("x9k2.png"), "bg_notice")}));
  launchUpdate();

  EXPECT_EQ(pictureRequests(), std::vector<std::string>{"/images/menu/x9k2.png"});
  // The stored name joins the stem of the address and the resource name: "x9k2" and "bg_notice"
  // give "x9k2__bg_notice.png". The stem serves as the version of the picture, and that is how the
  // next launch knows it already has it.
  EXPECT_EQ(documentFiles(), std::vector<std::string>{"x9k2__bg_notice.png"});
  auto stored = platform::Image::fromFile(documents_ / "x9k2__bg_notice.png");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ((*stored)->size(), (platform::Size{66, 108}));

  // The loader is new as well, so only the file on disk can explain why the picture is not
  // requested again.
  launchUpdate();
  EXPECT_EQ(listRequests(), 2u);
  EXPECT_EQ(pictureRequests().size(), 1u);
  EXPECT_EQ(documentFiles(), std::vector<std::string>{"x9k2__bg_notice.png"});
}

TEST_F(ZRJHUpdateImageManagerTest, ChangedStemReplacesOnlyThatResourcesFilesInTheFolder) {
  // Two files of the same resource with different stems: both must go, not just the latest one.
  writeDocument("x9k2__bg_notice.png");
  writeDocument("q1__bg_notice.png");
  writeDocument("x9k2__bg.png");             // another resource, a part of this one's name
  writeDocument("x9k2__bg_notice_big.png");  // another resource that begins with this one's name
  writeDocument("sub/x9k2__bg_notice.png");  // not directly in the folder
  writeDocument("notes__bg_notice.txt");     // not a picture of the updater
  serveList(json::array({entry(picture("a7m1.png"), "bg_notice")}));
  launchUpdate();

  EXPECT_EQ(pictureRequests(), std::vector<std::string>{"/images/menu/a7m1.png"});
  // Only names made of a stem and exactly "__bg_notice.png" were removed. Matching on a part of
  // the name would also have deleted the pictures of "bg" or "bg_notice_big".
  EXPECT_EQ(documentFiles(),
            (std::vector<std::string>{"a7m1__bg_notice.png", "notes__bg_notice.txt", "x9k2__bg.png",
                                      "x9k2__bg_notice_big.png"}));
  EXPECT_TRUE(fs::exists(documents_ / "sub" / "x9k2__bg_notice.png"));
  EXPECT_TRUE(platform::Image::fromFile(documents_ / "a7m1__bg_notice.png").has_value());
}

TEST_F(ZRJHUpdateImageManagerTest, FailedDownloadKeepsTheOldPicture) {
  writeDocument("x9k2__bg_notice.png");
  devServer_.scenario().on("web", "GET", "/broken/c5d6.png").replyText("not a picture");
  // Two ways to fail for one resource: an address with no picture behind it, and a reply whose
  // bytes are no picture. The second is still tried after the first has failed.
  serveList(json::array({entry(picture("a7m1-missing.png"), "bg_notice"),
                         entry(web() + "/broken/c5d6.png", "bg_notice")}));
  launchUpdate();

  EXPECT_EQ(pictureRequests(),
            (std::vector<std::string>{"/images/menu/a7m1-missing.png", "/broken/c5d6.png"}));
  // The old file may be removed only once the new one is stored; otherwise a failed download would
  // leave the menu without a picture.
  EXPECT_EQ(documentFiles(), std::vector<std::string>{"x9k2__bg_notice.png"});
  EXPECT_EQ(platform::readWholeFile(documents_ / "x9k2__bg_notice.png").value(), "old");
}

TEST_F(ZRJHUpdateImageManagerTest, PictureDeclaringTooManyPixelsFailsAndTheOldPictureStays) {
  writeDocument("x9k2__bg_notice.png");
  // The picture declares 20000 x 20000, which is 400 million pixels or about 1.6 GB at four bytes
  // each. It has to be refused like any other failed download.
  devServer_.scenario()
      .on("web", "GET", "/huge/d4e5.png")
      .replyText(platform::imagefixtures::pngDeclaring(20000, 20000));
  serveList(json::array({entry(web() + "/huge/d4e5.png", "bg_notice")}));
  launchUpdate();

  EXPECT_EQ(pictureRequests(), std::vector<std::string>{"/huge/d4e5.png"});
  EXPECT_EQ(documentFiles(), std::vector<std::string>{"x9k2__bg_notice.png"});
  EXPECT_EQ(platform::readWholeFile(documents_ / "x9k2__bg_notice.png").value(), "old");
}

// The menu list is one road to the picture gate: a format the product does
// not name keeps the old picture; an animation whose frames together would
// take far more than one big picture is stored as its first frame.
TEST_F(ZRJHUpdateImageManagerTest, PicturesOfTheListPassThePictureGate) {
  writeDocument("x9k2__bg_notice.png");
  // The address ends in .png but the body is SVG, so the decision has to rest on the content and
  // not on the extension.
  devServer_.scenario()
      .on("web", "GET", "/svg/f1.png")
      .replyText(
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
          "<filter id=\"b\"><feGaussianBlur stdDeviation=\"30\"/></filter>"
          "<rect width=\"64\" height=\"64\" filter=\"url(#b)\"/></svg>");
  // 600 frames of 1024 x 1024 are about 629 million pixels, or some 2.5 GB at four bytes each, if
  // all of them were decoded.
  devServer_.scenario()
      .on("web", "GET", "/bomb/g7.gif")
      .replyText(platform::imagefixtures::gifOfTinyFrames(1024, 1024, 600));
  serveList(json::array(
      {entry(web() + "/svg/f1.png", "bg_notice"), entry(web() + "/bomb/g7.gif", "bg_luck")}));
  launchUpdate();

  // The stored file ends in .png although the address ended in .gif, because the updater saves PNG
  // whatever the source format was.
  EXPECT_EQ(documentFiles(), (std::vector<std::string>{"g7__bg_luck.png", "x9k2__bg_notice.png"}));
  EXPECT_EQ(platform::readWholeFile(documents_ / "x9k2__bg_notice.png").value(), "old");
  auto stored = platform::Image::fromFile(documents_ / "g7__bg_luck.png");
  ASSERT_TRUE(stored.has_value()) << stored.error().message;
  EXPECT_FALSE((*stored)->isAnimated());
  EXPECT_EQ((*stored)->size(), (platform::Size{1024, 1024}));
}

TEST_F(ZRJHUpdateImageManagerTest, NoDecodeNorEncodeRunsOnTheMainQueue) {
  // The counters go on from earlier work in the process, so only the difference to this first
  // reading counts.
  const platform::ImageCodecCounts before = platform::imageCodecCounts();
  serveList(
      json::array({entry(picture("x9k2.png"), "img_luck"), entry(picture("b3q8.png"), "img_btn")}));
  launchUpdate();
  // Looks at file names only. Opening a stored picture here would decode it on the test's own
  // thread and spoil the counts read next.
  ASSERT_EQ(documentFiles(), (std::vector<std::string>{"b3q8__img_btn.png", "x9k2__img_luck.png"}));

  const platform::ImageCodecCounts after = platform::imageCodecCounts();
  EXPECT_EQ(after.decodesOnMainThread, before.decodesOnMainThread);
  EXPECT_EQ(after.encodesOnMainThread, before.encodesOnMainThread);
  // Two pictures mean two decodes of the downloads and two encodes to PNG, all away from the main
  // thread.
  EXPECT_EQ(after.decodesElsewhere - before.decodesElsewhere, 2);
  EXPECT_EQ(after.encodesElsewhere - before.encodesElsewhere, 2);
}

TEST_F(ZRJHUpdateImageManagerTest, ListsAreStoredInOrderOnePictureAfterAnother) {
  // The first and the third entry name the same resource. Stored one after another, a7m1 replaces
  // x9k2; with parallel downloads the winner would depend on which finished last.
  serveList(
      json::array({entry(picture("x9k2.png"), "img_luck"), entry(picture("b3q8.png"), "img_btn"),
                   entry(picture("a7m1.png"), "img_luck")}));
  launchUpdate();
  EXPECT_EQ(pictureRequests(),
            (std::vector<std::string>{"/images/menu/x9k2.png", "/images/menu/b3q8.png",
                                      "/images/menu/a7m1.png"}));
  // The later entry of a resource wins.
  EXPECT_EQ(documentFiles(), (std::vector<std::string>{"a7m1__img_luck.png", "b3q8__img_btn.png"}));
}

TEST_F(ZRJHUpdateImageManagerTest, RefusedEntriesFetchAndWriteNothing) {
  // Checked on its own, because documentFiles() looks only inside the documents folder and would
  // miss a file written beside it.
  const fs::path outside = documents_.parent_path() / "evil.png";
  // Each entry breaks one rule for the name, the address or the shape of an entry. The name with a
  // zero byte is built with its length of 4, since a plain literal would end at the zero and
  // become the valid name "bg".
  serveList(json::array({
      entry(picture("x9k2.png"), "../evil"),
      entry(picture("x9k2.png"), "a/b"),
      entry(picture("x9k2.png"), "a\\b"),
      entry(picture("x9k2.png"), ".."),
      entry(picture("x9k2.png"), ""),
      entry(picture("x9k2.png"), std::string("bg\0x", 4)),
      {{"resourcePath", picture("x9k2.png")}},          // no resource name
      {{"resourceName", "bg"}},                         // no address
      entry(web() + "/images/menu/.png", "bg"),         // no stem
      entry(web() + "/images/menu/a\\..b.png", "bg"),   // a stem with a separator
      entry(web() + "/images/menu/noextension", "bg"),  // no "." after the last "/"
      entry("file:///tmp/x9k2.png", "bg"),
      entry("ftp://127.0.0.1/x9k2.png", "bg"),
      json("not an entry"),
  }));
  launchUpdate();
  // A refusal must come before the download, so not even a request may be seen.
  EXPECT_TRUE(pictureRequests().empty());
  EXPECT_TRUE(documentFiles().empty());
  EXPECT_FALSE(fs::exists(outside));
}

TEST_F(ZRJHUpdateImageManagerTest, OtherCodesEmptyListsAndNoReplyChangeNothing) {
  writeDocument("x9k2__bg_notice.png");
  // The list itself is valid here, so only the code 500 keeps the updater from fetching a7m1.png.
  serveList(json::array({entry(picture("a7m1.png"), "bg_notice")}), 500);
  launchUpdate();
  serveList(json::array());
  launchUpdate();
  // The data field is null instead of an array, which has to count as nothing to do.
  serveList(nullptr);
  launchUpdate();

  devServer_.scenario()
      .on("operations", "GET", "/api/v1/menu/imgUrl/findMenuImg/101996/1")
      .reply(devserver::Reply::drop());
  launchUpdate();
  // (A dropped reply on a kept-alive connection may be sent once more.)
  EXPECT_GE(listRequests(), 4u);
  EXPECT_TRUE(pictureRequests().empty());
  EXPECT_EQ(documentFiles(), std::vector<std::string>{"x9k2__bg_notice.png"});
}

// No value means that the address has no stem at all, while an empty string means that the last
// part starts with its dot.
struct StemCase {
  const char* url;
  std::optional<std::string> stem;
};

// Only the part after the last "/" counts: the dot in "v1.2" is ignored, and "ab.cd.png" gives
// "ab". An address without "/" has no stem.
TEST(ZRJHUpdateImageManagerNames, StemIsTheFileNameUpToItsFirstDot) {
  const StemCase cases[] = {
      {"https://cdn.example.com/menu/x9k2.png", "x9k2"},
      {"https://cdn.example.com/menu/ab.cd.png", "ab"},
      {"https://cdn.example.com/v1.2/x9k2.png", "x9k2"},
      {"https://cdn.example.com/menu/x9k2", std::nullopt},
      {"x9k2.png", std::nullopt},
      {"/x9k2.png", std::nullopt},  // the first character is never examined
      {"a/.png", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ZRJHUpdateImageManager::fileStemOf(c.url), c.stem) << c.url;

  EXPECT_EQ(ZRJHUpdateImageManager::fileNameFor("https://h/x9k2.png", "bg_notice"),
            "x9k2__bg_notice.png");
  // fileNameFor is stricter than fileStemOf: the empty stem, which the latter returns as "",
  // yields no file name here. A resource name that merely begins with ".." is refused too.
  EXPECT_EQ(ZRJHUpdateImageManager::fileNameFor("https://h/.png", "bg"), std::nullopt);
  EXPECT_EQ(ZRJHUpdateImageManager::fileNameFor("https://h/x9k2.png", "..bg"), std::nullopt);
}

TEST(ZRJHUpdateImageManagerNames, SavesPngOnly) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const fs::path folder =
      fs::temp_directory_path() / ("menu-images-save-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const auto image = platform::Image::filled(platform::Color::red(), {4, 2});
  // The type is compared without regard to case, and the file still gets the lower-case ending
  // .png, as the read below shows. Another type or a null image returns false.
  EXPECT_TRUE(ZRJHUpdateImageManager::saveImage(image, "a1__bg", "PNG", folder));
  EXPECT_FALSE(ZRJHUpdateImageManager::saveImage(image, "a1__bg", "gif", folder));
  EXPECT_FALSE(ZRJHUpdateImageManager::saveImage(nullptr, "b1__bg", "png", folder));
  auto stored = platform::Image::fromFile(folder / "a1__bg.png");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ((*stored)->size(), (platform::Size{4, 2}));
  EXPECT_FALSE(fs::exists(folder / "b1__bg.png"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace gamesdk
