#ifndef CHANNEL_UI_VLBARBUTTONITEMEXTENSION_H_
#define CHANNEL_UI_VLBARBUTTONITEMEXTENSION_H_
// UIBarButtonItem(Extension): a custom button with the named pictures as
// its normal and highlighted backgrounds, sized to `size` or, when its
// width is 0, to the normal picture.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace channel {

class VLBarButtonItemExtension {
 public:
  VLBarButtonItemExtension() = delete;
  static std::shared_ptr<platform::BarButtonItem> itemWithTarget(std::function<void()> action,
                                                                 const std::string& image,
                                                                 const std::string& highImage,
                                                                 platform::Size size);
};

}  // namespace channel

#endif  // CHANNEL_UI_VLBARBUTTONITEMEXTENSION_H_
