#ifndef PLATFORM_UI_INTERNAL_TEXTBLOCKS_H_
#define PLATFORM_UI_INTERNAL_TEXTBLOCKS_H_
// Long wrapped text laid out in blocks of a few kilobytes, so that an edit
// lays out again only the block it falls in (and the ones whose lines it
// moves), and drawing touches only the blocks in sight. A block ends where a
// line ends, so the lines are those of one layout of the whole text.
// Private to platform/ui and platform/render, like the layouts.
//
// Text that is short, or laid out with a line or height limit, a label's
// break mode, no wrapping width, a first-line indent, or paragraph styles
// that differ along the text, is one block: one layout of the whole text.
#include "platform/ui/internal/PangoLayoutBuilder.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::text {

struct TextBlocks {
  struct Block {
    // Its shown lines are the block's (lineCount, usedRect).
    std::shared_ptr<const TextLayout> layout;
    size_t utf16Start = 0;  // where the block starts in the whole text
    double y = 0;           // its top in the whole layout
  };
  std::vector<Block> blocks;
  int lineCount = 0;
  // As TextLayout's: the shown lines' extents from the layout's top left.
  Rect usedRect;

  std::optional<size_t> characterIndexAt(Point point) const;
  size_t closestCharacterIndex(Point point) const;
  Rect characterRect(size_t utf16Index) const;
  std::vector<std::string> resolvedFamilies() const;
  // The blocks meeting the band between `top` and `bottom` (layout
  // coordinates), as [first, last) indexes.
  std::pair<size_t, size_t> blocksBetween(double top, double bottom) const;
};

// The blocks of `text` laid out with `options`: kept ones for equal text and
// options, else built, reusing the kept layout of every block whose text
// and options are unchanged.
std::shared_ptr<const TextBlocks> cachedBlocks(const AttributedString& text,
                                               const TextLayoutOptions& options);

}  // namespace platform::text

#endif  // PLATFORM_UI_INTERNAL_TEXTBLOCKS_H_
