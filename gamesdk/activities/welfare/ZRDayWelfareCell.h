#pragma once
// The landscape coin shop cell (see CoinShopCell.h).
#include "gamesdk/activities/welfare/CoinShopCell.h"
