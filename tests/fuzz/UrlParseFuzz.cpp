// An address from outside (a reply's link, a page's navigation, the
// settings): parsed; one that parses is written back, and what is written
// parses again to the same address.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/net/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto url = platform::Url::parse(text);
  if (!url.has_value()) return 0;
  (void)url->path();
  (void)url->queryText();
  (void)url->effectivePort();
  const std::string written = url->toString();
  const auto again = platform::Url::parse(written);
  if (!again.has_value() || again->toString() != written) std::abort();
  return 0;
}
