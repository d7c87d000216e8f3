#ifndef PLATFORM_RENDER_RENDERER_H_
#define PLATFORM_RENDER_RENDERER_H_
// Draws a view tree with cairo and pango: backgrounds, borders, rounded
// corners and clipping, shadows, text, images, gradients, shapes, blur
// views, transforms and alpha, as presented at the clock's current time
// (running animations included). Hidden views are skipped.
//
// Everything is drawn with the OVER operator only, on a transparent
// background unless one is asked for, so the result can be composited above
// other content (the desktop shell puts it above its web views).
//
//   auto image = platform::render(*window, 2);
//   image.writePng(dir / "panel.png");
#include "platform/render/RenderedImage.h"
#include "platform/ui/Color.h"

#include <filesystem>
#include <optional>

namespace platform {

class View;

struct RenderOptions {
  // Pixels per point; 0 or less: the main screen's scale.
  double scale = 0;
  // Painted under the tree; transparent when absent.
  std::optional<Color> background;
  // Runs pending layout before drawing (View::layoutPendingViews).
  bool layoutFirst = true;
  // Draws the texts of labels and text views; without them the picture
  // shows what lies beneath each text (a check of text contrast reads it).
  bool drawsText = true;
  // renderScreen only: web views' areas are left clear instead of painted
  // with their background colour (what the pages would show goes there).
  bool cutsOutWebContent = false;
};

// The view and its subviews in the view's own bounds space: the image is
// bounds.size x scale pixels, the bounds origin at its top left. The view's
// own alpha applies; its transform and position do not.
RenderedImage render(const View& view, double scale);
RenderedImage render(const View& view, const RenderOptions& options = {});

// The whole screen: every visible window of the application, back to
// front, at its frame (Screen::main().bounds() x scale pixels).
RenderedImage renderScreen(const RenderOptions& options = {});

// Renders `view` and writes it as a PNG file.
Expected<void> writeSnapshot(const View& view, const std::filesystem::path& path,
                             const RenderOptions& options = {});

}  // namespace platform

#endif  // PLATFORM_RENDER_RENDERER_H_
