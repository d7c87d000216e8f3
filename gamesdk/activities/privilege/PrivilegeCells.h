#pragma once
// Start-up installation of the privilege offers' cells (menus "3", "4" and
// "5" of the gifts and discount windows).
namespace gamesdk {

// Installs ZRJHPrivilegeCell, ZRPorPrivilegeCell and ZRPorPrivilegeRightCell
// into the content-cell registry under their class names. Main queue, at
// start-up.
void installPrivilegeCells();

}  // namespace gamesdk
