#ifndef CHANNEL_UI_KVDMESSAGE_H_
#define CHANNEL_UI_KVDMESSAGE_H_
// The channel's message toast: white bold text on a black rounded panel two
// thirds down the free space of a view, fading out after a moment. Toasts
// do not queue; each call adds its own.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"

namespace channel {

class KVDMessage {
 public:
  KVDMessage() = delete;
  // On the top window (KVDWindowManager); nothing for a missing text.
  static void showMessage(const std::optional<std::string>& text);
  static void showMessage(const std::optional<std::string>& text,
                          const std::shared_ptr<platform::View>& superView);
  // The one-line width of the text in the system font of `fontSize` (13 when
  // 0 or less; "无" stands in for an empty text) at `height` (0 or less: no
  // limit), as measured.
  static double getWidthWithText(const std::optional<std::string>& text, double height,
                                 double fontSize);
};

}  // namespace channel

#endif  // CHANNEL_UI_KVDMESSAGE_H_
