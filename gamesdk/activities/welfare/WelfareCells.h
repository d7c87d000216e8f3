#ifndef GAMESDK_ACTIVITIES_WELFARE_WELFARECELLS_H_
#define GAMESDK_ACTIVITIES_WELFARE_WELFARECELLS_H_
// Start-up installation of the holiday, cumulative-recharge and online-time
// welfare cells.

namespace gamesdk {

// Installs the cells into the content-cell registry under their class
// names. Main queue, at start-up.
void installHolidayWelfareCells();

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_WELFARE_WELFARECELLS_H_
