#ifndef PLATFORM_VALUES_TEXTSPLIT_H_
#define PLATFORM_VALUES_TEXTSPLIT_H_
// Splitting a text at a separator, keeping empty parts, as the platform's
// componentsSeparatedByString: does ("a,,b" gives "a", "", "b"; "" gives "").
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::vector<std::string> splitText(std::string_view text, char separator);

}  // namespace platform

#endif  // PLATFORM_VALUES_TEXTSPLIT_H_
