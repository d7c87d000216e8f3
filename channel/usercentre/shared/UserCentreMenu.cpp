/*
 * Builds a drop-down menu at the given frame and gives it one fixed look, so that the caller
 * chooses just the identifier, the title and the two option colours.
 */
#include "channel/usercentre/shared/UserCentreMenu.h"

#include "channel/ui/VLImage.h"
#include "platform/ui/Color.h"
#include "platform/ui/DropDownMenu.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace channel {

std::shared_ptr<platform::DropDownMenu> userCentreMenu(const platform::Rect& frame, const char* id,
                                                       const std::string& title,
                                                       const platform::Color& optionBackground,
                                                       const platform::Color& optionLine) {
  using namespace platform;
  auto menu = std::make_shared<DropDownMenu>(frame);
  menu->setAccessibilityIdentifier(id);
  menu->setTitle(title);
  menu->setTitleFont(Font::boldSystemFont(12));
  menu->setTitleColor(Color::darkGray());
  menu->setTitleAlignment(ContentHorizontalAlignment::Left);
  menu->setTitleEdgeInsets(EdgeInsets(0, 15, 0, 0));
  // The arrow comes from the SDK's own images through VLImage, and is held to 15 by 15 whatever
  // size the picture has.
  menu->setRotateIcon(VLImage::sdkImageNamed("vl_tab_autoArrow.png"));
  menu->setRotateIconSize(Size(15, 15));
  menu->setOptionFont(Font::systemFont(12));
  menu->setOptionTextColor(Color::darkGray());
  menu->setOptionBackgroundColor(optionBackground);
  menu->setOptionTextAlignment(ContentHorizontalAlignment::Center);
  menu->setOptionLineColor(optionLine);
  menu->setOptionIconSize(Size(1, 1));
  // The menu goes back without a data source, a delegate or a parent view; the caller sets these,
  // as VLSuBillVC::menu does.
  return menu;
}

}  // namespace channel
