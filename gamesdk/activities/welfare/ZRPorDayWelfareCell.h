#ifndef GAMESDK_ACTIVITIES_WELFARE_ZRPORDAYWELFARECELL_H_
#define GAMESDK_ACTIVITIES_WELFARE_ZRPORDAYWELFARECELL_H_
// The portrait coin shop cell (see CoinShopCell.h).
#include "gamesdk/activities/welfare/CoinShopCell.h"

#endif  // GAMESDK_ACTIVITIES_WELFARE_ZRPORDAYWELFARECELL_H_
