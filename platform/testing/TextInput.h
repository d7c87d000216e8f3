#ifndef PLATFORM_TESTING_TEXTINPUT_H_
#define PLATFORM_TESTING_TEXTINPUT_H_
// Keyboard text for the UI driver: hands typed text to the responder that
// has the keyboard focus, key by key, through the simulated keyboard.
#include "platform/ui/Forward.h"
#include "platform/values/Expected.h"

#include <string_view>

namespace platform::testing {

// Types `text` into `responder` one composed character at a time, so the
// input's should-change hook can veto each key. Fails with "no first
// responder" when the view takes no text.
Expected<void> typeInto(View& responder, std::string_view text);

}  // namespace platform::testing

#endif  // PLATFORM_TESTING_TEXTINPUT_H_
