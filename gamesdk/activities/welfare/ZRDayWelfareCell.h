#ifndef GAMESDK_ACTIVITIES_WELFARE_ZRDAYWELFARECELL_H_
#define GAMESDK_ACTIVITIES_WELFARE_ZRDAYWELFARECELL_H_
// The landscape coin shop cell (see CoinShopCell.h).
#include "gamesdk/activities/welfare/CoinShopCell.h"

#endif  // GAMESDK_ACTIVITIES_WELFARE_ZRDAYWELFARECELL_H_
