/*
 * Builds and places the card that the post rows share. buildPostCard fills the caller's two
 * pointers and should run once per cell, since each call adds another card; layoutPostCard runs on
 * every layout pass and returns the size from which the caller places its own views.
 */
#include "channel/usercentre/posts/VLPostCellParts.h"

#include "channel/ui/UIViewExtension.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

using platform::Color;

std::shared_ptr<platform::Label> postLabel(double size, const Color& color) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(platform::Font::systemFont(size));
  label->setTextColor(color);
  return label;
}

void buildPostCard(platform::TableViewCell& cell, std::shared_ptr<platform::View>& card,
                   std::shared_ptr<platform::ImageView>& picture) {
  cell.setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  cell.setBackgroundColor(Color::clear());
  card = std::make_shared<platform::View>();
  card->setBackgroundColor(Color::white());
  card->setCornerRadius(10);
  // The card takes no touches itself, so a tap on it still counts as a tap on the row.
  card->setUserInteractionEnabled(false);
  picture = std::make_shared<platform::ImageView>();
  picture->setContentMode(platform::ContentMode::ScaleAspectFill);
  // Aspect fill can draw past the frame, so the overflow is cut off.
  picture->setClipsToBounds(true);
  picture->setCornerRadius(6);
  cell.contentView()->addSubview(card);
  card->addSubview(picture);
}

platform::Size layoutPostCard(platform::TableViewCell& cell, platform::View& card) {
  const auto b = cell.contentView()->bounds();
  // A row of 375 by 243 gives a card of 343 by 231.
  card.setFrame(platform::Rect(16, 6, b.width() - 32, b.height() - 12));
  UIViewExtension::setShadowWithRadius(card, 10);
  return platform::Size(card.bounds().width(), card.bounds().height());
}

}  // namespace channel
