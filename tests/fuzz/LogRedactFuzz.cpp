// A text from outside on its way to the log: through the gate, whose
// answer stays small whatever it reads, and through the redaction.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/log/LogFields.h"
#include "platform/log/RedactSecrets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (platform::log::shownFields(text).size() > 2048) std::abort();
  (void)platform::redactSecrets(text);
  (void)platform::redactLogLine(text, size / 2);
  return 0;
}
