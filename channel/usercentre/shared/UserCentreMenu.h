#ifndef CHANNEL_USERCENTRE_SHARED_USERCENTREMENU_H_
#define CHANNEL_USERCENTRE_SHARED_USERCENTREMENU_H_
// The drop-down of the user centre's lists (the comments' sort, the ledger's
// source filter): a bold title on the left with the turning arrow, centred
// options without icons.
#include <memory>
#include <string>

#include "platform/ui/Forward.h"

namespace channel {

// A menu at `frame` named `id` for the UI driver, showing `title`.
std::shared_ptr<platform::DropDownMenu> userCentreMenu(const platform::Rect& frame, const char* id,
                                                       const std::string& title,
                                                       const platform::Color& optionBackground,
                                                       const platform::Color& optionLine);

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_SHARED_USERCENTREMENU_H_
