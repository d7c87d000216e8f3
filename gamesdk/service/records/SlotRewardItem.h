#ifndef GAMESDK_SERVICE_RECORDS_SLOTREWARDITEM_H_
#define GAMESDK_SERVICE_RECORDS_SLOTREWARDITEM_H_
// A reward item that a cell places in a slot. The three added fields belong
// to the cells: no reply fills them (they are not in the field table).
#include <cstdint>

#include "gamesdk/service/records/ActivityRecordHead.h"

namespace gamesdk {

struct SlotRewardItem : RewardItem {
  // The slot state the time-limited gift's chooser keeps.
  std::int64_t state = 0;
  double itemW = 0;
  double margin = 0;
  // fields(): RewardItem's, inherited.
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_RECORDS_SLOTREWARDITEM_H_
