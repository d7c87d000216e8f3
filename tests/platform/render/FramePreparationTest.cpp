// A screen layer given a queue prepares a newly shown picture's copy at its
// drawn size there: the frames before it is made keep the frame before
// (nothing made in them, nothing of the picture shown), the first frame
// after the main queue has taken the copy shows the screen whole from it,
// and a copy the screen no longer needs when it comes is dropped.
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Queue.h"
#include "platform/render/CairoRender.h"
#include "platform/render/ScreenLayer.h"
#include "platform/render/internal/EffectCache.h"
#include "platform/render/internal/ScaledImageCache.h"
#include "platform/testing/UITest.h"
#include "platform/ui/BlurEffectView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasurer.h"
#include "tests/platform/render/ScreenDrawing.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::frame_preparation_test {
namespace {

using namespace std::chrono_literals;
using render_testing::firstDifference;
using render_testing::kScale;
using render_testing::newScreenSurface;
using render_testing::pagePicture;
using render_testing::wholeDrawing;
using testing::ScreenSetup;
using testing::UITest;

// A queue whose tasks wait until the test runs them: the background work
// ends exactly when the test says.
class HeldQueue : public Queue {
 public:
  HeldQueue() : Queue("held") {}
  void async(Task task) override { tasks_.push_back(std::move(task)); }
  bool isCurrent() const override { return false; }
  size_t held() const { return tasks_.size(); }
  void runAll() {
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto& task : tasks) task();
  }

 private:
  std::vector<Task> tasks_;
};

// 60 x 40 pixels of stripes with some translucency, enlarged to fill the
// screen (1,200 x 600 device pixels: more than a frame makes).
ImageRef stripes() {
  ImagePixels pixels;
  pixels.width = 60;
  pixels.height = 40;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      const std::uint32_t c = static_cast<std::uint32_t>((x * 7 + y * 3) % 255);
      pixels.argb.push_back(x % 10 == 0 ? 0x80404040u : 0xff000000u | c << 16 | (255 - c) << 8);
    }
  }
  return Image::fromPixels(std::move(pixels));
}

cairo_surface_t* copyOf(cairo_surface_t* surface) {
  cairo_surface_t* copy = newScreenSurface();
  cairo_t* cr = cairo_create(copy);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(copy);
  return copy;
}

class FramePreparationTest : public UITest {
 protected:
  FramePreparationTest() : UITest(ScreenSetup::landscape({600, 300})) {
    ScaledImageCache::forThisThread().clear();
  }
  ~FramePreparationTest() override { ScaledImageCache::forThisThread().clear(); }

  size_t keptCopies() const { return ScaledImageCache::forThisThread().count(); }

  cairo_surface_t* frame(ScreenLayer& layer) {
    View::layoutPendingViews();
    return layer.update(kScale, WebContent::Painted, true);
  }

  // A backdrop the layer draws first, so it has a frame to keep.
  std::shared_ptr<View> backdrop() {
    auto view = std::make_shared<View>(Rect(40, 40, 100, 60));
    view->setBackgroundColor(Color(0.2, 0.5, 0.8, 1));
    show(view);
    return view;
  }

  std::shared_ptr<ImageView> picture() {
    auto view = std::make_shared<ImageView>(Screen::main().bounds());
    view->setImage(stripes());
    show(view);
    return view;
  }
};

TEST_F(FramePreparationTest,
       TheFramesBeforeThePictureIsMadeKeepTheFrameBeforeAndTheNextShowsItWhole) {
  auto held = std::make_shared<HeldQueue>();
  ScreenLayer layer(held);
  int prepared = 0;
  layer.setOnPrepared([&] { ++prepared; });
  backdrop();
  cairo_surface_t* before = copyOf(frame(layer));
  EXPECT_TRUE(layer.lastDrawn().whole);

  picture();
  const size_t copies = keptCopies();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(firstDifference(frame(layer), before), "");
    EXPECT_EQ(layer.lastDrawn().width, 0);
    EXPECT_TRUE(layer.isPreparing());
    EXPECT_EQ(keptCopies(), copies);  // nothing made in the frame
    EXPECT_EQ(held->held(), 1u);      // one preparation
  }
  // Made, but not yet taken by the main queue: still the frame before.
  held->runAll();
  EXPECT_EQ(firstDifference(frame(layer), before), "");
  EXPECT_TRUE(layer.isPreparing());
  EXPECT_EQ(prepared, 0);

  mainQueue()->runPending();
  EXPECT_FALSE(layer.isPreparing());
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(keptCopies(), copies + 1);
  cairo_surface_t* shown = frame(layer);
  EXPECT_GT(layer.lastDrawn().width, 0);
  EXPECT_EQ(keptCopies(), copies + 1);  // drawn from the prepared copy
  EXPECT_EQ(held->held(), 0u);
  cairo_surface_t* whole = wholeDrawing();
  EXPECT_EQ(keptCopies(), copies + 1);
  EXPECT_EQ(firstDifference(shown, whole), "");
  cairo_surface_destroy(whole);
  cairo_surface_destroy(before);
}

// The layer's own pixels are first written off the main queue: the first
// preparation makes that memory, the frame after it draws whole into it,
// and later preparations make none.
TEST_F(FramePreparationTest, TheFirstPreparationMakesTheLayersMemoryAndTheNextFrameDrawsWholeInIt) {
  auto held = std::make_shared<HeldQueue>();
  ScreenLayer layer(held);
  backdrop();
  cairo_surface_t* first = frame(layer);

  auto shown = picture();
  frame(layer);
  ASSERT_TRUE(layer.isPreparing());
  held->runAll();
  mainQueue()->runPending();
  cairo_surface_t* written = frame(layer);
  EXPECT_NE(written, first);
  EXPECT_TRUE(layer.lastDrawn().whole);
  cairo_surface_t* whole = wholeDrawing();
  EXPECT_EQ(firstDifference(written, whole), "");
  cairo_surface_destroy(whole);

  shown->setFrame(Rect(0, 0, 500, 280));
  frame(layer);
  ASSERT_TRUE(layer.isPreparing());
  held->runAll();
  mainQueue()->runPending();
  EXPECT_EQ(frame(layer), written);
  EXPECT_FALSE(layer.lastDrawn().whole);
}

TEST_F(FramePreparationTest, ACopyTheScreenNoLongerNeedsWhenItComesIsDropped) {
  struct Case {
    const char* name;
    std::function<void(ImageView&)> change;
    // Whether the next frame prepares again (a copy at another size).
    bool preparesAgain;
  };
  const Case cases[] = {
      {"the view is resized", [](ImageView& view) { view.setFrame(Rect(0, 0, 500, 280)); }, true},
      {"the view is removed", [](ImageView& view) { view.removeFromSuperview(); }, false},
      {"the view is hidden", [](ImageView& view) { view.setHidden(true); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto held = std::make_shared<HeldQueue>();
    ScreenLayer layer(held);
    auto back = backdrop();
    frame(layer);
    auto view = picture();
    const size_t copies = keptCopies();
    frame(layer);
    ASSERT_TRUE(layer.isPreparing());

    c.change(*view);
    held->runAll();
    mainQueue()->runPending();
    EXPECT_FALSE(layer.isPreparing());
    EXPECT_EQ(keptCopies(), copies);

    cairo_surface_t* next = frame(layer);
    EXPECT_EQ(layer.isPreparing(), c.preparesAgain);
    if (!c.preparesAgain) {
      cairo_surface_t* whole = wholeDrawing();
      EXPECT_EQ(firstDifference(next, whole), "");
      cairo_surface_destroy(whole);
    }
    held->runAll();
    mainQueue()->runPending();
    view->removeFromSuperview();
    back->removeFromSuperview();
    ScaledImageCache::forThisThread().clear();
  }
}

TEST_F(FramePreparationTest, APreparationEndingAfterItsLayerIsGoneIsDropped) {
  auto held = std::make_shared<HeldQueue>();
  auto layer = std::make_unique<ScreenLayer>(held);
  int prepared = 0;
  layer->setOnPrepared([&] { ++prepared; });
  backdrop();
  frame(*layer);
  picture();
  const size_t copies = keptCopies();
  frame(*layer);
  ASSERT_TRUE(layer->isPreparing());
  layer.reset();
  held->runAll();
  mainQueue()->runPending();
  EXPECT_EQ(prepared, 0);
  EXPECT_EQ(keptCopies(), copies);
}

// The turn that hands the copies over also lays out the text the window
// shows, so the frame that first shows it lays out none (laying out a
// window's labels costs about as much again as drawing it).
TEST_F(FramePreparationTest, TheFrameAfterThePreparationFindsTheWindowsTextLaidOut) {
  auto held = std::make_shared<HeldQueue>();
  ScreenLayer layer(held);
  backdrop();
  frame(layer);
  picture();
  std::vector<std::shared_ptr<Label>> labels;
  for (int i = 0; i < 12; ++i) {
    auto label = std::make_shared<Label>(Rect(20, 10 + 20 * i, 160 + i, 18));
    label->setText("奖励 " + std::to_string(i) + " reward line");
    show(label);
    labels.push_back(label);
  }
  // Hidden, or outside the screen: not laid out for it.
  labels[10]->setHidden(true);
  labels[11]->setFrame(Rect(900, 10, 100, 18));
  frame(layer);
  ASSERT_TRUE(layer.isPreparing());
  held->runAll();
  const std::uint64_t before = TextMeasurer::layoutsBuiltOnThisThread();
  mainQueue()->runPending();
  EXPECT_EQ(TextMeasurer::layoutsBuiltOnThisThread(), before + 10);

  const std::uint64_t laidOut = TextMeasurer::layoutsBuiltOnThisThread();
  cairo_surface_t* shown = frame(layer);
  EXPECT_GT(layer.lastDrawn().width, 0);
  EXPECT_EQ(TextMeasurer::layoutsBuiltOnThisThread(), laidOut);
  cairo_surface_t* whole = wholeDrawing();
  EXPECT_EQ(firstDifference(shown, whole), "");
  cairo_surface_destroy(whole);
}

// A blur view shown with the window (a cover beneath its pictures): its
// blur of the pages is made with the pictures, from a copy of the pages,
// and the frame that first shows it takes that blur while the pages are
// the same; other pages make it in the frame.
TEST_F(FramePreparationTest, ABlurViewShownWithTheWindowTakesTheBlurOfThePagesMadeAhead) {
  for (const bool samePages : {true, false}) {
    SCOPED_TRACE(samePages);
    auto held = std::make_shared<HeldQueue>();
    ScreenLayer layer(held);
    cairo_surface_t* page = pagePicture(0.3);
    cairo_surface_t* otherPage = pagePicture(0.7);
    layer.update(kScale, WebContent::Painted, true, page);

    auto cover = std::make_shared<BlurEffectView>(BlurEffectStyle::Dark, Screen::main().bounds());
    show(cover);
    auto banner = std::make_shared<ImageView>(Rect(0, 0, 600, 150));
    banner->setImage(stripes());
    show(banner);
    View::layoutPendingViews();
    layer.update(kScale, WebContent::Painted, true, page);
    ASSERT_TRUE(layer.isPreparing());
    held->runAll();
    mainQueue()->runPending();
    ASSERT_FALSE(layer.isPreparing());

    EffectCache& effects = EffectCache::forThisThread();
    const auto ahead = effects.counts().backdropsAhead;
    cairo_surface_t* shownOver = samePages ? page : otherPage;
    cairo_surface_t* shown = layer.update(kScale, WebContent::Painted, true, shownOver);
    EXPECT_EQ(effects.counts().backdropsAhead, ahead + (samePages ? 1 : 0));
    cairo_surface_t* whole = wholeDrawing(shownOver);
    EXPECT_EQ(firstDifference(shown, whole), "");
    cairo_surface_destroy(whole);
    cairo_surface_destroy(otherPage);
    cairo_surface_destroy(page);
    cover->removeFromSuperview();
    banner->removeFromSuperview();
  }
}

TEST_F(FramePreparationTest, SmallPicturesAreMadeInTheFrameAndALayerWithoutAQueueDrawsAtOnce) {
  auto held = std::make_shared<HeldQueue>();
  ScreenLayer layer(held);
  ScreenLayer direct;
  backdrop();
  frame(layer);
  frame(direct);
  auto icon = std::make_shared<ImageView>(Rect(200, 100, 90, 60));
  icon->setImage(stripes());
  show(icon);
  frame(layer);
  EXPECT_FALSE(layer.isPreparing());
  EXPECT_GT(layer.lastDrawn().width, 0);
  picture();
  frame(direct);
  EXPECT_FALSE(direct.isPreparing());
  EXPECT_GT(direct.lastDrawn().width, 0);
  EXPECT_EQ(held->held(), 0u);
}

// On a real background queue (what the sanitizer run checks): the main
// queue runs until the preparation has ended, then the frame shows it.
TEST_F(FramePreparationTest, ABackgroundQueuePreparesThePictureForTheMainQueue) {
  ScreenLayer layer(globalQueue(QueuePriority::High));
  backdrop();
  frame(layer);
  picture();
  frame(layer);
  ASSERT_TRUE(layer.isPreparing());
  ASSERT_TRUE(mainQueue()->runUntil([&] { return !layer.isPreparing(); }, 30s));
  cairo_surface_t* shown = frame(layer);
  cairo_surface_t* whole = wholeDrawing();
  EXPECT_EQ(firstDifference(shown, whole), "");
  cairo_surface_destroy(whole);
}

}  // namespace
}  // namespace platform::frame_preparation_test
