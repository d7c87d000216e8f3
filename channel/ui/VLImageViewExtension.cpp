/*
 * Decides by URLEncode::isURL whether an icon is loaded by address or taken from the SDK's bundle.
 */
#include "channel/ui/VLImageViewExtension.h"

#include "channel/helpers/URLEncode.h"
#include "channel/ui/VLImage.h"
#include "platform/ui/ImageView.h"

namespace channel {

void VLImageViewExtension::setGameIconWithUrlStr(platform::ImageView& view,
                                                 const std::string& urlStr,
                                                 const std::string& placeIcon) {
  if (URLEncode::isURL(urlStr)) {
    // An empty name passes null instead of being looked up, since sdkImageNamed would answer it
    // with a placeholder picture.
    view.setImageURL(urlStr, placeIcon.empty() ? nullptr : VLImage::sdkImageNamed(placeIcon));
    return;
  }
  if (!placeIcon.empty()) view.setImage(VLImage::sdkImageNamed(placeIcon));
}

}  // namespace channel
