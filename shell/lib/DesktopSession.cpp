/*
 * Shows the app's view tree in a GTK window, with web pages as real WebKit widgets under one
 * transparent drawing area that holds the native views. A GLib source checks the views' change
 * generation and runs `frame`, which lays out, places the pages, rebuilds the area's input shape
 * and queues a draw; `onDraw` then renders the native layer or reuses it. Mouse input inside that
 * shape becomes touches for the application, and the rest falls through to the pages. One session
 * can exist at a time, held in `gCurrent`, and its work belongs to the main thread's GLib loop.
 * Snapshots take the pages' pictures asynchronously and compose them with a freshly drawn native
 * layer.
 */
#include "shell/lib/DesktopSession.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Queue.h"
#include "platform/net/Url.h"
#include "platform/render/CairoRender.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenLayer.h"
#include "platform/ui/Application.h"
#include "platform/ui/BlurEffectView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LegacyWebView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "shell/lib/GLibMainQueue.h"
#include "shell/lib/LaunchTrace.h"
#include "shell/lib/WebKitEngine.h"
#include "shell/lib/XServer.h"

#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace shell {

using platform::Point;
using platform::Rect;
using platform::View;

namespace {

// The running session, not owned. It is set at the very end of `start`, so a failed start leaves
// it null, and cleared first in the destructor, so late snapshot tasks can tell that their session
// is gone.
DesktopSession* gCurrent = nullptr;
// About 60 frames a second.
constexpr guint kFrameMillis = 16;
// Fainter views neither take input nor count as showing a blur. It is compared with a view's own
// alpha, not with the product of its ancestors' alphas.
constexpr double kMinimumAlpha = 0.01;

bool isWebContent(const View& view) {
  return dynamic_cast<const platform::WebView*>(&view) ||
         dynamic_cast<const platform::LegacyWebView*>(&view);
}

// Null for a view that is not web content.
std::shared_ptr<platform::ScrollView> pageScrollView(const View& view) {
  if (const auto* web = dynamic_cast<const platform::WebView*>(&view)) return web->scrollView();
  if (const auto* legacy = dynamic_cast<const platform::LegacyWebView*>(&view))
    return legacy->scrollView();
  return nullptr;
}

// The view's bounds on the screen (bounding box, model values).
Rect screenRectOf(const View& view, const platform::Window& window) {
  // Converting to a null view gives window coordinates, and the window's own origin then makes
  // them screen coordinates: (10, 20) in a window at (0, 40) becomes (10, 60).
  const Rect inWindow = view.convertRect(view.bounds(), nullptr);
  const Rect windowFrame = window.frame();
  return inWindow.offsetBy(windowFrame.x(), windowFrame.y());
}

// Whether a blur view shows in the subtree (it blurs the pages under it).
bool treeShowsBlurView(const View& view) {
  // A hidden or nearly clear view ends the search for its whole subtree, since nothing below it
  // shows.
  if (view.isHidden() || view.alpha() < kMinimumAlpha) return false;
  if (dynamic_cast<const platform::BlurEffectView*>(&view)) return true;
  return std::any_of(view.subviews().begin(), view.subviews().end(),
                     [](const auto& sub) { return treeShowsBlurView(*sub); });
}

// Whether a draw of the widget repaints all of it (else its target holds
// only the part that changed).
bool drawsWholeWidget(cairo_t* cr, GtkWidget* widget) {
  // The clip is in the widget's own coordinates. In a widget of 400 by 300, a clip from (0, 0) to
  // (400, 300) is a whole draw, while one that starts at x = 100, as when a single page repaints,
  // is not.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  return x0 <= 0 && y0 <= 0 && x1 >= gtk_widget_get_allocated_width(widget) &&
         y1 >= gtk_widget_get_allocated_height(widget);
}

// What the window shows under the native layer while it draws the whole
// of it (the pages), in the layer's pixels.
cairo_surface_t* copyPagesUnder(cairo_t* cr, int pixelScale) {
  // Works only while the pages are already painted into `cr`'s target, which holds in `onDraw`
  // because the overlay draws its main child first. Sizes round up and stay at least 1, so an
  // empty screen still gives a valid surface. The caller destroys the result.
  const auto size = platform::Screen::main().bounds().size;
  const int w = std::max(1, int(std::ceil(size.width * pixelScale)));
  const int h = std::max(1, int(std::ceil(size.height * pixelScale)));
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* c = cairo_create(copy);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(cairo_get_target(cr));
  // From the copy's pixels to the window's points and on to the target.
  cairo_matrix_t toTarget, toPoints;
  // A pattern's matrix goes from the drawing's space to the source's, the reverse of placing an
  // image. The product applies `toPoints` first and then the target's matrix: at scale 2, pixel
  // (100, 60) of the copy is point (50, 30), which the second step carries on to the target.
  cairo_get_matrix(cr, &toTarget);
  cairo_matrix_init_scale(&toPoints, 1.0 / pixelScale, 1.0 / pixelScale);
  cairo_matrix_multiply(&toTarget, &toPoints, &toTarget);
  cairo_pattern_set_matrix(pattern, &toTarget);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
  cairo_set_source(c, pattern);
  cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
  cairo_paint(c);
  cairo_pattern_destroy(pattern);
  cairo_destroy(c);
  // The copy's pixels may be read directly afterwards, so cairo's pending drawing has to land
  // first.
  cairo_surface_flush(copy);
  return copy;
}

// Rounds the edges, not the width, so neighbours leave no gap. A view from 10.4 to 20.6 covers 10
// to 21, and one that begins at 20.6 begins at 21. A reversed rectangle becomes empty.
cairo_rectangle_int_t pixelRect(const Rect& r) {
  const int x0 = int(std::lround(r.minX()));
  const int y0 = int(std::lround(r.minY()));
  const int x1 = int(std::lround(r.maxX()));
  const int y1 = int(std::lround(r.maxY()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// The window's widgets, bottom to top, are `fixed` with the pages and `area` with the native
// views, both inside `overlay`. GTK callbacks hold a plain pointer to this object, so its address
// must stay the same; it lives on the heap, and moving the session's pointer does not move it.
struct DesktopSession::Impl {
  SessionOptions options;
  GtkWidget* window = nullptr;
  GtkWidget* overlay = nullptr;
  GtkWidget* fixed = nullptr;
  GtkWidget* area = nullptr;
  WebKitWebContext* context = nullptr;
  std::shared_ptr<WebLayer> layer;
  GSource* frameSource = nullptr;
  // Start time of the last frame the source ran, on GLib's monotonic clock.
  gint64 lastFrameMicros = 0;

  // Starts at the largest value, which no real generation is expected to have, so the first check
  // finds something to draw.
  std::uint64_t drawnGeneration = ~std::uint64_t(0);
  // Set by the web layer's `placementChanged` and cleared by `frame`.
  bool placementDirty = true;
  // The native tree's drawing, kept between frames (nativeLayer is its
  // surface, owned by it). What a newly shown window needs before it can
  // be drawn within a frame is prepared off the main queue; the layer
  // keeps its frame meanwhile and asks for one when it is ready.
  platform::ScreenLayer screenLayer{platform::globalQueue(platform::QueuePriority::Background)};
  cairo_surface_t* nativeLayer = nullptr;
  // Asks `onDraw` to render the layer again. Without it, a repaint caused by a page alone reuses
  // the kept surface, which is much cheaper.
  bool nativeLayerStale = true;
  bool nativeLayerBlursPages = false;  // its covers blur the pages under them
  cairo_region_t* inputRegion = nullptr;
  platform::Size windowSize;

  // A left press has been sent as a touch that has not ended yet; moves and releases without one
  // are dropped.
  bool touchDown = false;
  bool quit = false;
  int exitCode = 0;
  // True only while `gtk_main` runs, since `gtk_main_quit` needs a running main loop.
  bool inMainLoop = false;

  int scale() const { return options.scale < 2 ? 1 : 2; }

  // ---- Frame ----------------------------------------------------------------
  // Something to lay out, place or draw: a change, a moved page, a new
  // screen size or a running animation.
  bool needsFrame() const {
    return View::activeAnimationCount() > 0 || placementDirty ||
           View::changeGeneration() != drawnGeneration ||
           platform::Screen::main().bounds().size != windowSize;
  }

  // The order matters: layout settles the views' rectangles, which both the page placement and the
  // input region then read. With `force` it runs even if nothing changed.
  void frame(bool force) {
    const auto screen = platform::Screen::main().bounds().size;
    // `windowSize` starts empty, so the first frame also sizes the window. A later change of the
    // main screen, such as a rotation, arrives here too.
    if (screen != windowSize) {
      windowSize = screen;
      gtk_widget_set_size_request(overlay, int(std::lround(screen.width)),
                                  int(std::lround(screen.height)));
      gtk_window_resize(GTK_WINDOW(window), int(std::lround(screen.width)),
                        int(std::lround(screen.height)));
      force = true;
    }
    const bool animating = View::activeAnimationCount() > 0;
    if (!force && !animating && !placementDirty && View::changeGeneration() == drawnGeneration)
      return;
    View::layoutPendingViews();
    placePages();
    updateInputRegion();
    nativeLayerStale = true;
    // Cleared after the pages are placed, so a change reported by that placement does not call for
    // another frame.
    placementDirty = false;
    // Read after layout, which may itself change views. Taken earlier, the next check would see
    // those changes as new and the idle app would keep drawing.
    drawnGeneration = View::changeGeneration();
    gtk_widget_queue_draw(area);
  }

  // Every page at its view's place, shown only while its view is.
  void placePages() {
    // Collects the pages met in a view tree. Those left over belong to no window now; they are
    // hidden but keep their last frame.
    std::set<WebKitEngine*> placed;
    // Invisible windows are walked as well, with `visible` false, so their pages still get the
    // right place while hidden.
    for (const auto& window : platform::Application::shared().windows()) {
      walkPages(*window, *window, window->isVisible(), placed);
    }
    for (auto* engine : WebKitEngine::all()) {
      if (!placed.count(engine)) engine->place(engine->placedFrame(), false);
    }
  }

  void walkPages(const View& view, const platform::Window& window, bool visible,
                 std::set<WebKitEngine*>& placed) {
    // Visibility is passed down, so a hidden ancestor hides the pages below it. The alpha limit is
    // lower than `kMinimumAlpha`: a page at 0.006 still shows, though `walkInput` skips it.
    const bool shown = visible && !view.isHidden() && view.alpha() > 0.004;
    if (auto* engine = WebKitEngine::of(view)) {
      engine->place(screenRectOf(view, window), shown);
      placed.insert(engine);
    }
    for (const auto& sub : view.subviews()) walkPages(*sub, window, shown, placed);
  }

  // Where native views would take a touch: walked back to front, a view
  // that takes touches adds its area, a page takes its area away.
  void updateInputRegion() {
    cairo_region_t* region = cairo_region_create();
    for (const auto& window : platform::Application::shared().visibleWindows())
      walkInput(*window, *window, region);
    // The session owns the region. It stays after being applied, because the area may be realized
    // later and because `nativeLayerTakesInputAt` reads it.
    if (inputRegion) cairo_region_destroy(inputRegion);
    inputRegion = region;
    applyInputRegion();
  }

  void walkInput(const View& view, const platform::Window& window, cairo_region_t* region) {
    // A view that takes no touches takes its whole subtree out, including its pages: they then cut
    // no hole in what lies behind them.
    if (view.isHidden() || view.alpha() < kMinimumAlpha || !view.isUserInteractionEnabled()) return;
    const cairo_rectangle_int_t r = pixelRect(screenRectOf(view, window));
    if (isWebContent(view)) {
      // A window of 400 by 800 first adds its full area, and a page at (0, 100) of 400 by 600 cuts
      // its part out, so clicks there reach the WebKit widget. A button laid over the page is
      // walked later and adds its own area back.
      cairo_region_subtract_rectangle(region, &r);
      const auto scroll = pageScrollView(view);
      for (const auto& sub : view.subviews()) {
        // The page's scroll view stands for the page itself; walked like other subviews, it would
        // give the area just cut out back to the native layer.
        if (sub != scroll) walkInput(*sub, window, region);
      }
      return;
    }
    cairo_region_union_rectangle(region, &r);
    for (const auto& sub : view.subviews()) walkInput(*sub, window, region);
  }

  void applyInputRegion() {
    // There is no GDK window before the widget is realized, so this does nothing then;
    // `onAreaRealize` and `start` call it again once there is one.
    GdkWindow* own = gtk_widget_get_window(area);
    if (!own || !inputRegion) return;
    gdk_window_input_shape_combine_region(own, inputRegion, 0, 0);
    // The overlay wraps the area in a window of its own. That window needs the same shape, or it
    // would catch the clicks the area lets through. The toplevel is left alone, since shaping it
    // would cut the pages off from input.
    if (GdkWindow* parent = gdk_window_get_parent(own);
        parent && parent != gtk_widget_get_window(window))
      gdk_window_input_shape_combine_region(parent, inputRegion, 0, 0);
  }

  // The native views with the pages' areas cut out. `pages`, when given,
  // is the picture of the pages it will be laid over: a blur view blurs
  // them too.
  cairo_surface_t* drawNativeLayer(int pixelScale, cairo_surface_t* pages = nullptr) const {
    // Draws a new surface that the caller owns, apart from the kept `screenLayer`, so pictures do
    // not disturb what the window shows.
    const auto size = platform::Screen::main().bounds().size;
    const int w = std::max(1, int(std::ceil(size.width * pixelScale)));
    const int h = std::max(1, int(std::ceil(size.height * pixelScale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, pixelScale, pixelScale);
    platform::renderScreenInto(cr, platform::WebContent::CutOut, true, pages);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
  }

  bool showsBlurView() const {
    const auto windows = platform::Application::shared().visibleWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [](const auto& window) { return treeShowsBlurView(*window); });
  }

  // ---- Frame source ---------------------------------------------------------
  // A GLib source asked before every sleep of the loop: ready a frame time
  // after the last frame while something needs one, else it adds no
  // wake-up, so an idle app sleeps until input, a page or a task changes
  // something (all of which run in this loop, so the next ask sees it).
  struct FrameSource {
    // Has to be the first member: GLib allocates the whole structure and passes it around as a
    // `GSource*`.
    GSource source;
    Impl* impl;
  };

  // Microseconds until the next frame may run; -1 when none is needed.
  gint64 microsUntilFrame(GSource* source) const {
    // A nested wait stops frames altogether. Otherwise, with the last frame at 1,000,000 and the
    // clock at 1,010,000, the next is due at 1,016,000 and the answer is 6000. An overdue frame
    // gives 0.
    if (isWaitingNested() || !needsFrame()) return -1;
    const gint64 due = lastFrameMicros + gint64(kFrameMillis) * 1000;
    return std::max<gint64>(0, due - g_source_get_time(source));
  }

  static gboolean prepareFrame(GSource* source, gint* timeout) {
    const gint64 wait = reinterpret_cast<FrameSource*>(source)->impl->microsUntilFrame(source);
    *timeout = wait < 0 ? -1 : gint((wait + 999) / 1000);
    // The timeout above rounds up to whole milliseconds: 400 microseconds become 1 ms. Rounded
    // down to 0, the loop would spin without sleeping until the frame is due.
    return wait == 0;
  }

  // Asked again after the sleep, because time has passed and the views may have changed since
  // `prepareFrame`.
  static gboolean checkFrame(GSource* source) {
    return reinterpret_cast<FrameSource*>(source)->impl->microsUntilFrame(source) == 0;
  }

  static gboolean dispatchFrame(GSource* source, GSourceFunc, gpointer) {
    auto* self = reinterpret_cast<FrameSource*>(source)->impl;
    // Taken before the work, so the pace is measured from start to start and a slow frame does not
    // add its own length to the interval.
    self->lastFrameMicros = g_source_get_time(source);
    self->frame(false);
    return G_SOURCE_CONTINUE;
  }

  void attachFrameSource() {
    // Static because GLib keeps a pointer to this table for as long as the source lives.
    static GSourceFuncs funcs = {prepareFrame, checkFrame, dispatchFrame,
                                 nullptr,      nullptr,    nullptr};
    frameSource = g_source_new(&funcs, sizeof(FrameSource));
    reinterpret_cast<FrameSource*>(frameSource)->impl = this;
    g_source_set_name(frameSource, "desktop frame");
    // Attaching adds the context's own reference. The one held in `frameSource` is released in the
    // destructor, after the source is destroyed.
    g_source_attach(frameSource, nullptr);
  }

  // ---- GTK signals ----------------------------------------------------------

  static gboolean onDraw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    // Runs after the pages below were painted into the same target. It has two parts: bring the
    // kept native layer up to date if needed, then paint it over the pages.
    auto* self = static_cast<Impl*>(data);
    const int pixelScale = gtk_widget_get_scale_factor(widget);
    const bool whole = drawsWholeWidget(cr, widget);
    // A layer whose covers blur the pages waits for the next whole draw to
    // follow an animation: a page's own repaint shows too little of them.
    const bool keepsBlurredPages = self->nativeLayerBlursPages && !whole;
    // An animation changes what is drawn without a new change generation being needed, so the
    // layer is rendered for each draw while one runs, except for the partial draws named above.
    if (self->nativeLayerStale || !self->nativeLayer ||
        (View::activeAnimationCount() > 0 && !keepsBlurredPages)) {
      // A cover blurs the pages as they are now; they show through it
      // unchanged until the native layer is drawn again.
      cairo_surface_t* pages =
          whole && self->showsBlurView() ? copyPagesUnder(cr, pixelScale) : nullptr;
      // The returned surface belongs to `screenLayer` and must not be destroyed here. `pages` is
      // only lent to the update and is released right after it.
      self->nativeLayer =
          self->screenLayer.update(pixelScale, platform::WebContent::CutOut, true, pages);
      self->nativeLayerBlursPages = pages != nullptr;
      if (pages) cairo_surface_destroy(pages);
      // A layer still preparing showed its frame before: drawn again once
      // it is ready (onPrepared).
      self->nativeLayerStale = self->screenLayer.isPreparing();
    }
    // Nothing has been rendered yet: the pages alone are shown.
    if (!self->nativeLayer) return FALSE;
    // OVER only: the pages under this layer stay where it is clear.
    cairo_save(cr);
    // The layer is in device pixels while `cr` counts points. At scale 2, a layer 800 pixels wide
    // is drawn at half size and covers 400 points.
    cairo_scale(cr, 1.0 / pixelScale, 1.0 / pixelScale);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, self->nativeLayer, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    return FALSE;
  }

  static void onAreaRealize(GtkWidget*, gpointer data) {
    static_cast<Impl*>(data)->applyInputRegion();
  }

  static gboolean onButtonPress(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    // GDK sends extra double and triple press events besides the plain ones; only plain left
    // presses begin a touch. TRUE also keeps the dropped events from going further.
    if (isWaitingNested() || event->button != 1 || event->type != GDK_BUTTON_PRESS) return TRUE;
    self->touchDown = true;
    platform::Application::shared().sendTouch(platform::TouchPhase::Began,
                                              Point{event->x, event->y});
    return TRUE;
  }

  static gboolean onMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    if (isWaitingNested() || !self->touchDown) return TRUE;
    platform::Application::shared().sendTouch(platform::TouchPhase::Moved,
                                              Point{event->x, event->y});
    return TRUE;
  }

  static gboolean onButtonRelease(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    if (isWaitingNested() || event->button != 1 || !self->touchDown) return TRUE;
    self->touchDown = false;
    platform::Application::shared().sendTouch(platform::TouchPhase::Ended,
                                              Point{event->x, event->y});
    return TRUE;
  }

  static gboolean onKeyPress(GtkWidget*, GdkEventKey* event, gpointer) {
    // Keys pressed during a nested wait are swallowed, not kept for later.
    if (isWaitingNested()) return TRUE;
    auto& keyboard = platform::Keyboard::shared();
    if (!keyboard.isVisible() || !keyboard.responder()) return FALSE;  // the focused page takes it
    switch (event->keyval) {
      case GDK_KEY_BackSpace: (void)keyboard.deleteBackward(); return TRUE;
      case GDK_KEY_Return:
      case GDK_KEY_KP_Enter:
      case GDK_KEY_ISO_Enter: (void)keyboard.pressReturn(); return TRUE;
      default: break;
    }
    // Ctrl and Alt combinations are shortcuts, not text, so they are swallowed while the app's
    // keyboard is up.
    if (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) return TRUE;
    const gunichar c = gdk_keyval_to_unicode(event->keyval);
    // Keys with no character, such as the arrows, give 0. This also leaves out the control
    // characters and delete.
    if (c >= 0x20 && c != 0x7f) {
      // GLib writes at most 6 bytes and no terminator, so the zeroed array ends the string.
      char utf8[8] = {};
      g_unichar_to_utf8(c, utf8);
      (void)keyboard.typeText(utf8);
    }
    return TRUE;
  }

  static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<Impl*>(data)->requestQuit(0);
    // TRUE stops GTK from destroying the window on its own; the widgets must live until the
    // destructor.
    return TRUE;
  }

  // The first request decides the code: after 130 from SIGINT, a later 0 changes nothing. A
  // request before the loop starts is only recorded, and `run` then returns without entering it.
  void requestQuit(int code) {
    if (!quit) exitCode = code;
    quit = true;
    if (inMainLoop) gtk_main_quit();
  }

  // ---- Pictures -------------------------------------------------------------
  struct PageShot {
    // Place on the screen, in points; a page that gave no picture keeps a null surface.
    Rect frame;
    cairo_surface_t* surface = nullptr;
  };

  platform::Expected<platform::RenderedImage> compose(const std::vector<PageShot>& pages) const {
    const auto size = platform::Screen::main().bounds().size;
    const double s = platform::Screen::main().scale() > 0 ? platform::Screen::main().scale() : 1;
    // The small amount taken off absorbs rounding errors: 750.0000001 gives 750 pixels instead of
    // 751, while 750.5 still gives 751.
    const int w = int(std::ceil(size.width * s - 1e-6));
    const int h = int(std::ceil(size.height * s - 1e-6));
    if (w < 1 || h < 1)
      return platform::unexpected(1, "nothing to snapshot: the screen has no area");
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    // Opaque black lies under everything, so places with neither a page nor a native view come out
    // black.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_scale(cr, s, s);
    for (const auto& page : pages) {
      // Only image surfaces can be asked for their width and height. Other surfaces and pages
      // without a picture are left out, and the rest is still composed.
      if (!page.surface || cairo_surface_get_type(page.surface) != CAIRO_SURFACE_TYPE_IMAGE)
        continue;
      // A picture may hold several pixels per unit. One 800 pixels wide with a device scale of 2
      // is 400 units wide, so in a frame 400 points wide it is drawn at factor 1, and in one of
      // 200 points at one half.
      double dx = 1, dy = 1;
      cairo_surface_get_device_scale(page.surface, &dx, &dy);
      const double pw = cairo_image_surface_get_width(page.surface) / dx;
      const double ph = cairo_image_surface_get_height(page.surface) / dy;
      if (pw <= 0 || ph <= 0) continue;
      cairo_save(cr);
      cairo_rectangle(cr, page.frame.x(), page.frame.y(), page.frame.width(), page.frame.height());
      cairo_clip(cr);
      cairo_translate(cr, page.frame.x(), page.frame.y());
      cairo_scale(cr, page.frame.width() / pw, page.frame.height() / ph);
      cairo_set_source_surface(cr, page.surface, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    // The native layer has the output's own pixels, so it is painted without scaling. The flush
    // lets a blur view read the finished pages from `out`.
    cairo_identity_matrix(cr);
    cairo_surface_flush(out);
    cairo_surface_t* native = drawNativeLayer(int(std::lround(s)), out);
    cairo_set_source_surface(cr, native, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(native);
    cairo_destroy(cr);
    cairo_surface_flush(out);
    // The output surface is handed to the image and therefore not destroyed here.
    return platform::RenderedImage(std::make_shared<platform::RenderedImage::Surface>(out), s);
  }
};

DesktopSession::DesktopSession() : impl_(std::make_unique<Impl>()) {}

DesktopSession* DesktopSession::current() {
  return gCurrent;
}

// Scales below 2 become 1 and all others 2, so 1.5 gives 1 and 3 gives 2. It needs no window and
// may run before `start`, which repeats it with the same options.
void DesktopSession::configureMainScreen(const SessionOptions& options) {
  auto& screen = platform::Screen::main();
  screen.setSize(options.screenSize);
  screen.setScale(options.scale < 2 ? 1 : 2);
  screen.setOrientation(options.orientation);
}

platform::Expected<std::unique_ptr<DesktopSession>> DesktopSession::start(
    const SessionOptions& options) {
  if (gCurrent) return platform::unexpected(1, "a desktop session is already running");
  const int scale = options.scale < 2 ? 1 : 2;
  // GTK reads its environment while it initializes, so this has to come first.
  prepareGraphicsEnvironment(scale);
  if (auto display = ensureXDisplay(); !display.has_value())
    return platform::unexpected(display.error());
  traceLaunch("X display ready");
  // GTK is initialized once for the process, and a later session skips it. After a failure the
  // flag stays false, so another start tries again.
  static bool gtkReady = false;
  if (!gtkReady) {
    if (!gtk_init_check(nullptr, nullptr))
      return platform::unexpected(1, "cannot open the display for GTK");
    gtkReady = true;
  }
  traceLaunch("GTK ready");

  configureMainScreen(options);

  std::unique_ptr<DesktopSession> session(new DesktopSession());
  auto& d = *session->impl_;
  d.options = options;
  d.options.scale = scale;

  attachMainQueueToGLib();

  // Without a folder the web data lives in memory only and ends with the context.
  if (options.webDataDirectory.empty()) {
    d.context = webkit_web_context_new_ephemeral();
  } else {
    const std::string data = (options.webDataDirectory / "data").string();
    const std::string cache = (options.webDataDirectory / "cache").string();
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    d.context = webkit_web_context_new_with_website_data_manager(manager);
    // The context holds its own reference to the manager.
    g_object_unref(manager);
  }
  webkit_web_context_set_cache_model(d.context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  traceLaunch("web context made");

  d.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(d.window), options.title.c_str());
  // A window that cannot be resized follows its content's size request, which `frame` sets on the
  // overlay.
  gtk_window_set_resizable(GTK_WINDOW(d.window), FALSE);
  gtk_window_move(GTK_WINDOW(d.window), 0, 0);
  d.overlay = gtk_overlay_new();
  d.fixed = gtk_fixed_new();
  d.area = gtk_drawing_area_new();
  // The main child lies at the bottom: pages first, the native area above them.
  gtk_container_add(GTK_CONTAINER(d.overlay), d.fixed);
  gtk_overlay_add_overlay(GTK_OVERLAY(d.overlay), d.area);
  gtk_container_add(GTK_CONTAINER(d.window), d.overlay);
  // A drawing area gets no pointer events unless it asks for them.
  gtk_widget_add_events(d.area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                    GDK_POINTER_MOTION_MASK | GDK_BUTTON1_MOTION_MASK);
  // Keeps the keyboard focus with the page when the native layer is clicked. Keys for native
  // fields come through the window's handler instead.
  gtk_widget_set_can_focus(d.area, FALSE);
  g_signal_connect(d.area, "draw", G_CALLBACK(Impl::onDraw), &d);
  // Connected to run after GTK's own handling, when the GDK window to be shaped exists.
  g_signal_connect_after(d.area, "realize", G_CALLBACK(Impl::onAreaRealize), &d);
  g_signal_connect(d.area, "button-press-event", G_CALLBACK(Impl::onButtonPress), &d);
  g_signal_connect(d.area, "button-release-event", G_CALLBACK(Impl::onButtonRelease), &d);
  g_signal_connect(d.area, "motion-notify-event", G_CALLBACK(Impl::onMotion), &d);
  g_signal_connect(d.window, "key-press-event", G_CALLBACK(Impl::onKeyPress), &d);
  g_signal_connect(d.window, "delete-event", G_CALLBACK(Impl::onDelete), &d);

  d.layer = std::make_shared<WebLayer>();
  d.layer->container = GTK_FIXED(d.fixed);
  d.layer->context = d.context;
  Impl* impl = &d;
  // Only raises a flag; the frame source sees it before the loop next sleeps, so many moves in one
  // turn cost one frame.
  d.layer->placementChanged = [impl] { impl->placementDirty = true; };
  d.layer->pageClicked = [] {
    // Ends native editing when a page is clicked, so that once the app's keyboard is gone
    // `onKeyPress` lets the keys through to the page.
    for (const auto& window : platform::Application::shared().windows()) window->endEditing(true);
  };
  installWebKitEngine(d.layer);

  d.screenLayer.setOnPrepared([impl] {
    impl->nativeLayerStale = true;
    gtk_widget_queue_draw(impl->area);
  });
  // The first frame runs before the window is shown, so it appears in its right size with the
  // pages placed.
  d.frame(true);
  gtk_widget_show_all(d.window);
  // Showing creates the windows that the frame above could not shape yet.
  d.applyInputRegion();
  d.attachFrameSource();
  gCurrent = session.get();
  traceLaunch("window shown");
  return session;
}

void DesktopSession::prepareForPage(const std::string& url) {
  // The page's web process, and the network process asked for its host.
  prepareSparePage(*impl_->layer);
  // An address that does not parse or names no host, such as a local file's, only gets the spare
  // page.
  const auto parsed = platform::Url::parse(url);
  if (!parsed.has_value() || parsed->host.empty()) return;
  webkit_web_context_prefetch_dns(impl_->context, parsed->host.c_str());
  traceLaunch("the web engine's network process asked for " + parsed->host);
}

DesktopSession::~DesktopSession() {
  // `gCurrent` and the backend factory are cleared first, so nothing new attaches during the
  // teardown. The frame source goes before the widgets it draws, and the layer's container is
  // cleared before the window destroys it. The closing loop never blocks and stops after 50 turns,
  // so a source that is always ready cannot hold up the exit.
  auto& d = *impl_;
  gCurrent = nullptr;
  platform::setWebViewBackendFactory({});
  if (d.frameSource) {
    g_source_destroy(d.frameSource);
    g_source_unref(d.frameSource);
  }
  // Pages still alive let go of the window's layer.
  dropSparePage(*d.layer);
  d.layer->container = nullptr;
  d.layer.reset();
  if (d.window) gtk_widget_destroy(d.window);
  if (d.inputRegion) cairo_region_destroy(d.inputRegion);
  if (d.context) g_object_unref(d.context);
  // Let GTK finish what the window's end queued.
  for (int i = 0; i < 50 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

bool DesktopSession::runUntil(const std::function<bool()>& done, double limitSeconds) {
  return runGLibUntil(done, limitSeconds);
}

void DesktopSession::runFor(double seconds) {
  // The predicate is never true, so only the time ends it.
  runGLibUntil([] { return false; }, seconds);
}

int DesktopSession::run() {
  auto& d = *impl_;
  // A quit requested earlier skips the loop, which would otherwise wait for a request that has
  // already come.
  if (!d.quit) {
    d.inMainLoop = true;
    gtk_main();
    d.inMainLoop = false;
  }
  return d.exitCode;
}

void DesktopSession::requestQuit(int exitCode) {
  impl_->requestQuit(exitCode);
}
bool DesktopSession::quitRequested() const {
  return impl_->quit;
}

void DesktopSession::refresh() {
  // Forced, so pages, input region and layer are renewed even if no change was counted.
  impl_->frame(true);
}

void DesktopSession::snapshot(
    std::function<void(platform::Expected<platform::RenderedImage>)> done) {
  refresh();
  // Shared by the pages' callbacks and the final task; whichever lets go last releases the
  // surfaces, also when the session has closed meanwhile.
  struct Gathering {
    std::vector<Impl::PageShot> pages;
    size_t remaining = 0;
    std::function<void(platform::Expected<platform::RenderedImage>)> done;
    Impl* impl;
    ~Gathering() {
      for (auto& page : pages) {
        if (page.surface) cairo_surface_destroy(page.surface);
      }
    }
  };
  auto gathering = std::make_shared<Gathering>();
  gathering->done = std::move(done);
  gathering->impl = impl_.get();
  std::vector<WebKitEngine*> engines;
  // Back to front as the web layer stacks them.
  GList* children = gtk_container_get_children(GTK_CONTAINER(impl_->fixed));
  // Walks the widgets in their stacking order and looks up each one's engine, because the order of
  // `WebKitEngine::all()` need not match. Hidden pages are left out.
  for (GList* item = children; item; item = item->next) {
    for (auto* engine : WebKitEngine::all()) {
      if (engine->widget() == item->data && engine->isPlacedAndShown()) engines.push_back(engine);
    }
  }
  g_list_free(children);
  // Both are set before the first request, so a page that answers immediately cannot bring the
  // count to 0 too early.
  gathering->pages.resize(engines.size());
  gathering->remaining = engines.size();
  auto finish = [](const std::shared_ptr<Gathering>& g) {
    // The composition waits for a main-queue turn, so the pictures and
    // the native layer show the same moment.
    platform::mainQueue()->async([g] {
      // `impl` is a plain pointer that may be dead by now, so it is compared with the current
      // session's before it is used.
      if (gCurrent && gCurrent->impl_.get() == g->impl)
        g->done(g->impl->compose(g->pages));
      else
        g->done(platform::unexpected(1, "the desktop window closed"));
    });
  };
  // With no page to wait for, no callback would ever finish the picture.
  if (engines.empty()) {
    finish(gathering);
    return;
  }
  for (size_t i = 0; i < engines.size(); ++i) {
    gathering->pages[i].frame = engines[i]->placedFrame();
    engines[i]->snapshot([gathering, i, finish](cairo_surface_t* surface) {
      // The callback keeps its own reference to the surface. A page that failed passes null and
      // still counts down, so the snapshot completes without it.
      if (surface) gathering->pages[i].surface = cairo_surface_reference(surface);
      if (--gathering->remaining == 0) finish(gathering);
    });
  }
}

platform::Expected<platform::RenderedImage> DesktopSession::snapshotNow(double limitSeconds) {
  std::optional<platform::Expected<platform::RenderedImage>> result;
  snapshot(
      [&result](platform::Expected<platform::RenderedImage> image) { result = std::move(image); });
  // The pages' answers and the final task arrive through this thread's loop, so it has to be run
  // here; simply blocking would never see them.
  if (!runUntil([&] { return result.has_value(); }, limitSeconds))
    return platform::unexpected(1, "the snapshot did not finish in time");
  return std::move(*result);
}

platform::RenderedImage DesktopSession::renderNativeLayer() const {
  const double s = platform::Screen::main().scale();
  // Lays out first, since no frame may have run since the last change. No pages are passed, so
  // their areas stay clear.
  View::layoutPendingViews();
  return platform::RenderedImage(std::make_shared<platform::RenderedImage::Surface>(
                                     impl_->drawNativeLayer(int(std::lround(s)))),
                                 s);
}

platform::Expected<void> DesktopSession::clickAt(Point screenPoint) {
  auto& d = *impl_;
  // Brings the input shape up to date, so the click goes to whatever is there now.
  refresh();
  GdkWindow* top = gtk_widget_get_window(d.window);
  GdkDisplay* display = gdk_display_get_default();
  if (!top || !GDK_IS_X11_DISPLAY(display))
    return platform::unexpected(1, "clicks need the window shown on an X display");
  int ox = 0, oy = 0;
  gdk_window_get_origin(top, &ox, &oy);
  const int s = gdk_window_get_scale_factor(top);
  Display* x = GDK_DISPLAY_XDISPLAY(display);
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(x, &eventBase, &errorBase, &major, &minor))
    return platform::unexpected(1, "the X server has no XTEST extension");
  // Window origin plus point, in GDK's units, times the scale gives X pixels: an origin of 10 and
  // a point at 20.5 with scale 2 give 61.
  const int px = int(std::lround((ox + screenPoint.x) * s));
  const int py = int(std::lround((oy + screenPoint.y) * s));
  XTestFakeMotionEvent(x, -1, px, py, CurrentTime);
  XTestFakeButtonEvent(x, 1, True, CurrentTime);
  XTestFakeButtonEvent(x, 1, False, CurrentTime);
  // Only sends the events to the server. They come back as ordinary input, so the click takes
  // effect once the loop runs, after this has returned.
  XFlush(x);
  return {};
}

bool DesktopSession::nativeLayerTakesInputAt(Point screenPoint) const {
  const auto& region = impl_->inputRegion;
  // The region is made of whole cells, so a point is rounded down: x = 20.9 lies in cell 20.
  // Without a region the answer is false.
  return region && cairo_region_contains_point(region, int(std::floor(screenPoint.x)),
                                               int(std::floor(screenPoint.y)));
}

}  // namespace shell
