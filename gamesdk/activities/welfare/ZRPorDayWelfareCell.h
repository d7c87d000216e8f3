#pragma once
// The portrait coin shop cell (see CoinShopCell.h).
#include "gamesdk/activities/welfare/CoinShopCell.h"
