/*
 * Makes a label with a system font and a colour; it has no text or frame yet, so the caller gives
 * it both.
 */
#include "channel/usercentre/shared/UserCentreStyle.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace channel {

std::shared_ptr<platform::Label> userCentreLabel(double size, const platform::Color& color,
                                                 const std::string& id) {
  auto label = std::make_shared<platform::Label>();
  label->setFont(platform::Font::systemFont(size));
  label->setTextColor(color);
  if (!id.empty()) label->setAccessibilityIdentifier(id);
  return label;
}

}  // namespace channel
