#include "platform/ui/internal/TextBlocks.h"

#include "platform/ui/internal/LruCache.h"
#include "platform/ui/internal/TextLayoutCache.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace platform::text {
namespace {

// A block's text: big enough that a block holds a screenful of lines, small
// enough that laying one out again fits a keystroke many times over.
constexpr size_t kBlockBytes = 2048;
// Beyond this a width means "no limit", as for one layout.
constexpr double kBlockNoLimit = 1e6;
// Whole texts whose blocks a thread keeps (a view measures and draws the
// same few texts between two edits).
constexpr size_t kKeptTexts = 8;
// The text of the blocks a thread keeps, so that the blocks of the last few
// versions of a long text (up to a few hundred kilobytes) are reused.
constexpr size_t kKeptBlockBytes = 1 << 20;

bool sameBlockOptions(const TextLayoutOptions& a, const TextLayoutOptions& b) {
  return a.width == b.width && a.height == b.height && a.numberOfLines == b.numberOfLines &&
         a.lineBreakMode == b.lineBreakMode && a.alignment == b.alignment &&
         a.textColor == b.textColor && a.font == b.font && a.linkAttributes == b.linkAttributes;
}

// Whether the text may be cut into blocks at line ends: only wrapped text
// without limits, whose every line follows one paragraph style without a
// first-line indent (a block's first line may be in a paragraph's middle).
bool cuttable(const AttributedString& text, const TextLayoutOptions& options) {
  if (text.string().size() <= kBlockBytes) return false;
  if (options.numberOfLines != 0 || options.lineBreakMode) return false;
  if (options.height > 0 && options.height < kBlockNoLimit) return false;
  if (!(options.width > 0 && options.width < kBlockNoLimit)) return false;
  const auto& runs = text.runs();
  const std::optional<ParagraphStyle>& style = runs.front().attributes.paragraphStyle;
  for (const auto& run : runs) {
    if (run.attributes.paragraphStyle != style) return false;
  }
  if (!style) return true;
  return !isTruncating(style->lineBreakMode) && style->lineBreakMode != LineBreakMode::Clipping &&
         style->firstLineHeadIndent == style->headIndent;
}

// ---- Kept layouts ----------------------------------------------------------------------

// A block's key, or a whole text's (`last` false).
struct BlockKey {
  AttributedString text;
  TextLayoutOptions options;
  bool last = false;
};

// What a lookup asks with: the key's parts by reference, copied on a miss.
struct BlockProbe {
  const AttributedString& text;
  const TextLayoutOptions& options;
  bool last = false;
};

struct BlockKeyHash {
  template <class Key>
  std::size_t operator()(const Key& key) const {
    std::size_t h = std::hash<std::string>{}(key.text.string());
    for (const double v : {key.options.width, key.options.font.pointSize()})
      h = h * 31 + std::hash<double>{}(v);
    h = h * 31 + key.text.runs().size();
    return h * 2 + (key.last ? 1 : 0);
  }
};

struct BlockKeyEqual {
  template <class Probe>
  bool operator()(const BlockKey& kept, const Probe& probe) const {
    return kept.last == probe.last && sameBlockOptions(kept.options, probe.options) &&
           kept.text == probe.text;
  }
};

struct KeptBlock {
  std::shared_ptr<const TextLayout> layout;
  size_t nextByte = 0;  // where the next block starts, in the block's text
};

using BlockCache = LruCache<BlockKey, KeptBlock, BlockKeyHash, BlockKeyEqual>;

BlockCache& blockCache() {
  thread_local BlockCache cache(kKeptBlockBytes);
  return cache;
}

// The layout of one block's text: all its lines when it ends the whole
// text, else all but the last (which the next block starts with).
KeptBlock blockLayout(AttributedString text, const TextLayoutOptions& options, bool last) {
  BlockCache& cache = blockCache();
  if (const KeptBlock* kept = cache.find(BlockProbe{text, options, last})) return *kept;
  auto layout = std::make_shared<TextLayout>(buildLayout(text, options));
  int lines = layout->lineCount;
  if (!last) --lines;
  const size_t nextByte = lines > 0 ? showFirstLines(*layout, lines) : 0;
  const size_t size = text.string().size();
  // Counted in text bytes; never the block just made (it is the newest).
  return cache.put(BlockKey{std::move(text), options, last}, KeptBlock{std::move(layout), nextByte},
                   size);
}

// The characters of bytes [start, end) of `text` with their attributes;
// `run` walks the runs forward (the first one that may meet the slice).
AttributedString blockSlice(const AttributedString& text, size_t start, size_t end,
                            size_t utf16Start, size_t& run) {
  const std::string_view bytes(text.string());
  AttributedString out(bytes.substr(start, end - start));
  const size_t utf16End = utf16Start + out.length();
  const auto& runs = text.runs();
  while (run < runs.size() && runs[run].range.end() <= utf16Start) ++run;
  for (size_t i = run; i < runs.size() && runs[i].range.location < utf16End; ++i) {
    const size_t from = std::max(runs[i].range.location, utf16Start);
    const size_t to = std::min(runs[i].range.end(), utf16End);
    out.setAttributes(runs[i].attributes, {from - utf16Start, to - from});
  }
  return out;
}

// Steps back from `end` to the start of the character it falls in.
size_t blockCharacterStart(std::string_view bytes, size_t end) {
  while (end > 0 && end < bytes.size() && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
    --end;
  return end;
}

TextBlocks cutIntoBlocks(const AttributedString& text, const TextLayoutOptions& options) {
  TextBlocks out;
  const std::string_view bytes(text.string());
  const auto& style = text.runs().front().attributes.paragraphStyle;
  const double spacing = style ? std::max(0.0, style->lineSpacing) : 0;
  size_t start = 0;
  size_t utf16Start = 0;
  size_t run = 0;
  double y = 0;
  double left = kBlockNoLimit;
  double right = -kBlockNoLimit;
  double bottom = 0;
  while (start < bytes.size()) {
    size_t size = kBlockBytes;
    for (;;) {
      size_t end = std::min(bytes.size(), start + size);
      end = blockCharacterStart(bytes, end);
      if (end <= start) end = std::min(bytes.size(), start + 4);
      const bool last = end == bytes.size();
      const KeptBlock block =
          blockLayout(blockSlice(text, start, end, utf16Start, run), options, last);
      if (!last && block.nextByte == 0) {
        // One line so far: the block takes more text.
        size *= 2;
        continue;
      }
      const TextLayout& layout = *block.layout;
      out.blocks.push_back({block.layout, utf16Start, y});
      out.lineCount += layout.lineCount;
      left = std::min(left, layout.usedRect.x());
      right = std::max(right, layout.usedRect.maxX());
      bottom = y + layout.usedRect.maxY();
      y += layout.usedRect.maxY() + spacing;
      const size_t taken = last ? end - start : block.nextByte;
      utf16Start += layout.index.utf16Offset(taken);
      start += taken;
      break;
    }
  }
  out.usedRect = Rect(left, 0, right - left, bottom);
  return out;
}

TextBlocks oneBlock(const AttributedString& text, const TextLayoutOptions& options) {
  TextBlocks out;
  auto layout = cachedLayout(text, options);
  out.lineCount = layout->lineCount;
  out.usedRect = layout->usedRect;
  out.blocks.push_back({std::move(layout), 0, 0});
  return out;
}

using TextCache =
    LruCache<BlockKey, std::shared_ptr<const TextBlocks>, BlockKeyHash, BlockKeyEqual>;

TextCache& textCache() {
  thread_local TextCache cache(kKeptTexts);
  return cache;
}

}  // namespace

std::shared_ptr<const TextBlocks> cachedBlocks(const AttributedString& text,
                                               const TextLayoutOptions& options) {
  if (!cuttable(text, options)) return std::make_shared<const TextBlocks>(oneBlock(text, options));
  TextCache& cache = textCache();
  if (const auto* kept = cache.find(BlockProbe{text, options})) return *kept;
  auto blocks = std::make_shared<const TextBlocks>(cutIntoBlocks(text, options));
  cache.put(BlockKey{text, options}, blocks);
  return blocks;
}

// ---- Positions --------------------------------------------------------------------------

namespace {

// The block whose band holds `y`: the last one starting at or above it.
size_t blockAtY(const TextBlocks& blocks, double y) {
  const auto it =
      std::upper_bound(blocks.blocks.begin(), blocks.blocks.end(), y,
                       [](double value, const TextBlocks::Block& b) { return value < b.y; });
  return it == blocks.blocks.begin() ? 0 : static_cast<size_t>(it - blocks.blocks.begin()) - 1;
}

// The block holding the character at `index` (the last one past the end).
size_t blockAtIndex(const TextBlocks& blocks, size_t index) {
  const auto it = std::upper_bound(
      blocks.blocks.begin(), blocks.blocks.end(), index,
      [](size_t value, const TextBlocks::Block& b) { return value < b.utf16Start; });
  return it == blocks.blocks.begin() ? 0 : static_cast<size_t>(it - blocks.blocks.begin()) - 1;
}

}  // namespace

std::optional<size_t> TextBlocks::characterIndexAt(Point point) const {
  if (blocks.empty() || lineCount == 0 || point.y < 0 || point.y >= usedRect.maxY())
    return std::nullopt;
  const Block& block = blocks[blockAtY(*this, point.y)];
  const auto found = block.layout->characterIndexAt({point.x, point.y - block.y});
  if (!found) return std::nullopt;
  return block.utf16Start + *found;
}

size_t TextBlocks::closestCharacterIndex(Point point) const {
  if (blocks.empty() || lineCount == 0) return 0;
  const Block& block = blocks[blockAtY(*this, point.y)];
  return block.utf16Start + block.layout->closestCharacterIndex({point.x, point.y - block.y});
}

Rect TextBlocks::characterRect(size_t utf16Index) const {
  if (blocks.empty()) return Rect();
  const Block& block = blocks[blockAtIndex(*this, utf16Index)];
  return block.layout->characterRect(utf16Index - block.utf16Start).offsetBy(0, block.y);
}

std::vector<std::string> TextBlocks::resolvedFamilies() const {
  std::vector<std::string> families;
  for (const Block& block : blocks) {
    for (auto& name : block.layout->resolvedFamilies()) {
      if (std::find(families.begin(), families.end(), name) == families.end())
        families.push_back(std::move(name));
    }
  }
  return families;
}

std::pair<size_t, size_t> TextBlocks::blocksBetween(double top, double bottom) const {
  if (blocks.empty()) return {0, 0};
  const size_t first = blockAtY(*this, top);
  size_t last = blockAtY(*this, bottom) + 1;
  return {first, std::max(first, last)};
}

}  // namespace platform::text
