#ifndef CHANNEL_USERCENTRE_POSTS_VLPOSTCELLPARTS_H_
#define CHANNEL_USERCENTRE_POSTS_VLPOSTCELLPARTS_H_
// What the two post rows (VLActivityCell, VLStrategyCell) share: a white
// card of shadowed rounded corners inside the row, holding a cropped
// picture and the post's labels.
#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace channel {

std::shared_ptr<platform::Label> postLabel(double size, const platform::Color& color);

// Clears the row's look, adds the card to its content view and the picture
// to the card; the caller adds its labels to the card.
void buildPostCard(platform::TableViewCell& cell, std::shared_ptr<platform::View>& card,
                   std::shared_ptr<platform::ImageView>& picture);

// Places the card 16 in and 6 down in the row, shadows it and answers its size.
platform::Size layoutPostCard(platform::TableViewCell& cell, platform::View& card);

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLPOSTCELLPARTS_H_
