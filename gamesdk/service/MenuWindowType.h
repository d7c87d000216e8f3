#ifndef GAMESDK_SERVICE_MENUWINDOWTYPE_H_
#define GAMESDK_SERVICE_MENUWINDOWTYPE_H_
// Which kind of window a menu opens in.
#include <cstdint>
#include <string>

namespace gamesdk {

// The window type menu `menuId` opens: "1" (the gifts window) for 19, 21
// and 22, "2" (the mall) for 15, "3" (the discount window) for the rest.
std::string windowTypeForMenu(std::int64_t menuId);

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_MENUWINDOWTYPE_H_
