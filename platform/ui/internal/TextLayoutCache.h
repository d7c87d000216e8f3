#ifndef PLATFORM_UI_INTERNAL_TEXTLAYOUTCACHE_H_
#define PLATFORM_UI_INTERNAL_TEXTLAYOUTCACHE_H_
// The text layouts a thread built last, kept so that drawing a label or a
// text view reuses the layout measuring it built (and a redraw of
// unchanged text lays nothing out). Private to platform/ui and
// platform/render, like the layouts themselves; each thread keeps its own,
// since a layout stays on the thread that built it.
#include "platform/ui/internal/PangoLayoutBuilder.h"

#include <cstdint>
#include <memory>

namespace platform::text {

// The layout of `text` with `options`: a kept one built for equal text and
// options, else a new one, kept in place of the one used longest ago.
std::shared_ptr<const TextLayout> cachedLayout(const AttributedString& text,
                                               const TextLayoutOptions& options);

// How many layouts cachedLayout has built on this thread (a drawing that
// found its text laid out ahead builds none).
std::uint64_t layoutsBuiltOnThisThread();

}  // namespace platform::text

#endif  // PLATFORM_UI_INTERNAL_TEXTLAYOUTCACHE_H_
