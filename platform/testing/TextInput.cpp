/*
 * Hands the text straight to the simulated keyboard and returns its result unchanged.
 */
#include "platform/testing/TextInput.h"

#include "platform/ui/Keyboard.h"

namespace platform::testing {

Expected<void> typeInto(View& responder, std::string_view text) {
  return Keyboard::typeText(responder, text);
}

}  // namespace platform::testing
