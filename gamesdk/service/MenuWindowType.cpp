/*
 * Chooses a menu's window type from fixed ids; an unknown, zero or negative id gets "3".
 */
#include "gamesdk/service/MenuWindowType.h"

namespace gamesdk {

std::string windowTypeForMenu(std::int64_t menuId) {
  if (menuId == 19 || menuId == 21 || menuId == 22) return "1";
  if (menuId == 15) return "2";
  return "3";
}

}  // namespace gamesdk
