/*
 * Stacks a button's picture over its title by shifting each part through edge insets when the
 * layout is loaded.
 */
#include "channel/helperbutton/KVDImageTitleBtn.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace channel {

void KVDImageTitleBtn::awakeFromNib() {
  // Lays the button out first, because the picture's size is read from its frame.
  layoutIfNeeded();
  const platform::Size image = imageView()->frame().size;
  const platform::Size title = titleLabel()->intrinsicContentSize();
  setTitleEdgeInsets(platform::EdgeInsets(0, -image.width, -(image.height + 5), 0));
  setImageEdgeInsets(platform::EdgeInsets(-(title.height + 5), 0, 0, -title.width));
}

}  // namespace channel
