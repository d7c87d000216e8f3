#ifndef GAMESDK_SERVICE_PROGRESS_ZRJHPROGRESSVIEW_H_
#define GAMESDK_SERVICE_PROGRESS_ZRJHPROGRESSVIEW_H_
// The operations service's loading overlay: a spinning ring ("loading")
// under a still icon ("loadingicon"), 100 points square, centred. Two
// instances live in the application context: the window overlay, which lies
// over the whole key window on a clear cover button that takes every touch,
// and the in-view overlay, which fills a given view and has no cover.
//
//   ZRJHProgressView::show();          // any thread
//   ZRJHProgressView::dissmiss();
//   ZRJHProgressView::show(pageView);  // inside one view
//
// There is no count: one dismissal hides the overlay however many showings
// came before it. Every showing and dismissal is done on a later turn of
// the main queue (one turn, whichever thread asked), so they keep the order
// in which they were asked for.
#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRJHProgressView : public platform::View {
  struct Key {};

 public:
  // The layer animation that spins the ring.
  static constexpr const char* kRotateAnimationKey = "rotateAnimation";
  static constexpr const char* kRingImage = "ZRDAXSDK.bundle/loading";
  static constexpr const char* kIconImage = "ZRDAXSDK.bundle/loadingicon";

  explicit ZRJHProgressView(Key);
  ~ZRJHProgressView() override;

  // The window overlay's showView and dissmissView. Any thread.
  static void show();
  static void dissmiss();
  // The in-view overlay's showView: and dissmissView: with `view`. Any
  // thread; nothing happens when the view is gone by then.
  static void show(const std::shared_ptr<platform::View>& view);
  static void dissmiss(const std::shared_ptr<platform::View>& view);

  // The window overlay, framed to the key window's bounds when first asked
  // for. Main queue.
  static std::shared_ptr<ZRJHProgressView> sharedView();
  // The in-view overlay, framed to the bounds of the first view it is asked
  // for; later calls answer the same instance whatever view they name.
  // Main queue.
  static std::shared_ptr<ZRJHProgressView> sharedView1(const platform::View& view);

  // The work, queued on the main queue holding this overlay weakly. Any thread.
  void showView();
  void showView(const std::shared_ptr<platform::View>& view);
  void dissmissView();
  void dissmissView(const std::shared_ptr<platform::View>& view);

  // Made on first use. Main queue.
  const std::shared_ptr<platform::Button>& coverView();
  const std::shared_ptr<platform::ImageView>& lightImage();
  const std::shared_ptr<platform::ImageView>& loading();

 private:
  void presentOverKeyWindow();
  void presentIn(const std::shared_ptr<platform::View>& view);
  void removeFromKeyWindow();
  void removeFrom(const std::shared_ptr<platform::View>& view);
  // Puts the ring and the icon on this overlay at `frame` and spins the ring.
  void placeImages(const platform::Rect& frame);

  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::ImageView> lightImage_;
  std::shared_ptr<platform::ImageView> loading_;
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_PROGRESS_ZRJHPROGRESSVIEW_H_
