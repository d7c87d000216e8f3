#include "platform/ui/internal/TextLayoutCache.h"

#include "platform/ui/internal/LruCache.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace platform::text {
namespace {

// Enough for the texts measured between a view's measuring and drawing its
// own (a layout pass, then a frame), and for every label of a screen laid
// out ahead of the frame that first draws them; a layout is a few
// kilobytes.
constexpr std::size_t kKeptLayouts = 256;

// Every field of TextLayoutOptions, the cheap ones first (most kept layouts
// differ there).
bool sameOptions(const TextLayoutOptions& a, const TextLayoutOptions& b) {
  return a.width == b.width && a.height == b.height && a.numberOfLines == b.numberOfLines &&
         a.lineBreakMode == b.lineBreakMode && a.alignment == b.alignment &&
         a.textColor == b.textColor && a.font == b.font && a.linkAttributes == b.linkAttributes;
}

struct LayoutKey {
  AttributedString text;
  TextLayoutOptions options;
};

// What a lookup asks with: the key's parts by reference, copied on a miss.
struct LayoutProbe {
  const AttributedString& text;
  const TextLayoutOptions& options;
};

// A cheap digest of the key, compared before the key itself: a miss (a new
// text) then costs one string hash.
struct LayoutKeyHash {
  template <class Key>
  std::size_t operator()(const Key& key) const {
    std::size_t h = std::hash<std::string>{}(key.text.string());
    for (const double v : {key.options.width, key.options.height, key.options.font.pointSize()})
      h = h * 31 + std::hash<double>{}(v);
    return h * 31 + static_cast<std::size_t>(key.options.numberOfLines);
  }
};

struct LayoutKeyEqual {
  template <class Probe>
  bool operator()(const LayoutKey& kept, const Probe& probe) const {
    return sameOptions(kept.options, probe.options) && kept.text == probe.text;
  }
};

using LayoutCache =
    LruCache<LayoutKey, std::shared_ptr<const TextLayout>, LayoutKeyHash, LayoutKeyEqual>;

LayoutCache& threadCache() {
  thread_local LayoutCache cache(kKeptLayouts);
  return cache;
}

std::uint64_t& builtCount() {
  thread_local std::uint64_t built = 0;
  return built;
}

}  // namespace

std::shared_ptr<const TextLayout> cachedLayout(const AttributedString& text,
                                               const TextLayoutOptions& options) {
  LayoutCache& cache = threadCache();
  if (const auto* kept = cache.find(LayoutProbe{text, options})) return *kept;
  auto layout = std::make_shared<const TextLayout>(buildLayout(text, options));
  ++builtCount();
  cache.put(LayoutKey{text, options}, layout);
  return layout;
}

std::uint64_t layoutsBuiltOnThisThread() {
  return builtCount();
}

}  // namespace platform::text
