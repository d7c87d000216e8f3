#include "platform/testing/LayoutCheck.h"

#include "platform/dispatch/Clock.h"
#include "platform/render/Renderer.h"
#include "platform/testing/PictureCheck.h"
#include "platform/testing/TreeDump.h"
#include "platform/testing/ViewInspection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/EditableTextView.h"
#include "platform/ui/HudView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>

namespace platform::testing {
namespace {

using Kind = LayoutFinding::Kind;

// A backdrop covers this share of the screen: what lies under it is not
// the front layer.
constexpr double kBackdropShare = 0.95;
// A fill below this alpha is a tint, not a cover.
constexpr double kCoveringAlpha = 0.3;
// A cover of less than this share of a text (a badge's corner) is allowed.
constexpr double kCoveredShare = 0.1;
// A panel this many times a text's size that hides this share of it hides
// it whole.
constexpr double kHiddenShare = 0.98;
constexpr double kPanelFactor = 4;
// A picture may reach this far past the frame it is drawn on (a shadow, a
// glow); a button must keep more than this from its frame's edges.
constexpr double kFramePoke = 4;
constexpr double kFrameMargin = 3.5;
// The middle of an image button, which a cover must not reach.
constexpr double kButtonCoreInset = 0.25;

// Deliberate exceptions: what the check finds but the design means.
struct Exception {
  Kind kind;
  const char* subject;
  const char* why;
};
constexpr Exception kDeliberate[] = {
    // The channel's floating button docks half hidden at the screen edge
    // (its picture named with or without its bundle: a test bundle may lack it).
    {Kind::OffScreen, "vl_suIcon_", "docked half off the screen"},
};

bool isDeliberate(const LayoutFinding& f) {
  for (const auto& e : kDeliberate) {
    if (e.why && e.kind == f.kind && f.subject.find(e.subject) != std::string::npos) return true;
  }
  return false;
}

// The view's whole rect in screen points (model values).
Rect onScreen(const View& view, const Rect& local) {
  Rect r = view.convertRect(local, nullptr);
  const View* root = &view;
  while (root->superview()) root = root->superview();
  if (dynamic_cast<const Window*>(root)) r = r.offsetBy(root->frame().x(), root->frame().y());
  return r;
}

double chainAlpha(const View& view) {
  double alpha = 1;
  for (const View* v = &view; v; v = v->superview()) alpha *= v->alpha();
  return alpha;
}

std::string subjectOf(const View& view) {
  if (const auto texts = shownTexts(view); !texts.empty()) return texts.front();
  if (const auto images = shownImages(view); !images.empty()) return images.front().name;
  return shortClassName(view);
}

bool isSubject(const View& view) {
  if (isButtonPart(view)) return false;
  if (dynamic_cast<const Button*>(&view)) return true;
  if (const auto* label = dynamic_cast<const Label*>(&view)) return !label->text().empty();
  if (const auto* image = dynamic_cast<const ImageView*>(&view)) return bool(image->image());
  return false;
}

// A scroll view scrolls along an axis when its content (with its insets) is
// longer than itself there: its edges on that axis are the visible edges of
// the content, and what they cut of the content scrolls into sight (a list's
// row cut at its foot). Along an axis it cannot scroll its frame is fixed, and
// so is a cut there; so is one of a view lying past the content's own ends,
// which no scrolling brings into sight.
struct ScrollingAxes {
  bool horizontal = false;
  bool vertical = false;
};
ScrollingAxes scrollsIntoSight(const View& view, const Rect& cut, double tolerance) {
  const auto* scroll = dynamic_cast<const ScrollView*>(&view);
  if (!scroll || !scroll->isScrollEnabled()) return {};
  const Size content = scroll->contentSize();
  const EdgeInsets& inset = scroll->contentInset();
  const Rect scrolled =
      onScreen(view, Rect(-inset.left, -inset.top, content.width + inset.left + inset.right,
                          content.height + inset.top + inset.bottom));
  const Rect frame = onScreen(view, view.bounds());
  const auto along = [&](double frameLength, double scrolledLength, double cutMin, double cutMax,
                         double scrolledMin, double scrolledMax) {
    return scrolledLength > frameLength + tolerance && cutMin >= scrolledMin - tolerance &&
           cutMax <= scrolledMax + tolerance;
  };
  return {along(frame.width(), scrolled.width(), cut.minX(), cut.maxX(), scrolled.minX(),
                scrolled.maxX()),
          along(frame.height(), scrolled.height(), cut.minY(), cut.maxY(), scrolled.minY(),
                scrolled.maxY())};
}

// The parts of `inner` past `outer`'s edges, as text ("left 12, bottom 3"),
// empty when within the tolerance.
std::string overhang(const Rect& inner, const Rect& outer, double tolerance, bool horizontal,
                     bool vertical) {
  std::string out;
  const auto add = [&](const char* edge, double by) {
    if (by <= tolerance) return;
    if (!out.empty()) out += ", ";
    std::ostringstream s;
    s << edge << " " << std::lround(by);
    out += s.str();
  };
  if (horizontal) {
    add("left", outer.minX() - inner.minX());
    add("right", inner.maxX() - outer.maxX());
  }
  if (vertical) {
    add("top", outer.minY() - inner.minY());
    add("bottom", inner.maxY() - outer.maxY());
  }
  return out;
}

// Where a label's text lies, in its bounds coordinates.
Rect textRect(const Label& label) {
  const PlacedText placed = label.textForDrawing();
  const Rect used = TextMeasurer::usedRect(placed.text, placed.options);
  const Rect r(placed.origin.x + used.x(), placed.origin.y + used.y(), used.width(), used.height());
  return r.intersection(placed.clip);
}

// The colours most of a label's text is drawn in (alpha included): its fill
// and, for outlined text, its outline, which gives the text its edge.
struct Ink {
  Color fill;
  std::optional<Color> outline;
};
Ink textInk(const Label& label) {
  const PlacedText placed = label.textForDrawing();
  Ink ink{placed.options.textColor, std::nullopt};
  size_t longest = 0;
  for (const auto& run : placed.text.runs()) {
    if (run.range.length <= longest) continue;
    longest = run.range.length;
    if (run.attributes.foregroundColor) ink.fill = *run.attributes.foregroundColor;
    ink.outline.reset();
    if (run.attributes.strokeColor && run.attributes.strokeWidth.value_or(0) != 0)
      ink.outline = *run.attributes.strokeColor;
  }
  return ink;
}

// What a view draws that could hide what lies under it, on screen; empty
// when it draws nothing opaque enough (a clear container, a faint tint).
Rect coveringRect(const View& view, const Rect& visible) {
  if (visible.isEmpty()) return {};
  const double alpha = chainAlpha(view);
  if (!view.backgroundColor().isClear() && view.backgroundColor().a * alpha >= kCoveringAlpha)
    return visible;
  if (alpha < kCoveringAlpha) return {};
  if (const auto* image = dynamic_cast<const ImageView*>(&view)) {
    if (!image->image()) return {};
    return onScreen(view, image->imageRectForDrawing(now()).intersection(view.bounds()))
        .intersection(visible);
  }
  if (const auto* label = dynamic_cast<const Label*>(&view)) {
    if (label->text().empty()) return {};
    return onScreen(view, textRect(*label)).intersection(visible);
  }
  if (dynamic_cast<const WebView*>(&view)) return visible;
  return {};
}

// The part of a subject another view must not cover: a label's text, a
// button's title, the middle of an image button. Empty for images.
Rect sensitiveRect(const View& view, const Rect& visible) {
  if (const auto* label = dynamic_cast<const Label*>(&view))
    return onScreen(view, textRect(*label)).intersection(visible);
  if (const auto* button = dynamic_cast<const Button*>(&view)) {
    // A clear button without a picture is a tap area: nothing to cover.
    if (!button->currentImage() && !button->currentBackgroundImage() &&
        button->backgroundColor().isClear() && button->currentTitle().empty() &&
        !button->currentAttributedTitle())
      return {};
    const auto& title = button->titleLabel();
    if (title && !title->isHidden() && !title->text().empty())
      return onScreen(*title, textRect(*title)).intersection(visible);
    const Rect b = view.bounds();
    return onScreen(view, b.insetBy(b.width() * kButtonCoreInset, b.height() * kButtonCoreInset))
        .intersection(visible);
  }
  return {};
}

// The progress HUD's box: a passing message, meant to lie over anything.
bool inPassingMessage(const View& view) {
  for (const View* v = &view; v; v = v->superview())
    if (dynamic_cast<const HudView*>(v)) return true;
  return false;
}

// One view in paint order.
struct Drawn {
  const View* view = nullptr;
  Rect visible;  // on screen; empty when it cannot be seen
};

void collect(const View& view, std::vector<Drawn>& out) {
  if (view.isHidden() || view.alpha() < 0.01) return;
  out.push_back({&view, visibleRectOnScreen(view)});
  for (const auto& sub : view.subviews()) collect(*sub, out);
}

// The index of the last full-screen backdrop: the front layer starts there.
// A modal cover (a full-screen button swallowing touches) is one even when
// it is clear.
size_t frontLayerStart(const std::vector<Drawn>& drawn, const Rect& screen) {
  size_t start = 0;
  const double area = screen.width() * screen.height();
  for (size_t i = 0; i < drawn.size(); ++i) {
    const View& view = *drawn[i].view;
    const bool modal = dynamic_cast<const Button*>(&view) && view.isUserInteractionEnabled();
    const Rect cover =
        (modal ? drawn[i].visible : coveringRect(view, drawn[i].visible)).intersection(screen);
    if (cover.width() * cover.height() >= kBackdropShare * area) start = i;
  }
  return start;
}

void checkPlace(const View& view, const Rect& screen, const LayoutCheckOptions& options,
                std::vector<LayoutFinding>& out) {
  // A label is where its text is (a wide frame around centred text is not
  // cut where it holds nothing).
  const auto* label = dynamic_cast<const Label*>(&view);
  Rect expected = onScreen(view, label ? textRect(*label) : view.bounds());
  for (const View* v = view.superview(); v; v = v->superview()) {
    // The root window clips as the screen does, below.
    if (!v->masksToBounds() || !v->superview()) continue;
    const Rect clip = onScreen(*v, v->bounds());
    const ScrollingAxes scrolls = scrollsIntoSight(*v, expected, options.tolerance);
    const bool h = !scrolls.horizontal, vert = !scrolls.vertical;
    // A picture filling its clipping superview is a backdrop cut to it.
    const bool backdrop = dynamic_cast<const ImageView*>(&view) && expected.contains(clip);
    const std::string past = backdrop ? "" : overhang(expected, clip, options.tolerance, h, vert);
    if (!past.empty()) {
      out.push_back({Kind::Clipped, subjectOf(view), describeView(view),
                     "cut by " + describeView(*v) + ": past its " + past});
      return;
    }
    expected = expected.intersection(clip);
    if (expected.isEmpty()) return;
  }
  const std::string past = overhang(expected, screen, options.tolerance, true, true);
  if (!past.empty())
    out.push_back(
        {Kind::OffScreen, subjectOf(view), describeView(view), "past the screen's " + past});
}

// The share of `area` (screen points) where a picture is opaque: a frame
// or a ring covers only its drawn parts. Each picture is drawn once a check.
class OwnDrawings {
 public:
  double opaqueShare(const View& view, const Rect& area) {
    const RenderedImage& image = picture(view);
    const View* root = &view;
    while (root->superview()) root = root->superview();
    Rect inRoot = area;
    if (dynamic_cast<const Window*>(root))
      inRoot = area.offsetBy(-root->frame().x(), -root->frame().y());
    const Rect local = view.convertRectFrom(inRoot, nullptr);
    const int x0 = std::max(0, int(std::floor(local.minX() - view.bounds().x())));
    const int y0 = std::max(0, int(std::floor(local.minY() - view.bounds().y())));
    const int x1 = std::min(image.width(), int(std::ceil(local.maxX() - view.bounds().x())));
    const int y1 = std::min(image.height(), int(std::ceil(local.maxY() - view.bounds().y())));
    if (x1 <= x0 || y1 <= y0) return 0;
    const RenderedImage::Rows rows = image.rows();
    size_t opaque = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if ((rows.word(x, y) >> 24) >= 128) ++opaque;
    return double(opaque) / (double(x1 - x0) * (y1 - y0));
  }

  // Where the view draws anything opaque, on screen: a picture drawn in
  // the middle of a larger touch area is seen there, not at its frame.
  // Nothing when it draws nothing opaque: a player cannot see it.
  std::optional<Rect> drawnExtent(const View& view) {
    const RenderedImage& image = picture(view);
    const RenderedImage::Rows rows = image.rows();
    int x0 = image.width(), y0 = image.height(), x1 = 0, y1 = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if ((rows.word(x, y) >> 24) < 128) continue;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x + 1);
        y1 = std::max(y1, y + 1);
      }
    }
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    const Rect b = view.bounds();
    return onScreen(view, Rect(b.x() + x0, b.y() + y0, x1 - x0, y1 - y0));
  }

 private:
  // The view drawn alone at one pixel a point, once a check.
  const RenderedImage& picture(const View& view) {
    auto it = drawn_.find(&view);
    if (it == drawn_.end()) {
      RenderOptions options;
      options.scale = 1;
      options.layoutFirst = false;
      it = drawn_.emplace(&view, render(view, options)).first;
    }
    return it->second;
  }

  std::map<const View*, RenderedImage> drawn_;
};

// The picture a subject is drawn on: the last image drawn before it that
// holds most of it and is half as large again (a panel, a frame); a
// badge or a label plate on a corner of a picture is not drawn on it.
constexpr double kOnFrameShare = 0.85;
constexpr double kFrameFactor = 1.5;
const Drawn* frameOf(const std::vector<Drawn>& drawn, size_t index) {
  const Rect own = onScreen(*drawn[index].view, drawn[index].view->bounds());
  const Point middle = own.center();
  for (size_t j = index; j-- > 0;) {
    const auto* image = dynamic_cast<const ImageView*>(drawn[j].view);
    if (!image || !image->image() || isButtonPart(*image)) continue;
    const Rect r = onScreen(*image, image->bounds());
    const Rect inside = r.intersection(own);
    const double ownArea = own.width() * own.height();
    if (r.contains(middle) && r.width() * r.height() >= kFrameFactor * ownArea &&
        inside.width() * inside.height() >= kOnFrameShare * ownArea)
      return &drawn[j];
  }
  return nullptr;
}

// A picture poking out of the frame it is drawn on, or a button sitting on
// its frame's edge (a frame's border runs there). A button reaching past
// its frame (a close button on a corner) is meant.
void checkFrame(const std::vector<Drawn>& drawn, size_t index, const LayoutCheckOptions& options,
                OwnDrawings& pictures, std::vector<LayoutFinding>& out) {
  const View& view = *drawn[index].view;
  const Drawn* frame = frameOf(drawn, index);
  if (!frame) return;
  const Rect own = onScreen(view, view.bounds());
  const Rect outer = onScreen(*frame->view, frame->view->bounds());
  if (dynamic_cast<const ImageView*>(&view)) {
    // Where it can be seen: a card a scrolling list cuts at its foot does
    // not poke out there.
    const std::string past = overhang(drawn[index].visible, outer, kFramePoke, true, true);
    if (!past.empty())
      out.push_back({Kind::Clipped, subjectOf(view), describeView(view),
                     "pokes out of the picture it is drawn on, " + describeView(*frame->view) +
                         ": past its " + past});
    return;
  }
  if (!dynamic_cast<const Button*>(&view) || !outer.contains(own)) return;
  // The player sees the button where it draws: a badge in the middle of a
  // larger touch area keeps clear of the border however near its frame is,
  // and an empty button (no picture, no title) is seen nowhere.
  const std::optional<Rect> seen = pictures.drawnExtent(view);
  if (!seen) return;
  const double margins[] = {seen->minX() - outer.minX(), outer.maxX() - seen->maxX(),
                            seen->minY() - outer.minY(), outer.maxY() - seen->maxY()};
  const double least = *std::min_element(std::begin(margins), std::end(margins));
  if (least > kFrameMargin || least < -options.tolerance) return;
  out.push_back({Kind::Clipped, subjectOf(view), describeView(view),
                 "sits on the edge of the picture it is drawn on, " + describeView(*frame->view) +
                     ": " + std::to_string(std::lround(least)) + " from its edge"});
}

// What a subject shows that a player would look for: a label's text, a
// button's title (else the whole button), an image's visible part.
Rect shownRect(const View& view, const Rect& visible) {
  if (dynamic_cast<const Label*>(&view)) return sensitiveRect(view, visible);
  if (const auto* button = dynamic_cast<const Button*>(&view)) {
    const auto& title = button->titleLabel();
    if (title && !title->isHidden() && !title->text().empty()) return sensitiveRect(view, visible);
  }
  return visible;
}

// Wholly behind a panel many times its size drawn after it: a page stacked
// on a page or a form laid over the login pages hides it, a dimming cover
// under a pop-up turns it into background. Either way the player does not
// look at it, so nothing drawn over it later, nothing cutting it and no
// contrast of it is a fault.
bool liesBehind(const std::vector<Drawn>& drawn, size_t index, const LayoutCheckOptions& options,
                OwnDrawings& pictures) {
  const View& view = *drawn[index].view;
  const Rect shown = shownRect(view, drawn[index].visible);
  if (shown.width() <= options.tolerance || shown.height() <= options.tolerance) return false;
  const double area = shown.width() * shown.height();
  for (size_t j = index + 1; j < drawn.size(); ++j) {
    const View& other = *drawn[j].view;
    if (other.isDescendantOf(&view) || inPassingMessage(other)) continue;
    // The panel holds the whole view: a banner over a button's title
    // beside the rest of the button covers it.
    const Rect panel = coveringRect(other, drawn[j].visible);
    if (!panel.insetBy(-options.tolerance, -options.tolerance).contains(drawn[index].visible) ||
        panel.width() * panel.height() < kPanelFactor * area)
      continue;
    const Rect cover = panel.intersection(shown);
    double share = cover.width() * cover.height() / area;
    if (share < kHiddenShare) continue;
    if (dynamic_cast<const ImageView*>(&other)) share *= pictures.opaqueShare(other, cover);
    if (share >= kHiddenShare) return true;
  }
  return false;
}

bool isTurned(const View& view) {
  for (const View* v = &view; v; v = v->superview())
    if (!v->transform().isIdentity()) return true;
  return false;
}

// The share of a turned label's text (a corner ribbon) under `cover`: its
// text is a slanted band across its box on screen, so points of the band
// are counted, those where it can be seen.
double turnedTextShare(const Label& label, const Rect& visible, const Rect& cover) {
  constexpr int kSteps = 24;
  const Rect text = textRect(label);
  int seen = 0, under = 0;
  for (int i = 0; i < kSteps; ++i) {
    for (int j = 0; j < kSteps; ++j) {
      const Rect at(text.minX() + (i + 0.5) * text.width() / kSteps,
                    text.minY() + (j + 0.5) * text.height() / kSteps, 0, 0);
      const Point p = onScreen(label, at).origin;
      if (!visible.contains(p)) continue;
      ++seen;
      if (cover.contains(p)) ++under;
    }
  }
  return seen ? double(under) / seen : 0;
}

void checkCover(const std::vector<Drawn>& drawn, size_t index, const LayoutCheckOptions& options,
                OwnDrawings& pictures, std::vector<LayoutFinding>& out) {
  const View& view = *drawn[index].view;
  const Rect sensitive = sensitiveRect(view, drawn[index].visible);
  if (sensitive.width() <= options.tolerance || sensitive.height() <= options.tolerance) return;
  const double area = sensitive.width() * sensitive.height();
  for (size_t j = index + 1; j < drawn.size(); ++j) {
    const View& other = *drawn[j].view;
    if (other.isDescendantOf(&view) || inPassingMessage(other)) continue;
    const Rect cover = coveringRect(other, drawn[j].visible).intersection(sensitive);
    if (cover.width() <= options.tolerance || cover.height() <= options.tolerance) continue;
    double share = cover.width() * cover.height() / area;
    if (const auto* label = dynamic_cast<const Label*>(&view); label && isTurned(*label))
      share = turnedTextShare(*label, drawn[index].visible, coveringRect(other, drawn[j].visible));
    if (dynamic_cast<const ImageView*>(&other) && share >= kCoveredShare)
      share *= pictures.opaqueShare(other, cover);
    if (share < kCoveredShare) continue;
    // Wholly behind a panel many times its size (a page stacked on a page):
    // hidden, not cut.
    const Rect panel = coveringRect(other, drawn[j].visible);
    if (share >= kHiddenShare && panel.contains(drawn[index].visible) &&
        panel.width() * panel.height() >= kPanelFactor * area)
      continue;
    out.push_back({Kind::Covered, subjectOf(view), describeView(view),
                   std::to_string(std::lround(share * 100)) + "% under " + describeView(other)});
    return;
  }
}

// Relative luminance of an sRGB colour (0..1).
double luminance(double r, double g, double b) {
  const auto linear = [](double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

struct Beneath {
  const RenderedImage& withoutText;
  const RenderedImage& screen;
  RenderedImage::Rows rows = withoutText.rows();

  // What lies under a point: the screen drawn without text, over the
  // picture where that is see-through (the web pages).
  Color at(int x, int y) const {
    const Pixel p = RenderedImage::unpremultiplied(rows.word(x, y));
    if (p.a == 255) return Color::rgb255(p.r, p.g, p.b);
    const Pixel under = screen.pixel(x, y);
    const double a = p.a / 255.0;
    return Color((p.r * a + under.r * (1 - a)) / 255, (p.g * a + under.g * (1 - a)) / 255,
                 (p.b * a + under.b * (1 - a)) / 255);
  }
};

// A placeholder (of a text field or a text view) is meant to be faint
// beside what is typed.
bool showsPlaceholder(const Label& label) {
  if (const auto* field = dynamic_cast<const TextField*>(label.superview()))
    return field->text().empty();
  const auto* view = dynamic_cast<const EditableTextView*>(label.superview());
  return view && view->placeholderLabel().get() == &label;
}

// Whether something passing lies over or under part of the label's text
// for a moment: a passing message (the HUD's box) drawn over it, or a view
// in flight (a falling coin) drawn where its animation has it, over or
// under. What shows there is not the text's contrast.
bool underPassingView(const std::vector<Drawn>& drawn, size_t index) {
  const Label& label = static_cast<const Label&>(*drawn[index].view);
  const Rect text = onScreen(label, textRect(label)).intersection(drawn[index].visible);
  for (size_t j = 0; j < drawn.size(); ++j) {
    const View& other = *drawn[j].view;
    if (j > index && inPassingMessage(other) &&
        coveringRect(other, drawn[j].visible).intersects(text))
      return true;
    if (j != index && other.superview() && !other.animationKeys().empty() &&
        onScreen(*other.superview(), other.presentation().frame()).intersects(text))
      return true;
  }
  return false;
}

void checkContrast(const Label& label, const Rect& visible, const Beneath& beneath,
                   const LayoutCheckOptions& options, std::vector<LayoutFinding>& out) {
  if (showsPlaceholder(label)) return;
  const Rect text = onScreen(label, textRect(label)).intersection(visible);
  if (text.isEmpty()) return;
  Ink ink = textInk(label);
  const double alpha = chainAlpha(label);
  ink.fill.a *= alpha;
  if (ink.outline) ink.outline->a *= alpha;
  const double s = beneath.withoutText.scale();
  const int x0 = std::max(0, int(std::floor(text.minX() * s)));
  const int y0 = std::max(0, int(std::floor(text.minY() * s)));
  const int x1 = std::min(beneath.withoutText.width(), int(std::ceil(text.maxX() * s)));
  const int y1 = std::min(beneath.withoutText.height(), int(std::ceil(text.maxY() * s)));
  struct Sample {
    double ratio;
    Color under;
  };
  std::vector<Sample> samples;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Color under = beneath.at(x, y);
      double ratio = contrastRatio(Color::mix(under, ink.fill.withAlpha(1), ink.fill.a), under);
      if (ink.outline)
        ratio = std::max(
            ratio,
            contrastRatio(Color::mix(under, ink.outline->withAlpha(1), ink.outline->a), under));
      samples.push_back({ratio, under});
    }
  }
  if (samples.empty()) return;
  auto middle = samples.begin() + samples.size() / 2;
  std::nth_element(samples.begin(), middle, samples.end(),
                   [](const Sample& a, const Sample& b) { return a.ratio < b.ratio; });
  if (middle->ratio >= options.minimumContrast) return;
  std::ostringstream detail;
  detail.precision(2);
  detail << "contrast " << std::fixed << middle->ratio << " (text "
         << describePixel(toPixel(ink.fill)) << " over " << describePixel(toPixel(middle->under))
         << "), wanted " << options.minimumContrast;
  out.push_back({Kind::LowContrast, subjectOf(label), describeView(label), detail.str()});
}

}  // namespace

const char* kindName(LayoutFinding::Kind kind) {
  switch (kind) {
    case Kind::OffScreen: return "offScreen";
    case Kind::Clipped: return "clipped";
    case Kind::Covered: return "covered";
    case Kind::LowContrast: return "lowContrast";
  }
  return "?";
}

bool parseKind(const std::string& name, LayoutFinding::Kind& kind) {
  for (const Kind k : {Kind::OffScreen, Kind::Clipped, Kind::Covered, Kind::LowContrast}) {
    if (name == kindName(k)) {
      kind = k;
      return true;
    }
  }
  return false;
}

std::string oneLine(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

std::string describeFindings(const std::vector<LayoutFinding>& findings) {
  std::string out;
  for (const auto& f : findings)
    out += std::string(kindName(f.kind)) + " \"" + oneLine(f.subject) + "\": " + oneLine(f.detail) +
           "\n    " + oneLine(f.view) + "\n";
  return out;
}

double contrastRatio(const Color& a, const Color& b) {
  const double la = luminance(a.r, a.g, a.b), lb = luminance(b.r, b.g, b.b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<LayoutFinding> checkScreenLayout(const RenderedImage& screen,
                                             const LayoutCheckOptions& options) {
  std::vector<LayoutFinding> found;
  View::layoutPendingViews();
  const auto windows = Application::shared().visibleWindows();
  if (windows.empty()) return found;
  const Window& front = *windows.back();
  const Rect screenRect = Screen::main().bounds();

  const Rect visibleScreen = screenRect.intersection(front.frame());
  std::vector<Drawn> drawn;
  collect(front, drawn);
  const size_t start = frontLayerStart(drawn, screenRect);

  RenderedImage withoutText;
  if (!screen.isEmpty()) {
    RenderOptions renderOptions;
    renderOptions.scale = screen.scale();
    renderOptions.drawsText = false;
    renderOptions.cutsOutWebContent = true;
    renderOptions.layoutFirst = false;
    withoutText = renderScreen(renderOptions);
  }
  const Beneath beneath{withoutText, screen};

  std::vector<const View*> faulted;
  OwnDrawings pictures;
  for (size_t i = start + 1; i < drawn.size(); ++i) {
    const View& view = *drawn[i].view;
    if (drawn[i].visible.isEmpty()) continue;
    const auto* label = dynamic_cast<const Label*>(&view);
    const bool shownText = label && !label->text().empty();
    if (!isSubject(view) && !shownText) continue;
    if (liesBehind(drawn, i, options, pictures)) continue;
    const size_t before = found.size();
    if (isSubject(view)) {
      checkPlace(view, visibleScreen, options, found);
      if (found.size() == before) checkFrame(drawn, i, options, pictures, found);
      if (found.size() == before) checkCover(drawn, i, options, pictures, found);
    }
    if (found.size() > before) faulted.push_back(&view);
    // A title whose button was found cut or covered is not judged again.
    const bool ownerFaulted =
        std::find(faulted.begin(), faulted.end(), view.superview()) != faulted.end();
    if (shownText && found.size() == before && !ownerFaulted && !withoutText.isEmpty() &&
        !underPassingView(drawn, i))
      checkContrast(*label, drawn[i].visible, beneath, options, found);
  }
  std::erase_if(found, isDeliberate);
  return found;
}

}  // namespace platform::testing
