/*
 * Turns field lists into form text and back. Both directions keep the order of the fields and any
 * repeated names, and leave the byte work to encodeFormValue and percentDecode.
 */
#include "platform/net/FormEncoding.h"

#include "platform/net/PercentEncoding.h"

namespace platform {

std::string formEncode(const HttpFields& fields) {
  std::string text;
  for (const auto& [key, value] : fields) {
    // Even an empty pair adds "=", so the text is empty only before the first field.
    if (!text.empty()) text.push_back('&');
    text += encodeFormValue(key);
    text.push_back('=');
    text += encodeFormValue(value);
  }
  return text;
}

HttpFields formDecode(std::string_view text) {
  HttpFields fields;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(start, end - start);
    // After the last part this is size + 1, which ends the loop.
    start = end + 1;
    if (part.empty()) continue;
    // Split before decoding, so a "%3D" inside a key is not taken for the separator.
    const size_t eq = part.find('=');
    if (eq == std::string_view::npos) {
      fields.emplace_back(percentDecode(part, PlusSign::Space), std::string());
    } else {
      fields.emplace_back(percentDecode(part.substr(0, eq), PlusSign::Space),
                          percentDecode(part.substr(eq + 1), PlusSign::Space));
    }
  }
  return fields;
}

}  // namespace platform
