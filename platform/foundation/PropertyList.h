#ifndef PLATFORM_FOUNDATION_PROPERTYLIST_H_
#define PLATFORM_FOUNDATION_PROPERTYLIST_H_
// Property lists (XML or binary) to and from JSON, through libplist.
//
// Reading: dict → object in file order, array → array, string, integer,
// real, bool as themselves; date → ISO-8601 text in UTC
// ("2024-01-02T03:04:05Z"); data → standard Base64 text; uid → integer.
// Writing: the reverse, with null members left out (a property list has no
// null) and every text written as a string.
// Paths are used as given (a relative one from the working directory).
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/values/Expected.h"
#include "platform/values/Json.h"

namespace platform {

enum class PropertyListFormat { xml, binary };

// Either format, told apart by content.
Expected<Json> parsePropertyList(std::string_view bytes);
Expected<Json> readPropertyList(const std::filesystem::path& path);

Expected<std::string> serializePropertyList(const Json& value,
                                            PropertyListFormat format = PropertyListFormat::xml);
// Written atomically.
Expected<void> writePropertyList(const std::filesystem::path& path, const Json& value,
                                 PropertyListFormat format = PropertyListFormat::xml);

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_PROPERTYLIST_H_
