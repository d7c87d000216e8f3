#pragma once
// Walks a view tree and draws it with cairo: the renderer's core, private to
// platform/render. One ViewRenderer draws one frame.
#include "platform/render/CairoRender.h"
#include "platform/render/internal/RenderPass.h"
#include "platform/ui/View.h"

#include <cairo.h>

#include <vector>

namespace platform {

class ViewRenderer {
 public:
  // `beneath`: what the target will be laid over (renderScreenInto).
  explicit ViewRenderer(cairo_t* cr, WebContent web = WebContent::Painted, bool drawsText = true,
                        cairo_surface_t* beneath = nullptr)
      : cr_(cr), web_(web), beneath_(beneath), layers_{cairo_get_group_target(cr)} {
    pass_.drawsText = drawsText;
  }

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

  cairo_t* cr_;
  WebContent web_;
  cairo_surface_t* beneath_;
  RenderPass pass_;
  // What the frame has drawn so far, back to front: the target and each
  // group pushed on it for a view's alpha. A blur view blurs them all.
  std::vector<cairo_surface_t*> layers_;
};

}  // namespace platform
