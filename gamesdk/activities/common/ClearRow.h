#ifndef GAMESDK_ACTIVITIES_COMMON_CLEARROW_H_
#define GAMESDK_ACTIVITIES_COMMON_CLEARROW_H_
// A table row that lets its table's background show through: no selection
// look, and nothing drawn behind the row or its content view.
#include "platform/ui/Forward.h"

namespace gamesdk::activities {

void makeRowClear(platform::TableViewCell& row);

}  // namespace gamesdk::activities

#endif  // GAMESDK_ACTIVITIES_COMMON_CLEARROW_H_
