#ifndef PLATFORM_RENDER_INTERNAL_FRAMEPREPARATION_H_
#define PLATFORM_RENDER_INTERNAL_FRAMEPREPARATION_H_
// What a frame of the screen needs made before it can be drawn within a
// frame's time, made on a background queue: the copies of the pictures the
// visible views show at their device sizes (ScaledImageCache) that the
// thread's cache does not hold yet, when together they are more than a
// frame should make (a newly shown window's backgrounds). The views are
// walked on the main queue; the background is handed only the pictures'
// immutable images and sizes, and makes new surfaces that the main queue
// hands to its cache once they are all made, laying out the visible views'
// text in the same turn. With them it makes, from a copy of the pictures
// beneath the layer, the blur of each newly shown blur view
// (EffectCache::keepAhead), which the frame takes while those pictures are
// the same. Private to ScreenLayer; main
// queue only, like the views it walks.
#include "platform/dispatch/Queue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/render/internal/BackdropBlur.h"
#include "platform/render/internal/ScaledImageCache.h"

#include <cairo.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace platform {

class FramePreparation {
 public:
  // Missing copies of at most this many device pixels together are made in
  // the frame that draws them (about a millisecond of resampling).
  static constexpr double kInlinePixels = 256.0 * 1024;

  // Prepares on `queue` (any queue: a global one in the app, a held one in
  // a test).
  explicit FramePreparation(QueueRef queue);
  ~FramePreparation();
  FramePreparation(const FramePreparation&) = delete;
  FramePreparation& operator=(const FramePreparation&) = delete;

  // Whether the screen at `scale` device pixels a point (width x height
  // of them) can be drawn now. False while a preparation runs, and when
  // this call started one: the caller then keeps what it showed.
  // `beneath`: the pictures the layer is laid over, or null.
  // With `wantsLayerMemory`, a preparation this call starts also makes the
  // memory for the layer's own pixels, written once (newWrittenSurface),
  // for takeLayerMemory.
  bool readyToDraw(double scale, int width, int height, cairo_surface_t* beneath,
                   bool wantsLayerMemory = false);
  // The layer memory a preparation made, if of this size (the caller owns
  // it), else null.
  cairo_surface_t* takeLayerMemory(int width, int height);
  bool isPreparing() const { return preparing_; }
  // Makes on the preparing queue, once, the room a copy of the pictures
  // beneath `width` x `height` device pixels takes: a preparation then
  // copies them into memory already in place instead of bringing a
  // screen's worth in on the main queue. Each preparation's copy is kept
  // as the room for the next.
  void keepCopyRoom(int width, int height);
  // Called on the main queue each time a preparation has ended (its copies
  // are kept): the next frame can show what it prepared.
  void setOnPrepared(std::function<void()> prepared) { onPrepared_ = std::move(prepared); }

 private:
  struct Work;
  // The copies the visible views draw that the cache lacks; with
  // `laysOutText`, the visible views' text is laid out on the way; with
  // `blurs`, the blurs of the pictures beneath that the visible blur views
  // without a kept blur will read are added to it.
  std::vector<ScaledImageCache::Picture> missing(double scale, int width, int height,
                                                 bool laysOutText,
                                                 std::vector<BeneathBlur>* blurs) const;
  void finish(Work& work);

  QueueRef queue_;
  bool preparing_ = false;
  // The screen the running preparation was started for.
  double scale_ = 0;
  int width_ = 0;
  int height_ = 0;
  // Where the next preparation copies the pictures beneath, or null.
  cairo_surface_t* copyRoom_ = nullptr;
  // Made by a preparation for the layer's pixels, not yet taken.
  cairo_surface_t* layerMemory_ = nullptr;
  bool copyRoomComing_ = false;
  // The copies the last preparation could not make: not asked for again
  // (the frame draws those pictures in place).
  std::set<ScaledImageCache::Key> unmade_;
  std::function<void()> onPrepared_;
  WeakAnchor<FramePreparation> anchor_{this};
};

}  // namespace platform

#endif  // PLATFORM_RENDER_INTERNAL_FRAMEPREPARATION_H_
