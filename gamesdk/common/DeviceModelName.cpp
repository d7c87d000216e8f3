/*
 * Turns a machine identifier into a display name by a linear search through a constant table built
 * at compile time. A lookup goes through three stages: the table, then the name of the
 * architecture this program was built for, then the identifier itself as the fallback. There is no
 * mutable state, so calls may come in any order and from any thread. To support a new device, add
 * a row to kModels; the array takes its size from its rows, so no count has to be kept in step.
 * DataFormatHelpers::getCurrentDeviceModel feeds the running device's identifier through here.
 */
#include "gamesdk/common/DeviceModelName.h"

#include <algorithm>
#include <array>
#include <utility>

namespace gamesdk {
namespace {

using Row = std::pair<std::string_view, std::string_view>;  // identifier, name

// Names are written exactly as the servers have always received them,
// including "iPhone_8" with an underscore, the trailing blank of
// "iPad Pro (11-inch) " and both "Mini" and "mini".
constexpr std::array kModels = std::to_array<Row>({
    {"iPhone3,1", "iPhone 4"},
    {"iPhone3,2", "iPhone 4"},
    {"iPhone3,3", "iPhone 4"},
    {"iPhone4,1", "iPhone 4S"},
    {"iPhone5,1", "iPhone 5"},
    {"iPhone5,2", "iPhone 5 (GSM+CDMA)"},
    {"iPhone5,3", "iPhone 5c (GSM)"},
    {"iPhone5,4", "iPhone 5c (GSM+CDMA)"},
    {"iPhone6,1", "iPhone 5s (GSM)"},
    {"iPhone6,2", "iPhone 5s (GSM+CDMA)"},
    {"iPhone7,1", "iPhone 6 Plus"},
    {"iPhone7,2", "iPhone 6"},
    {"iPhone8,1", "iPhone 6s"},
    {"iPhone8,2", "iPhone 6s Plus"},
    {"iPhone8,4", "iPhone SE"},
    {"iPhone9,1", "iPhone 7"},
    {"iPhone9,3", "iPhone 7"},
    {"iPhone9,2", "iPhone 7 Plus"},
    {"iPhone9,4", "iPhone 7 Plus"},
    {"iPhone10,1", "iPhone_8"},
    {"iPhone10,4", "iPhone_8"},
    {"iPhone10,2", "iPhone_8_Plus"},
    {"iPhone10,5", "iPhone_8_Plus"},
    {"iPhone10,3", "iPhone X"},
    {"iPhone10,6", "iPhone X"},
    {"iPhone11,8", "iPhone XR"},
    {"iPhone11,2", "iPhone XS"},
    {"iPhone11,6", "iPhone XS Max"},
    {"iPhone11,4", "iPhone XS Max"},
    {"iPhone12,1", "iPhone 11"},
    {"iPhone12,3", "iPhone 11 Pro"},
    {"iPhone12,5", "iPhone 11 Pro Max"},
    {"iPhone12,8", "iPhone SE2"},
    {"iPhone13,1", "iPhone 12 mini"},
    {"iPhone13,2", "iPhone 12"},
    {"iPhone13,3", "iPhone 12 Pro"},
    {"iPhone13,4", "iPhone 12 Pro Max"},
    {"iPhone14,4", "iPhone 13 mini"},
    {"iPhone14,5", "iPhone 13"},
    {"iPhone14,2", "iPhone 13 Pro"},
    {"iPhone14,3", "iPhone 13 Pro Max"},

    {"iPod1,1", "iPod Touch 1G"},
    {"iPod2,1", "iPod Touch 2G"},
    {"iPod3,1", "iPod Touch 3G"},
    {"iPod4,1", "iPod Touch 4G"},
    {"iPod5,1", "iPod Touch (5 Gen)"},

    {"iPad1,1", "iPad"},
    {"iPad1,2", "iPad 3G"},
    {"iPad2,1", "iPad 2 (WiFi)"},
    {"iPad2,2", "iPad 2"},
    {"iPad2,4", "iPad 2"},
    {"iPad2,3", "iPad 2 (CDMA)"},
    {"iPad2,5", "iPad Mini (WiFi)"},
    {"iPad2,6", "iPad Mini"},
    {"iPad2,7", "iPad Mini (GSM+CDMA)"},
    {"iPad3,1", "iPad 3 (WiFi)"},
    {"iPad3,2", "iPad 3 (GSM+CDMA)"},
    {"iPad3,3", "iPad 3"},
    {"iPad3,4", "iPad 4 (WiFi)"},
    {"iPad3,5", "iPad 4"},
    {"iPad3,6", "iPad 4 (GSM+CDMA)"},
    {"iPad4,1", "iPad Air (WiFi)"},
    {"iPad4,2", "iPad Air (Cellular)"},
    {"iPad4,4", "iPad Mini 2 (WiFi)"},
    {"iPad4,5", "iPad Mini 2 (Cellular)"},
    {"iPad4,6", "iPad Mini 2"},
    {"iPad4,7", "iPad Mini 3"},
    {"iPad4,8", "iPad Mini 3"},
    {"iPad4,9", "iPad Mini 3"},
    {"iPad5,1", "iPad Mini 4 (WiFi)"},
    {"iPad5,2", "iPad Mini 4 (LTE)"},
    {"iPad5,3", "iPad Air 2"},
    {"iPad5,4", "iPad Air 2"},
    {"iPad6,3", "iPad Pro 9.7"},
    {"iPad6,4", "iPad Pro 9.7"},
    {"iPad6,7", "iPad Pro 12.9"},
    {"iPad6,8", "iPad Pro 12.9"},
    {"iPad6,11", "iPad 5"},
    {"iPad6,12", "iPad 5"},
    {"iPad7,1", "iPad Pro (12.9-inch) 2nd"},
    {"iPad7,2", "iPad Pro (12.9-inch) 2nd"},
    {"iPad7,3", "iPad Pro (10.5-inch)"},
    {"iPad7,4", "iPad Pro (10.5-inch)"},
    {"iPad7,5", "iPad 6"},
    {"iPad7,6", "iPad 6"},
    {"iPad7,11", "iPad 7"},
    {"iPad7,12", "iPad 7"},
    {"iPad8,1", "iPad Pro (11-inch) "},
    {"iPad8,2", "iPad Pro (11-inch) "},
    {"iPad8,3", "iPad Pro (11-inch) "},
    {"iPad8,4", "iPad Pro (11-inch) "},
    {"iPad8,5", "iPad Pro (12.9-inch) 3rd"},
    {"iPad8,6", "iPad Pro (12.9-inch) 3rd"},
    {"iPad8,7", "iPad Pro (12.9-inch) 3rd"},
    {"iPad8,8", "iPad Pro (12.9-inch) 3rd"},
    {"iPad8,9", "iPad Pro (11-inch) 2nd"},
    {"iPad8,10", "iPad Pro (11-inch) 2nd"},
    {"iPad8,11", "iPad Pro (12.9-inch) 4th"},
    {"iPad8,12", "iPad Pro (12.9-inch) 4th"},
    {"iPad11,1", "iPad mini 5"},
    {"iPad11,2", "iPad mini 5"},
    {"iPad11,3", "iPad Air 3"},
    {"iPad11,4", "iPad Air 3"},
    {"iPad11,6", "iPad 8"},
    {"iPad11,7", "iPad 8"},
    {"iPad13,1", "iPad Air 4"},
    {"iPad13,2", "iPad Air 4"},
    {"iPad13,4", "iPad Pro (11-inch) 3rd"},
    {"iPad13,5", "iPad Pro (11-inch) 3rd"},
    {"iPad13,6", "iPad Pro (11-inch) 3rd"},
    {"iPad13,7", "iPad Pro (11-inch) 3rd"},
    {"iPad13,8", "iPad Pro (12.9-inch) 5th"},
    {"iPad13,9", "iPad Pro (12.9-inch) 5th"},
    {"iPad13,10", "iPad Pro (12.9-inch) 5th"},
    {"iPad13,11", "iPad Pro (12.9-inch) 5th"},
    {"iPad14,1", "iPad mini 6"},
    {"iPad14,2", "iPad mini 6"},

    {"AppleTV2,1", "Apple TV 2"},
    {"AppleTV3,1", "Apple TV 3"},
    {"AppleTV3,2", "Apple TV 3"},
    {"AppleTV5,3", "Apple TV 4"},
    {"i386", "Simulator"},
    {"x86_64", "Simulator"},
});

// The machine name uname reports for the architecture this program was built
// for. A desktop build is the simulator of the phone, whatever it runs on;
// the table already covers the x86 names.
constexpr std::string_view kHostArchitecture =
#if defined(__aarch64__)
    "aarch64";
#elif defined(__arm__)
    "armv7l";
#else
    "";
#endif

}  // namespace

// The match is exact and case-sensitive over the whole identifier, with no prefix or family
// matching: "iPad8,1" and "iPad8,10" are separate rows with different names, and "iphone12,1"
// would miss the table. The result is an owned string, so `machine` may view a temporary that ends
// with the call.
std::string deviceModelName(std::string_view machine) {
  // Rows are tried from the top and the first match wins, so a second row with the same identifier
  // would never be reached. The order of rows with different identifiers has no effect on the
  // answer, which is why iPhone9,3 can stand before iPhone9,2.
  const auto found = std::find_if(kModels.begin(), kModels.end(),
                                  [&](const Row& row) { return row.first == machine; });
  // The table is asked before the host architecture, so a row for an identifier takes precedence
  // over the "Simulator" answer below.
  if (found != kModels.end()) return std::string(found->second);
  // The emptiness test guards builds where the constant is empty: without it an empty `machine`
  // would equal it and be named "Simulator". On a 64-bit ARM build "aarch64" answers "Simulator"
  // here, while on an x86 build the same text falls through and comes back unchanged.
  if (!kHostArchitecture.empty() && machine == kHostArchitecture) return "Simulator";
  // An identifier with no row, such as "iPhone99,1", is returned as it came, so the caller gets a
  // usable text and not an error. An empty identifier gives an empty string.
  return std::string(machine);
}

// Counts rows, not distinct names: "iPhone3,1", "iPhone3,2" and "iPhone3,3" count as three though
// they share one name. The host architecture is matched outside the table and is not counted.
std::size_t deviceModelTableSize() {
  return kModels.size();
}

}  // namespace gamesdk
