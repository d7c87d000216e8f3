#ifndef DEVSERVER_LIB_SIGNRULES_H_
#define DEVSERVER_LIB_SIGNRULES_H_
// The signed paths of the two maker's servers and the field order of each
// sign. More rows are added here as more signed requests appear.
#include <vector>

#include "devserver/lib/SignTable.h"

namespace devserver {

// SDK server: "/role/index", "/order/index" and the cashier's "/pay/index".
std::vector<SignRule> sdkServerSignRules();

// Game-operations server: the signed activity form (claims, shop, activity
// orders, lucky cards, tap game, lucky gift), the online report, the level
// check and the crash report.
std::vector<SignRule> operationsServerSignRules();

// The field order of the signed activity form. "role_id" holds the SDK
// server's role id and "player_id" the game's own; the short form simply
// lacks "menu_id" and "good_id".
std::vector<std::string> activityFormSignFields();

}  // namespace devserver

#endif  // DEVSERVER_LIB_SIGNRULES_H_
