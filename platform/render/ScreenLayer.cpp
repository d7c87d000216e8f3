#include "platform/render/ScreenLayer.h"

#include "platform/render/internal/EffectCache.h"
#include "platform/render/internal/FrameMemory.h"
#include "platform/render/internal/FramePreparation.h"
#include "platform/render/internal/ScreenDamage.h"
#include "platform/render/internal/ViewRenderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace platform {

struct ScreenLayer::State {
  cairo_surface_t* surface = nullptr;
  // Whether the surface's memory was written once off the main queue (a
  // preparation made it): until then the first preparation makes such
  // memory, and the frame after it draws whole into it.
  bool written = false;
  double scale = 0;
  WebContent web = WebContent::Painted;
  bool drawsText = true;
  ScreenDamage damage;
  // The pictures beneath at the last update: whether there were any, and
  // what they held (read only while a blur reads them).
  bool hadBeneath = false;
  std::optional<EffectCache::Digest> beneath;
  // The blur each blur view had when the layer was last drawn, by its
  // serial: another drawing of the same views (a snapshot, without the
  // pictures beneath) may have kept its own since.
  std::unordered_map<const View*, std::uint64_t> blurSerials;
  // What a frame needs made before it is drawn (a layer given a queue).
  std::unique_ptr<FramePreparation> preparation;

  ~State() {
    if (surface) cairo_surface_destroy(surface);
  }

  // Draws the screen into the surface: within `box` over what it holds
  // there, or everything. False when a blur meant to be reused was not
  // kept (the drawing within `box` is then not whole).
  bool draw(const ScreenDamage::Frame& frame, cairo_surface_t* under,
            const std::optional<EffectCache::Digest>& underDigest) {
    cairo_t* cr = cairo_create(surface);
    if (!frame.whole) {
      const PixelBox& b = frame.redraw;
      cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
      cairo_clip(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_scale(cr, scale, scale);
    EffectCache& cache = EffectCache::forThisThread();
    cache.beginFrame();
    std::unordered_map<const View*, std::uint64_t> reused;
    for (const View* view : frame.reusedBlurs) {
      const auto it = blurSerials.find(view);
      reused[view] = it == blurSerials.end() ? 0 : it->second;
    }
    bool missed = false;
    for (const auto& window : Application::shared().visibleWindows()) {
      cairo_save(cr);
      ViewRenderer renderer(cr, web, drawsText, under);
      if (!frame.whole) renderer.reuseBackdropsOf(&reused);
      if (underDigest) renderer.knowBeneath(&*underDigest);
      renderer.drawInSuperview(*window);
      missed = missed || renderer.missedReuse();
      cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // The blurs made by this drawing; a reused one keeps its serial.
    std::unordered_map<const View*, std::uint64_t> serials;
    for (const View* view : damage.blurs()) {
      if (!frame.whole && frame.reusedBlurs.contains(view)) {
        if (const auto it = blurSerials.find(view); it != blurSerials.end()) serials.insert(*it);
      } else if (const auto* kept = cache.kept(*view, EffectCache::Kind::Backdrop, 0)) {
        serials[view] = kept->serial;
      }
    }
    blurSerials.swap(serials);
    return !missed;
  }
};

ScreenLayer::ScreenLayer(QueueRef prepareOn) : state_(std::make_unique<State>()) {
  if (prepareOn) state_->preparation = std::make_unique<FramePreparation>(std::move(prepareOn));
}
ScreenLayer::~ScreenLayer() = default;

bool ScreenLayer::isPreparing() const {
  return state_->preparation && state_->preparation->isPreparing();
}

void ScreenLayer::setOnPrepared(std::function<void()> prepared) {
  if (state_->preparation) state_->preparation->setOnPrepared(std::move(prepared));
}

void ScreenLayer::invalidate() {
  state_->damage.forget();
}

cairo_surface_t* ScreenLayer::update(double scale, WebContent web, bool drawsText,
                                     cairo_surface_t* beneath) {
  State& s = *state_;
  lastDrawn_ = {};
  const auto pixels = framePixelsOf(Screen::main().bounds().size, scale);
  if (!(scale > 0) || !pixels) return nullptr;
  const int width = pixels->width, height = pixels->height;
  keepFrameBuffersInHeap();
  const bool keeps = s.surface != nullptr;
  if (!s.surface || cairo_image_surface_get_width(s.surface) != width ||
      cairo_image_surface_get_height(s.surface) != height || s.scale != scale || s.web != web ||
      s.drawsText != drawsText) {
    if (s.surface) cairo_surface_destroy(s.surface);
    // Its memory now, not a page at a time in whichever later frame first
    // draws there (a window's cover is the first to fill all of it).
    s.surface = newPopulatedSurface(width, height);
    if (!s.surface) return nullptr;
    s.written = false;
    s.scale = scale;
    s.web = web;
    s.drawsText = drawsText;
    s.damage.forget();
  }
  // What the frame kept shows until what this one needs is prepared; the
  // changes wait for the frame that draws them.
  const bool kept = keeps && s.damage.knows();
  if (kept && s.preparation &&
      !s.preparation->readyToDraw(scale, width, height, beneath, !s.written))
    return s.surface;
  if (s.preparation) {
    // A layer laid over pictures will copy them when a blur view comes.
    if (beneath) s.preparation->keepCopyRoom(width, height);
    if (cairo_surface_t* written =
            s.written ? nullptr : s.preparation->takeLayerMemory(width, height)) {
      cairo_surface_destroy(s.surface);
      s.surface = written;
      s.written = true;
      s.damage.forget();
    }
  }

  s.damage.walk(scale, width, height);
  // The pictures beneath changed for the blurs when they came, went, or
  // (read only while a blur reads them) hold other pixels.
  std::optional<EffectCache::Digest> digest;
  if (beneath && s.damage.readsBeneath()) digest = EffectCache::digestOfImage(beneath);
  const bool beneathChanged =
      (beneath != nullptr) != s.hadBeneath || (digest && digest != s.beneath);
  s.hadBeneath = beneath != nullptr;
  if (digest) s.beneath = digest;
  ScreenDamage::Frame frame = s.damage.compare(beneathChanged);
  if (!frame.whole && frame.redraw.isEmpty()) return s.surface;
  if (!s.draw(frame, beneath, digest)) {
    frame = ScreenDamage::Frame{};
    s.draw(frame, beneath, digest);
  }
  if (frame.whole) {
    lastDrawn_ = {0, 0, width, height, true};
  } else {
    const PixelBox& b = frame.redraw;
    lastDrawn_ = {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0, false};
  }
  return s.surface;
}

}  // namespace platform
