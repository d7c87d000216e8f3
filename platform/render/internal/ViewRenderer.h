#ifndef PLATFORM_RENDER_INTERNAL_VIEWRENDERER_H_
#define PLATFORM_RENDER_INTERNAL_VIEWRENDERER_H_
// Walks a view tree and draws it with cairo: the renderer's core, private to
// platform/render. One ViewRenderer draws one frame.
#include "platform/render/CairoRender.h"
#include "platform/render/internal/EffectCache.h"
#include "platform/render/internal/RenderPass.h"
#include "platform/ui/View.h"

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

class ViewRenderer {
 public:
  // `beneath`: what the target will be laid over (renderScreenInto); the
  // target then starts clear.
  ViewRenderer(cairo_t* cr, WebContent web = WebContent::Painted, bool drawsText = true,
               cairo_surface_t* beneath = nullptr);

  // Blur views whose backdrop is known unchanged since the blur kept for
  // them (of the serial given) was made, by a drawing that redraws only
  // what changed: they write that blur without reading what lies under
  // them, which may be drawn only in part. Set before drawing.
  void reuseBackdropsOf(const std::unordered_map<const View*, std::uint64_t>* views) {
    reused_ = views;
  }
  // The digest of all of `beneath` (EffectCache::digestOf over its rows),
  // when the caller took it: blur views read it instead of `beneath`'s
  // pixels to tell whether their kept blur holds. Set before drawing.
  void knowBeneath(const EffectCache::Digest* digest) { beneathDigest_ = digest; }
  // Whether one of those had no kept blur (the drawing is then not whole).
  bool missedReuse() const { return missedReuse_; }

  // Draws `view` (and its subtree) with its bounds origin at the current
  // user-space origin.
  void drawAtOrigin(const View& view);
  // Draws `view` placed as in its superview's bounds space.
  void drawInSuperview(const View& view);

 private:
  void drawView(cairo_t* cr, const View& view, const PresentationValues& p);
  // Background, content, subviews and border, in bounds space.
  void drawBody(cairo_t* cr, const View& view, const PresentationValues& p);
  void drawSubviews(cairo_t* cr, const View& view);
  // Blurs what is drawn so far under a blur view.
  void blurBackdrop(cairo_t* cr, const View& view, const PresentationValues& p);

  // The log of the target (drawn_): whether drawing into `cr` goes
  // straight into the target while its log is kept; a step of it, in
  // `cr`'s current space; the log given up after a step it cannot tell.
  bool logs(cairo_t* cr) const { return drawn_ && cr == cr_ && layers_.size() == 1; }
  void logStep(cairo_t* cr, char step, const RoundedRect& outline, const Color& color,
               double extra = 0);
  void logUnknown(cairo_t* cr) {
    if (cr == cr_ && layers_.size() == 1) drawn_.reset();
  }

  cairo_t* cr_;
  WebContent web_;
  cairo_surface_t* beneath_;
  RenderPass pass_;
  // What the frame has drawn so far, back to front: the target and each
  // group pushed on it for a view's alpha. A blur view blurs them all.
  std::vector<cairo_surface_t*> layers_;
  // What the target holds so far, told without reading it: a signature of
  // every step drawn into it (fills of one colour, clips, blurs), from a
  // clear target. Empty when the target did not start clear or a step
  // could not be told (a picture, a text, a group, a shadow): a blur view
  // then reads the pixels under it to know whether its kept blur still
  // holds.
  std::optional<Signature> drawn_;
  const std::unordered_map<const View*, std::uint64_t>* reused_ = nullptr;
  const EffectCache::Digest* beneathDigest_ = nullptr;
  bool missedReuse_ = false;
};

}  // namespace platform

#endif  // PLATFORM_RENDER_INTERNAL_VIEWRENDERER_H_
