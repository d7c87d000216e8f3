#ifndef GAMESDK_WINDOWS_CONTENT_CONTENTLOOK_H_
#define GAMESDK_WINDOWS_CONTENT_CONTENTLOOK_H_
// Building blocks the content tables and their base cells share: the list
// set-up of every content table, the activity-ended notice and a styled
// label.
#include <memory>
#include <string_view>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParagraphStyle.h"

namespace gamesdk {

// The activity-ended notice, the same in every base cell: an empty text, the
// picture "gifts/voucher_reco_icon" with bounds (0, -20, 46, 46) design units,
// then "此活动为限时活动，活动时间已结束。".
platform::AttributedString activityEndedNoticeText(platform::DesignOrientation orientation);
// The notice's label look: "Helvetica" 12 in (136, 98, 69), left aligned,
// with the notice text; hidden.
void styleActivityEndedLabel(platform::Label& label, platform::DesignOrientation orientation);

// A label with a font of `size` design units of the canvas, a colour and an alignment;
// `lines` as numberOfLines (0: any).
std::shared_ptr<platform::Label> makeContentLabel(std::string_view fontName, double size,
                                                  platform::DesignOrientation orientation,
                                                  const platform::Color& color,
                                                  platform::TextAlignment alignment, int lines = 1);

// The look of every list of the activity windows: clear background, no
// separators, no scroll indicators, no bouncing, content insets never
// adjusted, the estimated row height (points) equal to the fixed one.
void setUpContentList(platform::TableView& table, double rowHeight);

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_CONTENTLOOK_H_
