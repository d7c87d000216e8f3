/*
 * Opens a comment page in a web view; base address and path are joined as they are, without adding
 * a slash.
 */
#include "channel/usercentre/posts/VLPingWebPages.h"

#include "channel/ui/VLSuWebVC.h"
#include "channel/wire/ChannelAddresses.h"

namespace channel {

void pushPingWebPage(platform::ViewController& from, const std::string& title,
                     const std::string& path) {
  VLSuWebVC::pushFrom(from, title, addresses::baseAddress() + path);
}

}  // namespace channel
