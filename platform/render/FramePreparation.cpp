#include "platform/render/internal/FramePreparation.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/render/internal/BackdropBlur.h"
#include "platform/render/internal/CairoPaths.h"
#include "platform/render/internal/FrameMemory.h"
#include "platform/render/internal/ImagePainter.h"
#include "platform/render/internal/ViewDrawing.h"
#include "platform/ui/Application.h"
#include "platform/ui/BlurEffectView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace platform {
namespace {

// A box of device pixels the walk is cut to.
struct WalkClip {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool meets(const WalkClip& o) const { return o.x1 > x0 && o.x0 < x1 && o.y1 > y0 && o.y0 < y1; }
  WalkClip cut(const WalkClip& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

// The views as ViewRenderer draws them into a screen layer: the same
// transforms, composed the same way, so each picture is asked for at the
// very device size and place the drawing asks for it.
class Walk {
 public:
  // With `laysOutText`, each visible label and text view also lays out its
  // text as its drawing asks for it (the thread keeps the layouts). With
  // `blurs`, each visible blur view without a kept blur tells what its blur
  // reads of the pictures beneath.
  Walk(const ScaledImageCache& cache, const std::set<ScaledImageCache::Key>& skip, bool laysOutText,
       std::vector<BeneathBlur>* blurs)
      : cache_(cache), skip_(skip), time_(now()), laysOutText_(laysOutText), blurs_(blurs) {}

  void window(const View& window, double scale, int width, int height) {
    width_ = width;
    height_ = height;
    cairo_matrix_t screen;
    cairo_matrix_init_scale(&screen, scale, scale);
    inSuperview(window, screen, WalkClip{0, 0, double(width), double(height)});
  }

  std::vector<ScaledImageCache::Picture> take() { return std::move(pictures_); }

 private:
  void inSuperview(const View& view, const cairo_matrix_t& outer, const WalkClip& clip) {
    const PresentationValues p = view.presentation();
    if (!isDrawable(view, p)) return;
    const AffineTransform toSuper = p.toSuperview();
    if (!toSuper.isInvertible()) return;
    const cairo_matrix_t own = toCairoMatrix(toSuper);
    cairo_matrix_t m;
    cairo_matrix_multiply(&m, &own, &outer);
    WalkClip inner = clip;
    if (view.masksToBounds() && m.xy == 0 && m.yx == 0) {
      const WalkClip bounds = boxOf(m, p.bounds);
      if (!bounds.meets(clip)) return;
      inner = clip.cut(bounds);
    }
    if (const auto* imageView = dynamic_cast<const ImageView*>(&view)) ask(m, *imageView, inner);
    if (laysOutText_) layOutText(m, view, p, inner);
    if (blurs_) askBlur(m, view, p);
    for (const auto& sub : view.subviews()) inSuperview(*sub, m, inner);
  }

  static WalkClip boxOf(const cairo_matrix_t& m, const Rect& r) {
    const DeviceBox box = deviceBoxOf(m, r);
    return {box.x0, box.y0, box.x1, box.y1};
  }

  void ask(const cairo_matrix_t& m, const ImageView& view, const WalkClip& clip) {
    auto placement = keptPlacementOf(m, view.displayedImage(time_), view.imageRectForDrawing(time_),
                                     view.tintForDrawing());
    if (!placement) return;
    ScaledImageCache::Picture& picture = placement->picture;
    const WalkClip box{placement->x0, placement->y0, placement->x0 + picture.width,
                       placement->y0 + picture.height};
    if (!box.meets(clip)) return;
    const auto key = ScaledImageCache::keyOf(picture);
    if (!key || skip_.contains(*key) || cache_.holds(picture) || !asked_.insert(*key).second)
      return;
    pictures_.push_back(std::move(picture));
  }

  void askBlur(const cairo_matrix_t& m, const View& view, const PresentationValues& p) {
    const auto* blur = dynamic_cast<const BlurEffectView*>(&view);
    if (!blur || EffectCache::forThisThread().kept(view, EffectCache::Kind::Backdrop, 0)) return;
    if (auto ahead = beneathBlurOf(m, p.bounds, blur->blurRadius(), width_, height_))
      blurs_->push_back(*ahead);
  }

  static void layOutText(const cairo_matrix_t& m, const View& view, const PresentationValues& p,
                         const WalkClip& clip) {
    if (!boxOf(m, p.bounds).meets(clip)) return;
    if (const auto* label = dynamic_cast<const Label*>(&view)) {
      label->textForDrawing();
    } else if (const auto* textView = dynamic_cast<const TextView*>(&view)) {
      textView->textForDrawing();
    }
  }

  const ScaledImageCache& cache_;
  const std::set<ScaledImageCache::Key>& skip_;
  const TimePoint time_;
  const bool laysOutText_;
  std::vector<BeneathBlur>* const blurs_;
  int width_ = 0;
  int height_ = 0;
  std::set<ScaledImageCache::Key> asked_;
  std::vector<ScaledImageCache::Picture> pictures_;
};

bool hasSize(cairo_surface_t* image, int width, int height) {
  return cairo_image_surface_get_width(image) == width &&
         cairo_image_surface_get_height(image) == height;
}

// A copy of the pictures beneath `width` x `height` device pixels (32-bit,
// as the layer reads them), or null when they are of another kind or size.
// Made in `room` when it has that size (the copy then owns it).
cairo_surface_t* copyOfBeneath(cairo_surface_t* beneath, int width, int height,
                               cairo_surface_t*& room) {
  if (!beneath || cairo_surface_get_type(beneath) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(beneath) != CAIRO_FORMAT_ARGB32 ||
      !hasSize(beneath, width, height))
    return nullptr;
  cairo_surface_t* copy = room && hasSize(room, width, height) ? std::exchange(room, nullptr)
                                                               : newPopulatedSurface(width, height);
  if (!copy) return nullptr;
  cairo_t* cr = cairo_create(copy);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, beneath, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(copy);
  return copy;
}

}  // namespace

// The pictures asked for and, once made, their copies (null where one
// could not be made); with a copy of the pictures beneath, the blurs of
// them the blur views ask for, and its digest. What is not handed to the
// caches is freed with it.
struct FramePreparation::Work {
  std::vector<ScaledImageCache::Picture> pictures;
  std::vector<cairo_surface_t*> made;
  cairo_surface_t* beneath = nullptr;
  EffectCache::Digest beneathDigest;
  // The size of the layer memory to make (none when 0), and what was made.
  int layerWidth = 0;
  int layerHeight = 0;
  cairo_surface_t* layerMemory = nullptr;
  std::vector<BeneathBlur> blurs;
  std::vector<cairo_surface_t*> blursMade;

  Work() = default;
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;
  ~Work() {
    for (cairo_surface_t* surface : made)
      if (surface) cairo_surface_destroy(surface);
    for (cairo_surface_t* surface : blursMade)
      if (surface) cairo_surface_destroy(surface);
    if (beneath) cairo_surface_destroy(beneath);
    if (layerMemory) cairo_surface_destroy(layerMemory);
  }

  // On the preparing queue.
  void makeBlurs() {
    if (!beneath) return;
    // As the layer digests the pictures beneath for the frame.
    beneathDigest = EffectCache::digestOfImage(beneath);
    const PixelSource pixels{
        cairo_image_surface_get_data(beneath), cairo_image_surface_get_stride(beneath),
        cairo_image_surface_get_width(beneath), cairo_image_surface_get_height(beneath)};
    blursMade.assign(blurs.size(), nullptr);
    for (size_t i = 0; i < blurs.size(); ++i) blursMade[i] = makeBeneathBlur(pixels, blurs[i]);
  }
};

FramePreparation::FramePreparation(QueueRef queue) : queue_(std::move(queue)) {}

FramePreparation::~FramePreparation() {
  anchor_.expire();
  if (copyRoom_) cairo_surface_destroy(copyRoom_);
  if (layerMemory_) cairo_surface_destroy(layerMemory_);
}

cairo_surface_t* FramePreparation::takeLayerMemory(int width, int height) {
  cairo_surface_t* memory = std::exchange(layerMemory_, nullptr);
  if (memory && !hasSize(memory, width, height)) {
    cairo_surface_destroy(memory);
    return nullptr;
  }
  return memory;
}

void FramePreparation::keepCopyRoom(int width, int height) {
  if (!queue_ || copyRoomComing_ || (copyRoom_ && hasSize(copyRoom_, width, height))) return;
  copyRoomComing_ = true;
  queue_->async([width, height, weak = anchor_.weak()] {
    const std::shared_ptr<cairo_surface_t> room(newWrittenSurface(width, height),
                                                cairo_surface_destroy);
    mainQueue()->async(bindWeak(weak, [room](FramePreparation& self) {
      self.copyRoomComing_ = false;
      if (!room || self.copyRoom_) return;
      self.copyRoom_ = cairo_surface_reference(room.get());
    }));
  });
}

std::vector<ScaledImageCache::Picture> FramePreparation::missing(
    double scale, int width, int height, bool laysOutText, std::vector<BeneathBlur>* blurs) const {
  Walk walk(ScaledImageCache::forThisThread(), unmade_, laysOutText, blurs);
  for (const auto& window : Application::shared().visibleWindows())
    walk.window(*window, scale, width, height);
  return walk.take();
}

bool FramePreparation::readyToDraw(double scale, int width, int height, cairo_surface_t* beneath,
                                   bool wantsLayerMemory) {
  if (preparing_) return false;
  if (!queue_) return true;
  std::vector<BeneathBlur> blurs;
  auto pictures = missing(scale, width, height, false, beneath ? &blurs : nullptr);
  double pixels = 0;
  for (const auto& picture : pictures) pixels += double(picture.width) * picture.height;
  if (pixels <= kInlinePixels) return true;

  preparing_ = true;
  scale_ = scale;
  width_ = width;
  height_ = height;
  auto work = std::make_shared<Work>();
  work->made.assign(pictures.size(), nullptr);
  work->pictures = std::move(pictures);
  // The blur views' blurs of the pictures beneath, made from a copy of them
  // (the caller may draw into its own as soon as this frame ends).
  if (!blurs.empty()) work->beneath = copyOfBeneath(beneath, width, height, copyRoom_);
  if (work->beneath) work->blurs = std::move(blurs);
  if (wantsLayerMemory && !layerMemory_) {
    work->layerWidth = width;
    work->layerHeight = height;
  }
  queue_->async([work = std::move(work), weak = anchor_.weak()]() mutable {
    for (size_t i = 0; i < work->pictures.size(); ++i)
      work->made[i] = ScaledImageCache::make(work->pictures[i]);
    work->makeBlurs();
    if (work->layerWidth > 0)
      work->layerMemory = newWrittenSurface(work->layerWidth, work->layerHeight);
    // Handed over whole: the work is freed on the main queue.
    mainQueue()->async(
        bindWeak(weak, [work = std::move(work)](FramePreparation& self) { self.finish(*work); }));
  });
  return false;
}

void FramePreparation::finish(Work& work) {
  preparing_ = false;
  // Only what the screen still shows: a copy for a view resized or gone
  // meanwhile is dropped. The same walk lays out the text the frame will
  // draw, in this turn rather than in the frame (pango's layouts stay on
  // the thread that builds them, so this one).
  std::set<ScaledImageCache::Key> wanted;
  for (const auto& picture : missing(scale_, width_, height_, true, nullptr))
    if (const auto key = ScaledImageCache::keyOf(picture)) wanted.insert(*key);
  ScaledImageCache& cache = ScaledImageCache::forThisThread();
  unmade_.clear();
  for (size_t i = 0; i < work.pictures.size(); ++i) {
    const auto key = ScaledImageCache::keyOf(work.pictures[i]);
    if (!key) continue;
    if (!work.made[i]) {
      unmade_.insert(*key);
    } else if (wanted.contains(*key)) {
      cache.keep(work.pictures[i], std::exchange(work.made[i], nullptr));
    }
  }
  // Taken by the frame only if the pictures beneath are still the same.
  EffectCache& effects = EffectCache::forThisThread();
  for (size_t i = 0; i < work.blursMade.size(); ++i)
    effects.keepAhead(work.beneathDigest, work.blurs[i].reads,
                      std::exchange(work.blursMade[i], nullptr));
  if (work.beneath && !copyRoom_) copyRoom_ = std::exchange(work.beneath, nullptr);
  if (work.layerMemory && !layerMemory_) layerMemory_ = std::exchange(work.layerMemory, nullptr);
  if (onPrepared_) onPrepared_();
}

}  // namespace platform
