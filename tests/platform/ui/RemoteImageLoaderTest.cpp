#include "platform/testing/ContextTest.h"
#include "platform/ui/RemoteImageLoader.h"

#include "ImageFixtures.h"
#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "platform/crypto/Md5.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/DataFolder.h"
#include "platform/ui/ImageDecoder.h"
#include "platform/ui/ImageView.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;
using namespace imagefixtures;

class RemoteImageLoaderTest : public platform::testing::ContextTest {
 protected:
  RemoteImageLoaderTest()
      : cache_(std::filesystem::temp_directory_path() /
               ("remote-image-test-" + std::to_string(::getpid()))),
        scenario_(std::make_shared<devserver::Scenario>()),
        journal_(std::make_shared<devserver::Journal>()),
        server_("images", scenario_, journal_) {
    // Process numbers come round again, so a folder left by a run that ended early may still be
    // here; its files would answer loads from disk and upset the request counts.
    std::filesystem::remove_all(cache_);
    // Answers then run on the test's own thread, while it sits in runUntil or runPending, which is
    // why the load callbacks write to plain locals without a lock.
    mainQueue()->bindToCurrentThread();
    server_.addRoute("GET", "/red.png", [](const devserver::JournalEntry&) {
      return devserver::Reply::text(pngBytes(Color::red(), 6, 4), 200, "image/png");
    });
    server_.addRoute("GET", "/spin.gif", [](const devserver::JournalEntry&) {
      return devserver::Reply::text(gifBytes({{0, 10}, {1, 10}}), 200, "image/gif");
    });
    // Status and type both claim a picture, so the load gets past the fetch and has to fail in the
    // decoder.
    server_.addRoute("GET", "/garbage.png", [](const devserver::JournalEntry&) {
      return devserver::Reply::text("<html>not a picture</html>", 200, "image/png");
    });
    // Decoded at four bytes a pixel this would need 20000 x 20000 x 4 = 1.6 billion bytes, so the
    // loader has to refuse it on the declared size.
    server_.addRoute("GET", "/huge.png", [](const devserver::JournalEntry&) {
      return devserver::Reply::text(pngDeclaring(20000, 20000), 200, "image/png");
    });
    // Held until the test opens slowGate_.
    server_.addRoute("GET", "/slow.png", [gate = slowGate_](const devserver::JournalEntry&) {
      return devserver::Reply::text(pngBytes(Color::blue(), 2, 2), 200, "image/png").heldBy(gate);
    });
    for (int i = 0; i < 4; ++i) {
      server_.addRoute("GET", "/pad" + std::to_string(i) + ".png",
                       [](const devserver::JournalEntry&) {
                         return devserver::Reply::text(paddedPicture(), 200, "image/png");
                       });
    }
    for (int i = 0; i < 4; ++i) {
      server_.addRoute(
          "GET", "/wide" + std::to_string(i) + ".png", [](const devserver::JournalEntry&) {
            return devserver::Reply::text(pngBytes(Color::green(), 400, 200), 200, "image/png");
          });
    }
    // GoogleTest's ASSERT macros return from the function and can't be used in a constructor. With
    // EXPECT a server that didn't start is reported, and the test body still runs.
    EXPECT_TRUE(server_.start().has_value());
  }
  ~RemoteImageLoaderTest() override {
    server_.stop();
    std::filesystem::remove_all(cache_);
  }

  std::string url(const std::string& path) const { return server_.baseUrl() + path; }
  // A 16 x 16 picture in a file of some ten kilobytes.
  static std::string paddedPicture() { return paddedPng(Color::green(), 16, 16, 10000); }
  std::string pad(int i) const { return url("/pad" + std::to_string(i) + ".png"); }
  // The bytes of the files in the cache folder.
  std::uintmax_t folderBytes() const {
    // Adds up what is really in the folder, whoever wrote it, without relying on a loader's own
    // count. The iterator doesn't enter subfolders and throws if the folder is missing.
    std::uintmax_t bytes = 0;
    for (const auto& file : std::filesystem::directory_iterator(cache_)) bytes += file.file_size();
    return bytes;
  }
  RemoteImageLoaderOptions options() const { return {.cacheDirectory = cache_}; }

  // Loads and waits for the answer on the main queue.
  Expected<ImageRef> loadNow(RemoteImageLoader& loader, const std::string& address) {
    std::optional<Expected<ImageRef>> result;
    loader.load(address, [&](Expected<ImageRef> r) { result = std::move(r); });
    EXPECT_TRUE(mainQueue()->runUntil([&] { return result.has_value(); }, 10s)) << address;
    // After a timeout there is no result to unwrap; the made-up error lets the caller's own check
    // fail in place of reading an empty optional.
    return result.value_or(unexpected(-1, "no answer"));
  }

  size_t requestsFor(const std::string& path) const { return journal_->withPath(path).size(); }

  // Declaration order matters: members are built from top to bottom, the server is handed the
  // scenario and the journal, and the constructor body copies the gate into a route.
  std::filesystem::path cache_;
  std::shared_ptr<devserver::Scenario> scenario_;
  std::shared_ptr<devserver::Journal> journal_;
  std::shared_ptr<devserver::ReplyGate> slowGate_ = std::make_shared<devserver::ReplyGate>();
  devserver::HttpStandIn server_;
};

TEST_F(RemoteImageLoaderTest, ASecondLoadComesFromTheMemoryCacheAndALaterRunFromDisk) {
  {
    // The inner scope ends this loader's life, and its memory cache with it, so the second loader
    // below can find the picture only in the folder.
    RemoteImageLoader loader(options());
    const auto first = loadNow(loader, url("/red.png"));
    ASSERT_TRUE(first.has_value()) << first.error().message;
    EXPECT_EQ((*first)->size(), Size(6, 4));
    EXPECT_EQ((*first)->pixels().colorAt(0, 0), Color::red());

    const auto second = loadNow(loader, url("/red.png"));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, *first);
    EXPECT_EQ(loader.cachedImage(url("/red.png")), *first);
    EXPECT_EQ(loader.fetchedURLs(), std::vector<std::string>{url("/red.png")});
    EXPECT_EQ(requestsFor("/red.png"), 1u);
    EXPECT_EQ(loader.diskCachePath(url("/red.png")), cache_ / md5Hex(url("/red.png")));
    EXPECT_TRUE(std::filesystem::exists(loader.diskCachePath(url("/red.png"))));
  }
  RemoteImageLoader nextRun(options());
  const auto fromDisk = loadNow(nextRun, url("/red.png"));
  ASSERT_TRUE(fromDisk.has_value());
  EXPECT_EQ((*fromDisk)->size(), Size(6, 4));
  EXPECT_TRUE(nextRun.fetchedURLs().empty());
  EXPECT_EQ(requestsFor("/red.png"), 1u);
}

TEST_F(RemoteImageLoaderTest, OverlappingLoadsShareOneFetch) {
  RemoteImageLoader loader(options());
  int answers = 0;
  for (int i = 0; i < 3; ++i) {
    // A failure adds 100, so it can't pass for a success: two pictures and one failure make 102,
    // which ends the wait below but fails the comparison with 3.
    loader.load(url("/slow.png"),
                [&](Expected<ImageRef> r) { answers += r.has_value() ? 1 : 100; });
  }
  // All three loads are made before the queue runs, and the gate is opened once the server holds
  // the request, so the fetch is still unanswered when the later loads join it.
  ASSERT_TRUE(mainQueue()->runUntil([&] { return slowGate_->holding() == 1; }, 10s));
  slowGate_->open();
  ASSERT_TRUE(mainQueue()->runUntil([&] { return answers >= 3; }, 10s));
  EXPECT_EQ(answers, 3);
  EXPECT_EQ(requestsFor("/slow.png"), 1u);
}

TEST_F(RemoteImageLoaderTest, RefusesAddressesThatAreNotHttp) {
  RemoteImageLoader loader(options());
  for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/red.png", "", "http://",
                              "red.png", "javascript:alert(1)"}) {
    bool answered = false;
    loader.load(address, [&](Expected<ImageRef> r) {
      answered = true;
      ASSERT_FALSE(r.has_value());
      EXPECT_EQ(r.error().code, kRemoteImageBadURL);
    });
    // Even a refusal known at once must not call back from inside load(), so a caller can finish
    // setting up after the call.
    EXPECT_FALSE(answered) << "answers come on a later main-queue turn";
    mainQueue()->runPending();
    EXPECT_TRUE(answered) << address;
  }
  EXPECT_TRUE(loader.fetchedURLs().empty());
  EXPECT_TRUE(RemoteImageLoader::isLoadableURL("HTTPS://example.com/a.png"));
}

TEST_F(RemoteImageLoaderTest, FailuresAreAnsweredAndNeverCached) {
  RemoteImageLoader loader(options());
  const auto missing = loadNow(loader, url("/nothing.png"));
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().code, kRemoteImageFetchFailed);
  EXPECT_NE(missing.error().message.find("404"), std::string::npos) << missing.error().message;

  const auto garbage = loadNow(loader, url("/garbage.png"));
  ASSERT_FALSE(garbage.has_value());
  EXPECT_EQ(garbage.error().code, kRemoteImageUndecodable);
  EXPECT_FALSE(std::filesystem::exists(loader.diskCachePath(url("/garbage.png"))));

  // Asked again, it is fetched again.
  EXPECT_FALSE(loadNow(loader, url("/garbage.png")).has_value());
  EXPECT_EQ(requestsFor("/garbage.png"), 2u);
}

TEST_F(RemoteImageLoaderTest, APictureDeclaringTooManyPixelsFailsOffTheMainThread) {
  RemoteImageLoader loader(options());
  const ImageCodecCounts before = imageCodecCounts();
  const auto huge = loadNow(loader, url("/huge.png"));
  ASSERT_FALSE(huge.has_value());
  EXPECT_EQ(huge.error().code, kRemoteImageUndecodable);
  EXPECT_NE(huge.error().message.find("20000 x 20000"), std::string::npos) << huge.error().message;
  EXPECT_FALSE(std::filesystem::exists(loader.diskCachePath(url("/huge.png"))));
  EXPECT_EQ(loader.cachedImage(url("/huge.png")), nullptr);

  ASSERT_TRUE(loadNow(loader, url("/red.png")).has_value());
  const ImageCodecCounts after = imageCodecCounts();
  EXPECT_EQ(after.decodesOnMainThread, before.decodesOnMainThread);
  // One attempt for the refused picture and one for the red one make 2; a refusal counts as a
  // decode, and neither ran on the main thread.
  EXPECT_EQ(after.decodesElsewhere - before.decodesElsewhere, 2);
}

TEST_F(RemoteImageLoaderTest, ADamagedDiskFileIsFetchedAgain) {
  RemoteImageLoader loader(options());
  writeFile(loader.diskCachePath(url("/red.png")), "damaged");
  const auto image = loadNow(loader, url("/red.png"));
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(requestsFor("/red.png"), 1u);
}

TEST_F(RemoteImageLoaderTest, WaitingLoadsAreCancelledWithTheLoader) {
  std::optional<Expected<ImageRef>> result;
  {
    RemoteImageLoader loader(options());
    loader.load(url("/slow.png"), [&](Expected<ImageRef> r) { result = std::move(r); });
  }
  // The gate stays closed, so the wait can end only if destroying the loader answers its waiting
  // loads with an error.
  ASSERT_TRUE(mainQueue()->runUntil([&] { return result.has_value(); }, 10s));
  ASSERT_FALSE(result->has_value());
  EXPECT_EQ(result->error().code, kRemoteImageCancelled);
}

TEST_F(RemoteImageLoaderTest, TheDefaultCacheFolderIsInTheDataFolder) {
  setDataDirectory(cache_ / "data");
  RemoteImageLoader loader;
  EXPECT_EQ(loader.diskCachePath("http://a/b.png"),
            dataPath("Caches/images") / md5Hex("http://a/b.png"));
}

TEST_F(RemoteImageLoaderTest, AnImageViewShowsThePlaceholderThenThePicture) {
  // The views aren't given a loader; they find this one through the context, so it has to be
  // registered before a URL is set.
  context().registerSingleton(std::make_shared<RemoteImageLoader>(options()));
  const ImageRef placeholder = Image::filled(Color::white(), Size(1, 1));
  auto view = std::make_shared<ImageView>(Rect(0, 0, 30, 30));
  view->setImageURL(url("/spin.gif"), placeholder);
  EXPECT_EQ(view->image(), placeholder);
  EXPECT_EQ(view->imageURL(), url("/spin.gif"));
  ASSERT_TRUE(mainQueue()->runUntil([&] { return view->image() != placeholder; }, 10s));
  EXPECT_TRUE(view->image()->isAnimated());
  EXPECT_TRUE(view->isAnimating());

  // From the memory cache the picture shows at once.
  auto again = std::make_shared<ImageView>();
  again->setImageURL(url("/spin.gif"), placeholder);
  EXPECT_EQ(again->image(), view->image());
}

TEST_F(RemoteImageLoaderTest, ALaterURLOrAGoneViewWinsOverALoadUnderWay) {
  context().registerSingleton(std::make_shared<RemoteImageLoader>(options()));
  auto view = std::make_shared<ImageView>();
  view->setImageURL(url("/slow.png"));
  view->setImageURL(url("/red.png"));
  auto gone = std::make_shared<ImageView>();
  // This view dies with its load under way; the answer must then find nothing to update. Its
  // address is already being fetched, so the server still holds a single request.
  gone->setImageURL(url("/slow.png"));
  gone.reset();

  ASSERT_TRUE(
      mainQueue()->runUntil([&] { return slowGate_->holding() == 1 && view->image(); }, 10s));
  const ImageRef shown = view->image();
  EXPECT_EQ(shown->size(), Size(6, 4));
  // Let the slow picture arrive: it must not replace the red one.
  bool slowDone = false;
  // An ignored answer leaves no mark on a view, so a third load of the same address serves as the
  // sign that the slow picture has come through.
  RemoteImageLoader::shared().load(url("/slow.png"), [&](Expected<ImageRef>) { slowDone = true; });
  slowGate_->open();
  ASSERT_TRUE(mainQueue()->runUntil([&] { return slowDone; }, 10s));
  EXPECT_EQ(view->image(), shown);
}

// A 400 x 200 picture decodes to 320,000 bytes.
constexpr size_t kWideBytes = 400 * 200 * 4;

TEST_F(RemoteImageLoaderTest,
       TheMemoryCacheHoldsDecodedBytesUpToItsCapacityLeastRecentlyUsedFirst) {
  RemoteImageLoaderOptions bounded = options();
  // Room for 641,000 bytes: two pictures take 640,000 and a third would bring it to 960,000, so
  // one has to go.
  bounded.memoryCapacityBytes = 2 * kWideBytes + 1000;
  RemoteImageLoader loader(bounded);
  ASSERT_TRUE(loadNow(loader, url("/wide0.png")).has_value());
  ASSERT_TRUE(loadNow(loader, url("/wide1.png")).has_value());
  EXPECT_EQ(loader.memoryCacheBytes(), 2 * kWideBytes);
  // Using the first makes the second the one used longest ago.
  EXPECT_NE(loader.cachedImage(url("/wide0.png")), nullptr);
  // The lookup above counted as a use, so cachedImage() changes what is dropped next: wide1 goes
  // here, though wide0 was loaded earlier.
  ASSERT_TRUE(loadNow(loader, url("/wide2.png")).has_value());
  EXPECT_EQ(loader.memoryCacheBytes(), 2 * kWideBytes);
  EXPECT_NE(loader.cachedImage(url("/wide0.png")), nullptr);
  EXPECT_EQ(loader.cachedImage(url("/wide1.png")), nullptr);
  EXPECT_NE(loader.cachedImage(url("/wide2.png")), nullptr);

  // A picture larger than the whole cache is delivered, not kept.
  RemoteImageLoaderOptions tiny = options();
  tiny.memoryCapacityBytes = kWideBytes - 1;
  RemoteImageLoader small(tiny);
  const auto wide = loadNow(small, url("/wide3.png"));
  ASSERT_TRUE(wide.has_value());
  EXPECT_EQ((*wide)->size(), Size(400, 200));
  EXPECT_EQ(small.cachedImage(url("/wide3.png")), nullptr);
  EXPECT_EQ(small.memoryCacheBytes(), 0u);
}

TEST_F(RemoteImageLoaderTest, AnImageViewGetsThePictureDecodedNoLargerThanItShowsIt) {
  context().registerSingleton(std::make_shared<RemoteImageLoader>(options()));
  // 30 x 30 points at scale 2: 60 x 60 pixels, which 120 x 60 cover.
  auto view = std::make_shared<ImageView>(Rect(0, 0, 30, 30));
  // Mode and frame are set before the URL, since the decoded size is worked out from them:
  // covering 60 x 60 takes a factor of 60 / 200 = 0.3, and 400 x 0.3 = 120.
  view->setContentMode(ContentMode::ScaleAspectFill);
  view->setImageURL(url("/wide0.png"));
  ASSERT_TRUE(mainQueue()->runUntil([&] { return view->image() != nullptr; }, 10s));
  const ImageRef shown = view->image();
  EXPECT_EQ(shown->size(), Size(400, 200));
  EXPECT_EQ(shown->pixels().width, 120);
  EXPECT_EQ(shown->pixels().height, 60);
  EXPECT_EQ(shown->pixels().colorAt(10, 10), Color::green());
  EXPECT_EQ(RemoteImageLoader::shared().memoryCacheBytes(), 120u * 60 * 4);

  // A view drawing it at its own size gets it whole (from disk this time).
  auto whole = std::make_shared<ImageView>(Rect(0, 0, 30, 30));
  // Center doesn't scale, so the 120 x 60 copy in memory isn't enough and the picture is decoded
  // again from its file, with no new request.
  whole->setContentMode(ContentMode::Center);
  whole->setImageURL(url("/wide0.png"));
  ASSERT_TRUE(mainQueue()->runUntil([&] { return whole->image() != nullptr; }, 10s));
  EXPECT_EQ(whole->image()->pixels().width, 400);
  EXPECT_EQ(requestsFor("/wide0.png"), 1u);
  // The whole picture serves the small view too.
  auto again = std::make_shared<ImageView>(Rect(0, 0, 30, 30));
  again->setImageURL(url("/wide0.png"));
  EXPECT_EQ(again->image(), whole->image());
}

TEST_F(RemoteImageLoaderTest, FewLoadsRunAtOnceAndBoundedManyWait) {
  // The fetches are held here until the test answers them.
  std::vector<std::pair<std::string, ImageFetchDone>> held;
  std::mutex mutex;
  RemoteImageLoaderOptions bounded = options();
  bounded.maxLoadsUnderWay = 2;
  bounded.maxLoadsWaiting = 3;
  // Stands in for the HTTP fetch and keeps each callback until the test calls it. The lock is
  // there because the loader may call this on another thread than the one reading the list.
  bounded.fetch = [&](const std::string& address, ImageFetchDone done) {
    {
      std::lock_guard lock(mutex);
      held.emplace_back(address, std::move(done));
    }
    mainQueue()->async([] {});  // wakes the test's wait
  };
  const auto heldCount = [&] {
    std::lock_guard lock(mutex);
    return held.size();
  };
  RemoteImageLoader loader(bounded);
  std::map<std::string, std::optional<Expected<ImageRef>>> answers;
  for (int i = 0; i < 6; ++i) {
    const std::string address = url("/held" + std::to_string(i) + ".png");
    loader.load(address, [&answers, address](Expected<ImageRef> r) { answers[address] = r; });
  }
  // The sixth waits for nothing: it fails at once.
  ASSERT_TRUE(mainQueue()->runUntil([&] { return answers.size() == 1 && heldCount() == 2; }, 10s));
  // held0 and held1 are being fetched, held2 to held4 wait, and held5 finds no place left.
  ASSERT_TRUE(answers.contains(url("/held5.png")));
  EXPECT_EQ(answers[url("/held5.png")]->error().code, kRemoteImageTooManyWaiting);

  // Each answer lets the next waiting load start, in order.
  const auto answer = [&](size_t i) {
    ImageFetchDone done;
    {
      std::lock_guard lock(mutex);
      done = std::move(held[i].second);
    }
    done(pngBytes(Color::red(), 2, 2));
  };
  // Each finished fetch frees one place: answering held0 brings in held2 and a count of 3, held1
  // brings in held3, and held2 brings in held4 with a count of 5.
  for (size_t i = 0; i < 3; ++i) {
    answer(i);
    ASSERT_TRUE(mainQueue()->runUntil([&] { return heldCount() == i + 3; }, 10s)) << i;
    // Locked after the wait, since heldCount() takes the same mutex.
    std::lock_guard lock(mutex);
    EXPECT_EQ(held[i + 2].first, url("/held" + std::to_string(i + 2) + ".png"));
  }
  answer(3);
  answer(4);
  ASSERT_TRUE(mainQueue()->runUntil([&] { return answers.size() == 6; }, 10s));
  EXPECT_EQ(heldCount(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(answers[url("/held" + std::to_string(i) + ".png")]->has_value());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST_F(RemoteImageLoaderTest, TheDiskCacheStaysWithinItsBytesDroppingTheLeastRecentlyUsed) {
  const size_t file = paddedPicture().size();
  auto bounded = options();
  // Two and a half files: with a size of 10,000 the limit would be 25,000, so two fit and three
  // don't.
  bounded.diskCapacityBytes = file * 5 / 2;  // two files
  RemoteImageLoader loader(bounded);
  const auto cached = [&](int i) { return std::filesystem::exists(loader.diskCachePath(pad(i))); };

  ASSERT_TRUE(loadNow(loader, pad(0)).has_value());
  ASSERT_TRUE(loadNow(loader, pad(1)).has_value());
  EXPECT_TRUE(cached(0) && cached(1));
  // Read back from disk: pad0 is now the most recently used.
  loader.clearMemory();
  ASSERT_TRUE(loadNow(loader, pad(0)).has_value());
  EXPECT_EQ(requestsFor("/pad0.png"), 1u);

  ASSERT_TRUE(loadNow(loader, pad(2)).has_value());
  EXPECT_TRUE(cached(0));
  EXPECT_FALSE(cached(1));
  EXPECT_TRUE(cached(2));
  EXPECT_EQ(loader.diskCacheBytes(), 2 * file);
  EXPECT_LE(folderBytes(), bounded.diskCapacityBytes);

  // The next run keeps that order: pad2, written last, outlives pad0.
  loader.clearMemory();
  // It shares only the folder with the first loader, so the order of use has to be readable from
  // the files themselves.
  RemoteImageLoader nextRun(bounded);
  ASSERT_TRUE(loadNow(nextRun, pad(3)).has_value());
  EXPECT_FALSE(cached(0));
  EXPECT_TRUE(cached(2));
  EXPECT_TRUE(cached(3));
  EXPECT_LE(folderBytes(), bounded.diskCapacityBytes);
}

TEST_F(RemoteImageLoaderTest, AFolderAnEarlierRunLeftTooBigIsCutAtTheFirstLoad) {
  const std::string padded = paddedPicture();
  const auto now = std::filesystem::file_time_type::clock::now();
  for (int i = 0; i < 10; ++i) {
    const auto path = cache_ / ("old" + std::to_string(i));
    writeFile(path, padded);
    // Set after writing, which would stamp the file with the present time. old0 becomes ten hours
    // old and old9 one hour.
    std::filesystem::last_write_time(path, now - std::chrono::hours(10 - i));
  }
  auto bounded = options();
  // Room for three of the ten. The new picture needs some of it, so at most two old files can
  // stay.
  bounded.diskCapacityBytes = padded.size() * 3;
  RemoteImageLoader loader(bounded);
  ASSERT_TRUE(loadNow(loader, url("/red.png")).has_value());
  EXPECT_LE(folderBytes(), bounded.diskCapacityBytes);
  EXPECT_TRUE(std::filesystem::exists(loader.diskCachePath(url("/red.png"))));
  EXPECT_TRUE(std::filesystem::exists(cache_ / "old9"));
  EXPECT_FALSE(std::filesystem::exists(cache_ / "old0"));
}

TEST_F(RemoteImageLoaderTest, APictureLargerThanTheDiskCacheIsDeliveredButNotWritten) {
  auto bounded = options();
  // One byte too small. Dropping older files couldn't make it fit, so it must not be written at
  // all.
  bounded.diskCapacityBytes = paddedPicture().size() - 1;
  RemoteImageLoader loader(bounded);
  const auto image = loadNow(loader, pad(0));
  ASSERT_TRUE(image.has_value()) << image.error().message;
  EXPECT_EQ((*image)->size(), Size(16, 16));
  EXPECT_FALSE(std::filesystem::exists(loader.diskCachePath(pad(0))));
  EXPECT_EQ(loader.diskCacheBytes(), 0u);
}

}  // namespace
}  // namespace platform
