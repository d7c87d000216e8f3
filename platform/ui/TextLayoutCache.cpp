#include "platform/ui/internal/TextLayoutCache.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::text {
namespace {

// Enough for the texts measured between a view's measuring and drawing its
// own (a layout pass, then a frame); a layout is a few kilobytes.
constexpr std::size_t kKeptLayouts = 64;

// Every field of TextLayoutOptions, the cheap ones first (most kept layouts
// differ there).
bool sameOptions(const TextLayoutOptions& a, const TextLayoutOptions& b) {
  return a.width == b.width && a.height == b.height && a.numberOfLines == b.numberOfLines &&
         a.lineBreakMode == b.lineBreakMode && a.alignment == b.alignment &&
         a.textColor == b.textColor && a.font == b.font && a.linkAttributes == b.linkAttributes;
}

// A cheap digest of the key, compared before the key itself: a miss (a new
// text) then costs one string hash.
std::size_t digest(const AttributedString& text, const TextLayoutOptions& options) {
  std::size_t h = std::hash<std::string>{}(text.string());
  for (const double v : {options.width, options.height, options.font.pointSize()})
    h = h * 31 + std::hash<double>{}(v);
  return h * 31 + static_cast<std::size_t>(options.numberOfLines);
}

struct Entry {
  std::size_t digest = 0;
  AttributedString text;
  TextLayoutOptions options;
  std::shared_ptr<const TextLayout> layout;
  std::uint64_t lastUse = 0;
};

struct Cache {
  std::vector<Entry> entries;
  std::uint64_t uses = 0;
};

Cache& threadCache() {
  thread_local Cache cache;
  return cache;
}

}  // namespace

std::shared_ptr<const TextLayout> cachedLayout(const AttributedString& text,
                                               const TextLayoutOptions& options) {
  Cache& cache = threadCache();
  ++cache.uses;
  const std::size_t key = digest(text, options);
  for (Entry& entry : cache.entries) {
    if (entry.digest == key && sameOptions(entry.options, options) && entry.text == text) {
      entry.lastUse = cache.uses;
      return entry.layout;
    }
  }
  auto layout = std::make_shared<const TextLayout>(buildLayout(text, options));
  if (cache.entries.size() < kKeptLayouts) {
    cache.entries.push_back({key, text, options, layout, cache.uses});
    return layout;
  }
  Entry* oldest = &cache.entries.front();
  for (Entry& entry : cache.entries) {
    if (entry.lastUse < oldest->lastUse) oldest = &entry;
  }
  *oldest = {key, text, options, layout, cache.uses};
  return layout;
}

}  // namespace platform::text
