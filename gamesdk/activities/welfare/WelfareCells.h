#pragma once
// Start-up installation of the holiday, cumulative-recharge and online-time
// welfare cells.

namespace gamesdk {

// Installs the cells into the content-cell registry under their class
// names. Main queue, at start-up.
void installHolidayWelfareCells();

}  // namespace gamesdk
