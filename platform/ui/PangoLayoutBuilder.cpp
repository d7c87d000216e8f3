#include "platform/ui/internal/PangoLayoutBuilder.h"

#include "platform/ui/ComposedCharacters.h"
#include "platform/ui/FontConfig.h"
#include "platform/ui/Image.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string_view>

namespace platform::text {
namespace {

// Beyond this a width or height means "no limit" (product code passes the
// greatest float), and pango's int units stay in range.
constexpr double kUnbounded = 1e6;

// Pango shapes an item (a stretch of text in one font and one set of
// attributes) whole, and after each line it breaks off the item shapes again
// what is left of it: a long item costs time in the square of its length
// (a 16 KB word took seconds). The font is set in pieces of at most this
// many bytes, each an item of its own, so a line costs at most a piece's
// shaping and a long text lays out in time linear in its length.
constexpr size_t kItemBytes = 256;
// A piece ends after a space when one lies this close to its end, so that
// prose is not cut inside a word (where kerning pairs meet).
constexpr size_t kSpaceLookBack = 64;

// The first part of a text limited to its first lines that is laid out
// (see buildLayout), in bytes: at least this many, and this many for each
// line wanted (a line of Chinese in a narrow label).
constexpr size_t kFirstPartBytes = 64;
constexpr size_t kLineBytesGuess = 24;
// How much text past the start of the first line not shown the part must
// hold: more than the line-breaking rules and shaping look ahead.
constexpr size_t kLookAheadBytes = 16;

int toPango(double points) {
  return static_cast<int>(std::lround(points * PANGO_SCALE));
}
double fromPango(int units) {
  return static_cast<double>(units) / PANGO_SCALE;
}

guint16 channel(double component) {
  return static_cast<guint16>(std::lround(std::clamp(component, 0.0, 1.0) * 65535.0));
}

PangoFontMap* newFontMap() {
  FontConfig::install();
  PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (!map) map = pango_cairo_font_map_new();
  if (PANGO_IS_FC_FONT_MAP(map)) {
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map),
                                 static_cast<FcConfig*>(FontConfig::fcConfig()));
  }
  return map;
}

PangoAlignment pangoAlignment(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Center: return PANGO_ALIGN_CENTER;
    case TextAlignment::Right: return PANGO_ALIGN_RIGHT;
    default: return PANGO_ALIGN_LEFT;
  }
}

PangoEllipsizeMode pangoEllipsize(LineBreakMode mode) {
  switch (mode) {
    case LineBreakMode::TruncatingHead: return PANGO_ELLIPSIZE_START;
    case LineBreakMode::TruncatingMiddle: return PANGO_ELLIPSIZE_MIDDLE;
    case LineBreakMode::TruncatingTail: return PANGO_ELLIPSIZE_END;
    default: return PANGO_ELLIPSIZE_NONE;
  }
}

PangoUnderline pangoUnderline(UnderlineStyle style) {
  switch (style) {
    case UnderlineStyle::Single: return PANGO_UNDERLINE_SINGLE;
    case UnderlineStyle::Thick: return PANGO_UNDERLINE_SINGLE;
    case UnderlineStyle::Double: return PANGO_UNDERLINE_DOUBLE;
    default: return PANGO_UNDERLINE_NONE;
  }
}

// Every run with the defaults filled in and the link look applied.
AttributedString resolveRuns(const AttributedString& text, const TextLayoutOptions& options) {
  AttributedString out = text;
  for (const auto& run : text.runs()) {
    TextAttributes resolved{.font = options.font, .foregroundColor = options.textColor};
    resolved.merge(run.attributes);
    if (resolved.link && options.linkAttributes) resolved.merge(*options.linkAttributes);
    out.setAttributes(resolved, run.range);
  }
  return out;
}

struct AttrListUnref {
  void operator()(PangoAttrList* list) const { pango_attr_list_unref(list); }
};

void insert(PangoAttrList* list, PangoAttribute* attribute, size_t start, size_t end) {
  attribute->start_index = static_cast<guint>(start);
  attribute->end_index = static_cast<guint>(end);
  pango_attr_list_insert(list, attribute);
}

// Calls `visit(pieceStart, pieceEnd)` for bytes [start, end) of `bytes` in
// pieces of at most kItemBytes (one piece when short), cut after a space
// where one is near, else where a composed character ends.
template <class Visit>
void forEachItemPiece(std::string_view bytes, size_t start, size_t end, Visit visit) {
  while (end - start > kItemBytes) {
    const size_t limit = start + kItemBytes;
    size_t cut = 0;
    for (size_t i = limit; i > limit - kSpaceLookBack && cut == 0; --i) {
      if (bytes[i - 1] == ' ') cut = i;
    }
    if (cut == 0) cut = composedCharacterCutAtOrBefore(bytes, limit);
    if (cut <= start) cut = composedCharacterCutAtOrBefore(bytes, limit + 4);
    if (cut <= start || cut >= end) break;
    visit(start, cut);
    start = cut;
  }
  visit(start, end);
}

void insertColor(PangoAttrList* list, const Color& c, size_t start, size_t end,
                 PangoAttribute* (*make)(guint16, guint16, guint16)) {
  insert(list, make(channel(c.r), channel(c.g), channel(c.b)), start, end);
}

std::unique_ptr<PangoAttrList, AttrListUnref> attributeList(const AttributedString& text,
                                                            const Utf16Index& index) {
  std::unique_ptr<PangoAttrList, AttrListUnref> list(pango_attr_list_new());
  const std::string_view bytes(text.string());
  // As the platform's text system, which hyphenates only when asked: a word
  // broken for want of room is broken without a hyphen. (Pango's hyphen
  // would also move a break with every item boundary.)
  insert(list.get(), pango_attr_insert_hyphens_new(FALSE), 0, bytes.size());
  for (const auto& run : text.runs()) {
    const size_t start = index.byteOffset(run.range.location);
    const size_t end = index.byteOffset(run.range.end());
    if (start >= end) continue;
    const TextAttributes& a = run.attributes;
    if (a.font) {
      const auto description = fontDescription(*a.font);
      forEachItemPiece(bytes, start, end, [&](size_t from, size_t to) {
        insert(list.get(), pango_attr_font_desc_new(description.get()), from, to);
      });
    }

    // Glyphs filled with a pattern, or outlined only, are painted by the
    // drawing pass; pango's own fill stays invisible there.
    const bool painted = a.foregroundPattern || (a.strokeWidth && *a.strokeWidth > 0);
    const Color fill = a.foregroundColor.value_or(Color::black());
    insertColor(list.get(), fill, start, end, pango_attr_foreground_new);
    const double alpha = painted ? 0 : fill.a;
    insert(list.get(), pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(alpha))), start,
           end);

    if (a.backgroundColor && !a.backgroundColor->isClear()) {
      insertColor(list.get(), *a.backgroundColor, start, end, pango_attr_background_new);
      insert(list.get(),
             pango_attr_background_alpha_new(std::max<guint16>(1, channel(a.backgroundColor->a))),
             start, end);
    }
    if (a.underlineStyle && *a.underlineStyle != UnderlineStyle::None) {
      insert(list.get(), pango_attr_underline_new(pangoUnderline(*a.underlineStyle)), start, end);
      insertColor(list.get(), a.underlineColor.value_or(fill), start, end,
                  pango_attr_underline_color_new);
    }
    if (a.strikethroughStyle && *a.strikethroughStyle != UnderlineStyle::None) {
      insert(list.get(), pango_attr_strikethrough_new(TRUE), start, end);
      insertColor(list.get(), a.strikethroughColor.value_or(fill), start, end,
                  pango_attr_strikethrough_color_new);
    }
    if (a.kern && *a.kern != 0)
      insert(list.get(), pango_attr_letter_spacing_new(toPango(*a.kern)), start, end);
    if (a.baselineOffset && *a.baselineOffset != 0) {
      insert(list.get(), pango_attr_rise_new(toPango(*a.baselineOffset)), start, end);
    }
    if (a.attachment) {
      Rect bounds = a.attachment->bounds;
      if (bounds.size == Size() && a.attachment->image) bounds.size = a.attachment->image->size();
      // Pango's rectangles grow downwards from the baseline.
      PangoRectangle rect{toPango(bounds.x()), toPango(-(bounds.y() + bounds.height())),
                          toPango(bounds.width()), toPango(bounds.height())};
      insert(list.get(), pango_attr_shape_new(&rect, &rect), start, end);
    }
  }
  return list;
}

struct LineExtent {
  double top = 0;
  double bottom = 0;
  double left = 0;
  double right = 0;
  int startIndex = 0;  // byte index of the line's first character
};

std::vector<LineExtent> lineExtents(PangoLayout* layout) {
  std::vector<LineExtent> lines;
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    lines.push_back({fromPango(logical.y), fromPango(logical.y + logical.height),
                     fromPango(logical.x), fromPango(logical.x + logical.width),
                     line ? line->start_index : 0});
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  return lines;
}

// Shows the first `shown` of `lines` (at least one).
void showLines(TextLayout& out, const std::vector<LineExtent>& lines, size_t shown) {
  out.lineCount = static_cast<int>(shown);
  double left = lines[0].left;
  double right = lines[0].right;
  for (size_t i = 1; i < shown; ++i) {
    left = std::min(left, lines[i].left);
    right = std::max(right, lines[i].right);
  }
  out.usedRect = Rect(left, 0, right - left, lines[shown - 1].bottom);
}

GObjectPtr<PangoLayout> newLayout(std::string_view bytes, PangoAttrList* attributes) {
  auto context = createContext();
  GObjectPtr<PangoLayout> layout(pango_layout_new(context.get()));
  pango_layout_set_text(layout.get(), bytes.data(), static_cast<int>(bytes.size()));
  pango_layout_set_attributes(layout.get(), attributes);
  return layout;
}

// How many of `lines` the options show (at least one).
size_t shownCount(const std::vector<LineExtent>& lines, const TextLayoutOptions& options) {
  size_t shown = lines.size();
  if (options.numberOfLines > 0)
    shown = std::min(shown, static_cast<size_t>(options.numberOfLines));
  if (options.height > 0 && options.height < kUnbounded) {
    size_t fitting = 0;
    while (fitting < shown && lines[fitting].bottom <= options.height + 0.01) ++fitting;
    shown = std::max<size_t>(1, fitting);
  }
  return shown;
}

// The direction of the first strong character in `bytes` (neutral when
// none): how pango directs a paragraph. Its finder is deprecated only in
// favour of the bidi library it wraps.
PangoDirection firstStrongDirection(std::string_view bytes) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  return pango_find_base_dir(bytes.data(), static_cast<int>(bytes.size()));
  G_GNUC_END_IGNORE_DEPRECATIONS
}

// Where the paragraph holding the end of `bytes` starts.
size_t lastParagraphStart(std::string_view bytes) {
  const size_t newline = bytes.find_last_of("\n\r");
  const size_t separator = bytes.rfind("\u2029");
  size_t start = newline == std::string_view::npos ? 0 : newline + 1;
  if (separator != std::string_view::npos) start = std::max(start, separator + 3);
  return start;
}

// Whether the lines of the first `prefix` bytes of `bytes`, whose last
// line runs in `partDirection`, run as the whole text's: a paragraph takes
// the direction of its first strong character, which the part may not hold.
bool sameDirection(PangoDirection partDirection, std::string_view bytes, size_t prefix) {
  const size_t start = lastParagraphStart(bytes.substr(0, prefix));
  if (firstStrongDirection(bytes.substr(start, prefix - start)) != PANGO_DIRECTION_NEUTRAL)
    return true;
  size_t end = bytes.find_first_of("\n\r", prefix);
  end = std::min(end == std::string_view::npos ? bytes.size() : end, bytes.find("\u2029", prefix));
  const auto wholeDirection =
      firstStrongDirection(bytes.substr(start, std::min(end, bytes.size()) - start));
  return wholeDirection == PANGO_DIRECTION_NEUTRAL || wholeDirection == partDirection;
}

}  // namespace

void GObjectUnref::operator()(void* object) const {
  if (object) g_object_unref(object);
}

void FontDescriptionFree::operator()(PangoFontDescription* description) const {
  if (description) pango_font_description_free(description);
}

PangoFontMap* fontMap() {
  // Kept until the process ends (listed, so leak checkers see them held):
  // finalizing a font map at exit, while pango's own font-matching threads
  // may still hold its locks, is not safe.
  static std::mutex mutex;
  static std::vector<PangoFontMap*>* maps = new std::vector<PangoFontMap*>();
  thread_local PangoFontMap* map = [] {
    PangoFontMap* made = newFontMap();
    std::lock_guard lock(mutex);
    maps->push_back(made);
    return made;
  }();
  return map;
}

GObjectPtr<PangoContext> createContext() {
  GObjectPtr<PangoContext> context(pango_font_map_create_context(fontMap()));
  pango_cairo_context_set_resolution(context.get(), 72);
  cairo_font_options_t* fontOptions = cairo_font_options_create();
  cairo_font_options_set_hint_style(fontOptions, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fontOptions, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(fontOptions, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context.get(), fontOptions);
  cairo_font_options_destroy(fontOptions);
  pango_context_set_round_glyph_positions(context.get(), FALSE);
  pango_context_set_language(context.get(), pango_language_from_string("zh-cn"));
  pango_context_set_base_dir(context.get(), PANGO_DIRECTION_LTR);
  return context;
}

FontDescriptionPtr fontDescription(const Font& font) {
  FontDescriptionPtr description(pango_font_description_new());
  pango_font_description_set_family(description.get(), font.familyName().c_str());
  pango_font_description_set_absolute_size(description.get(),
                                           std::max(0.0, font.pointSize()) * PANGO_SCALE);
  pango_font_description_set_weight(description.get(),
                                    static_cast<PangoWeight>(static_cast<int>(font.weight())));
  return description;
}

FontMetrics fontMetrics(const Font& font) {
  auto context = createContext();
  PangoFontMetrics* metrics =
      pango_context_get_metrics(context.get(), fontDescription(font).get(), nullptr);
  FontMetrics out{fromPango(pango_font_metrics_get_ascent(metrics)),
                  fromPango(pango_font_metrics_get_descent(metrics))};
  pango_font_metrics_unref(metrics);
  return out;
}

namespace {

// What a layout held before its lines were limited.
struct LaidOut {
  size_t lines = 0;
  PangoDirection lastDirection = PANGO_DIRECTION_NEUTRAL;  // of its last line
  // Where the first line after the shown ones starts (bytes); none when
  // every line is shown.
  std::optional<size_t> nextLineStart;
};

// `source` laid out with `options`; `laidOut`, when given, learns how many
// lines the whole layout had.
TextLayout layOut(const AttributedString& source, const TextLayoutOptions& options,
                  LaidOut* laidOut) {
  TextLayout out;
  out.text = resolveRuns(source, options);
  out.index = Utf16Index(out.text.string());
  const auto attributes = attributeList(out.text, out.index);
  std::string bytes = out.text.string();

  const ParagraphStyle style = out.text.attributesAt(0).paragraphStyle.value_or(ParagraphStyle{});
  const bool labelRules = options.lineBreakMode.has_value();
  const LineBreakMode mode = options.lineBreakMode.value_or(style.lineBreakMode);
  const bool wraps = options.width > 0 && options.width < kUnbounded;
  TextAlignment alignment = style.alignment;
  if (alignment == TextAlignment::Natural) alignment = options.alignment;

  const auto configure = [&](PangoLayout* layout) {
    pango_layout_set_alignment(layout, pangoAlignment(alignment));
    pango_layout_set_justify(layout, alignment == TextAlignment::Justified);
    pango_layout_set_spacing(layout, toPango(std::max(0.0, style.lineSpacing)));
    pango_layout_set_indent(layout, toPango(style.firstLineHeadIndent - style.headIndent));
    pango_layout_set_wrap(
        layout, mode == LineBreakMode::CharWrapping ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    pango_layout_set_width(layout, wraps ? toPango(options.width) : -1);
    if (!labelRules && (isTruncating(mode) || mode == LineBreakMode::Clipping)) {
      // The text system's rule: such a paragraph takes one line.
      if (wraps && isTruncating(mode)) {
        pango_layout_set_ellipsize(layout, pangoEllipsize(mode));
        pango_layout_set_height(layout, -1);
      } else {
        pango_layout_set_width(layout, -1);
      }
    }
  };

  if (out.text.empty()) {
    out.layout = newLayout(bytes, attributes.get());
    configure(out.layout.get());
    out.lineCount = 0;
    return out;
  }

  out.layout = newLayout(bytes, attributes.get());
  configure(out.layout.get());
  auto lines = lineExtents(out.layout.get());
  if (laidOut) {
    laidOut->lines = lines.size();
    const PangoLayoutLine* last =
        pango_layout_get_line_readonly(out.layout.get(), static_cast<int>(lines.size()) - 1);
    laidOut->lastDirection =
        last ? static_cast<PangoDirection>(last->resolved_dir) : PANGO_DIRECTION_NEUTRAL;
  }
  size_t shown = shownCount(lines, options);
  if (laidOut && shown < lines.size()) {
    laidOut->nextLineStart = static_cast<size_t>(lines[shown].startIndex);
  }

  if (shown < lines.size() && wraps && isTruncating(mode)) {
    // Truncate the last shown line: the rest of the text becomes one
    // paragraph (line breaks turn into spaces of the same byte length, so
    // the attributes keep their places), and pango ellipsizes the line
    // that reaches the height of the shown lines.
    const size_t restStart = static_cast<size_t>(lines[shown - 1].startIndex);
    for (size_t i = restStart; i < bytes.size(); ++i) {
      if (bytes[i] == '\n' || bytes[i] == '\r') bytes[i] = ' ';
    }
    const double lastHeight = lines[shown - 1].bottom - lines[shown - 1].top;
    auto truncated = newLayout(bytes, attributes.get());
    configure(truncated.get());
    pango_layout_set_ellipsize(truncated.get(), pangoEllipsize(mode));
    pango_layout_set_height(truncated.get(), toPango(lines[shown - 1].bottom + lastHeight / 2));
    out.layout = std::move(truncated);
    lines = lineExtents(out.layout.get());
    shown = std::min(shown, lines.size());
  }

  showLines(out, lines, shown);
  return out;
}

// Text limited to its first lines (a line count, a height) is laid out
// only as far as those lines need: a first part of it, grown until its
// layout holds a line past the shown ones with kLookAheadBytes of text,
// so that the shown lines, and an ellipsis ending the last of them, are
// those of the whole text (a line's breaks and glyphs depend only on the
// text near them). A long text in a small box then costs what its shown
// lines cost. Not for head or middle truncation, whose last line shows
// the text's end. `partOf(bytes)` gives the attributed text of the first
// `bytes` of `whole`, `first` the attributes of its first character;
// nothing when the whole text must be laid out.
template <class PartOf>
std::optional<TextLayout> firstLinesLayout(std::string_view whole, const TextAttributes& first,
                                           const TextLayoutOptions& options, PartOf partOf) {
  const bool heightLimited = options.height > 0 && options.height < kUnbounded;
  const LineBreakMode mode =
      options.lineBreakMode.value_or(first.paragraphStyle.value_or(ParagraphStyle{}).lineBreakMode);
  if ((options.numberOfLines <= 0 && !heightLimited) || mode == LineBreakMode::TruncatingHead ||
      mode == LineBreakMode::TruncatingMiddle || whole.size() <= kFirstPartBytes) {
    return std::nullopt;
  }
  const double fontSize = std::max(1.0, first.font.value_or(options.font).pointSize());
  size_t wanted = options.numberOfLines > 0 ? static_cast<size_t>(options.numberOfLines) : 0;
  if (heightLimited) {
    const auto byHeight = static_cast<size_t>(std::min(options.height / fontSize, 1e5));
    wanted = wanted > 0 ? std::min(wanted, byHeight + 1) : byHeight + 1;
  }
  wanted += 1;
  size_t part = std::max<size_t>(kFirstPartBytes, wanted * kLineBytesGuess);
  while (part < whole.size()) {
    const size_t cut = composedCharacterCutAtOrBefore(whole, part);
    if (cut == 0) {
      part *= 2;
      continue;
    }
    LaidOut laidOut;
    TextLayout trial = layOut(partOf(cut), options, &laidOut);
    if (laidOut.nextLineStart && *laidOut.nextLineStart + kLookAheadBytes <= cut &&
        sameDirection(laidOut.lastDirection, whole, cut)) {
      return trial;
    }
    // Grown by what the lines laid out so far suggest, at least twice.
    const size_t got = std::max<size_t>(1, laidOut.lines);
    part = std::max(part * 2, part * wanted * 3 / (2 * got));
  }
  return std::nullopt;
}

}  // namespace

TextLayout buildLayout(const AttributedString& source, const TextLayoutOptions& options) {
  const std::string_view whole(source.string());
  auto first = firstLinesLayout(whole, source.attributesAt(0), options, [&](size_t bytes) {
    return source.substring({0, utf16Length(whole.substr(0, bytes))});
  });
  return first ? std::move(*first) : layOut(source, options, nullptr);
}

TextLayout buildLayout(std::string_view text, const TextAttributes& attributes,
                       const TextLayoutOptions& options) {
  auto first = firstLinesLayout(text, attributes, options, [&](size_t bytes) {
    return AttributedString(text.substr(0, bytes), attributes);
  });
  return first ? std::move(*first) : layOut(AttributedString(text, attributes), options, nullptr);
}

size_t showFirstLines(TextLayout& layout, int lines) {
  if (!layout.layout || layout.text.empty()) return layout.text.string().size();
  const auto extents = lineExtents(layout.layout.get());
  const size_t shown =
      std::clamp<size_t>(static_cast<size_t>(std::max(lines, 1)), 1, extents.size());
  showLines(layout, extents, shown);
  return shown < extents.size() ? static_cast<size_t>(extents[shown].startIndex)
                                : layout.text.string().size();
}

std::optional<size_t> TextLayout::characterIndexAt(Point point) const {
  if (!layout || lineCount == 0 || point.y < 0 || point.y >= usedRect.maxY()) return std::nullopt;
  int byte = 0;
  int trailing = 0;
  if (!pango_layout_xy_to_index(layout.get(), toPango(point.x), toPango(point.y), &byte,
                                &trailing)) {
    return std::nullopt;
  }
  return index.utf16Offset(static_cast<size_t>(byte));
}

size_t TextLayout::closestCharacterIndex(Point point) const {
  if (!layout || lineCount == 0) return 0;
  const double y = std::clamp(point.y, 0.0, std::max(0.0, usedRect.maxY() - 0.01));
  int byte = 0;
  int trailing = 0;
  pango_layout_xy_to_index(layout.get(), toPango(point.x), toPango(y), &byte, &trailing);
  return index.utf16Offset(static_cast<size_t>(byte));
}

Rect TextLayout::characterRect(size_t utf16Index) const {
  if (!layout) return Rect();
  PangoRectangle pos;
  pango_layout_index_to_pos(layout.get(), static_cast<int>(index.byteOffset(utf16Index)), &pos);
  const Rect r(fromPango(pos.x), fromPango(pos.y), fromPango(pos.width), fromPango(pos.height));
  return r.standardized();
}

std::vector<std::string> TextLayout::resolvedFamilies() const {
  std::vector<std::string> families;
  if (!layout) return families;
  for (int i = 0; i < lineCount; ++i) {
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout.get(), i);
    for (GSList* node = line ? line->runs : nullptr; node; node = node->next) {
      const auto* run = static_cast<PangoGlyphItem*>(node->data);
      if (!run || !run->item || !run->item->analysis.font) continue;
      PangoFontDescription* described = pango_font_describe(run->item->analysis.font);
      const char* family = pango_font_description_get_family(described);
      std::string name = family ? family : "";
      pango_font_description_free(described);
      if (std::find(families.begin(), families.end(), name) == families.end())
        families.push_back(name);
    }
  }
  return families;
}

}  // namespace platform::text
