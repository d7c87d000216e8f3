#ifndef CHANNEL_UI_VLIMAGEVIEWEXTENSION_H_
#define CHANNEL_UI_VLIMAGEVIEWEXTENSION_H_
// UIImageView(VLExtension): a game's icon by address, with a picture of
// the SDK's bundle as its placeholder.
#include <string>

#include "platform/ui/Forward.h"

namespace channel {

class VLImageViewExtension {
 public:
  VLImageViewExtension() = delete;
  // An address loads through the platform's image loader (showing the
  // placeholder meanwhile when one is named); otherwise the named picture
  // shows at once, or nothing changes when none is named.
  static void setGameIconWithUrlStr(platform::ImageView& view, const std::string& urlStr,
                                    const std::string& placeIcon);
};

}  // namespace channel

#endif  // CHANNEL_UI_VLIMAGEVIEWEXTENSION_H_
