#ifndef CHANNEL_USERCENTRE_WELFARE_VLWELFARERECORDS_H_
#define CHANNEL_USERCENTRE_WELFARE_VLWELFARERECORDS_H_
// The welfare page's reply ("c" of "Sdkdetail/fuli") read where it arrives:
// the rebate text, the VIP rows and the box text.
#include <string>
#include <vector>

#include "platform/values/RecordFields.h"

namespace channel {

// One row of the VIP table: the level ("item1") and the recharge ("item2").
struct VLWelfareVipRow {
  std::string item1, item2;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(VLWelfareVipRow, item1),
                                  PLATFORM_FIELD(VLWelfareVipRow, item2));
  }
};

// Elements of "vipList" that are no object are left out.
struct VLWelfareInfo {
  std::string fanli, box_content;
  std::vector<VLWelfareVipRow> vipList;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(VLWelfareInfo, fanli),
                                  PLATFORM_FIELD(VLWelfareInfo, box_content),
                                  PLATFORM_FIELD(VLWelfareInfo, vipList));
  }
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WELFARE_VLWELFARERECORDS_H_
