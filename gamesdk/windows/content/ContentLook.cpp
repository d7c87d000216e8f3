/*
 * Turns design-unit sizes into a ready label, notice text or list set-up for one canvas
 * orientation. The notice styling builds its text through activityEndedNoticeText and sets it on a
 * label the caller owns, while makeContentLabel creates a new label and hands it back. Nothing is
 * kept between calls.
 */
#include "gamesdk/windows/content/ContentLook.h"

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"

namespace gamesdk {

namespace {
constexpr platform::Color kEndedNoticeColor = platform::Color::rgb255(136, 98, 69);
}  // namespace

platform::AttributedString activityEndedNoticeText(platform::DesignOrientation orientation) {
  platform::AttributedString text("");
  platform::TextAttachment icon;
  icon.image = platform::Image::named("ZRDAXSDK.bundle/gifts/voucher_reco_icon");
  // The rect goes through designRect for the same orientation as the label's font, so the picture
  // and the 12-unit text scale together.
  icon.bounds = platform::designRect(orientation, {0, -20, 46, 46});
  text.append(platform::AttributedString::withAttachment(icon));
  text.append("此活动为限时活动，活动时间已结束。");
  return text;
}

void styleActivityEndedLabel(platform::Label& label, platform::DesignOrientation orientation) {
  const double fontSize = platform::designScale(orientation, 12);
  label.setFont(platform::Font::named("Helvetica", fontSize));
  label.setTextColor(kEndedNoticeColor);
  label.setTextAlignment(platform::TextAlignment::Left);
  label.setAttributedText(activityEndedNoticeText(orientation));
  // The attributed text takes the label's look where it sets none.
  label.setFont(platform::Font::named("Helvetica", fontSize));
  label.setTextColor(kEndedNoticeColor);
  // A label already on show disappears when styled again, so whoever reveals the notice must do it
  // after this call.
  label.setHidden(true);
}

std::shared_ptr<platform::Label> makeContentLabel(std::string_view fontName, double size,
                                                  platform::DesignOrientation orientation,
                                                  const platform::Color& color,
                                                  platform::TextAlignment alignment, int lines) {
  auto label = std::make_shared<platform::Label>();
  // Pass the size unscaled: it is scaled here, and a value already in points would be scaled
  // twice.
  label->setFont(platform::Font::named(fontName, platform::designScale(orientation, size)));
  label->setTextColor(color);
  label->setTextAlignment(alignment);
  label->setNumberOfLines(lines);
  return label;
}

void setUpContentList(platform::TableView& table, double rowHeight) {
  table.setBackgroundColor(platform::Color::clear());
  table.setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
  table.setShowsVerticalScrollIndicator(false);
  table.setShowsHorizontalScrollIndicator(false);
  table.setBounces(false);
  table.setContentInsetAdjustmentBehavior(platform::ContentInsetAdjustmentBehavior::Never);
  table.setRowHeight(rowHeight);
  // The height arrives in points and is used unscaled, unlike the label size above.
  table.setEstimatedRowHeight(rowHeight);
}

}  // namespace gamesdk
