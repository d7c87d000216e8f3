#ifndef GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGECELLS_H_
#define GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGECELLS_H_
// Start-up installation of the privilege offers' cells (menus "3", "4" and
// "5" of the gifts and discount windows; "11" and "14" of the mall window).
namespace gamesdk {

// Installs ZRJHPrivilegeCell, ZRPorPrivilegeCell, ZRPorPrivilegeRightCell,
// the sponsor VIP and resource-cabinet twins into the content-cell registry under their class
// names. Main queue, at start-up.
void installPrivilegeCells();

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGECELLS_H_
