#ifndef GAMESDK_SERVICE_RECORDS_INFINITERECHARGERECORDS_H_
#define GAMESDK_SERVICE_RECORDS_INFINITERECHARGERECORDS_H_
// The record of the infinite recharge menu (20). Its config keeps the raw
// money list, out of line (reading it needs <nlohmann/json.hpp>).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/service/records/ActivityRecordHead.h"
#include "platform/values/JsonBox.h"
#include "platform/values/RecordFields.h"

namespace gamesdk {

// ---- Infinite recharge, menu 20 ---------------------------------------------

struct IRTime_rules {
  std::int64_t online_times = 0;
  std::int64_t get_nums = 0;
  std::int64_t is_get = 0;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(IRTime_rules, online_times),
                                  PLATFORM_FIELD(IRTime_rules, get_nums),
                                  PLATFORM_FIELD(IRTime_rules, is_get));
  }
};

struct IRPay_rules {
  std::int64_t total_money = 0;
  std::int64_t get_nums = 0;
  std::int64_t is_get = 0;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(IRPay_rules, total_money),
                                  PLATFORM_FIELD(IRPay_rules, get_nums),
                                  PLATFORM_FIELD(IRPay_rules, is_get));
  }
};

struct IRConfig {
  std::string title;
  std::string content;
  std::string rules;
  // The amounts as sent, numbers or texts; each is read by its integer value.
  platform::JsonBox money_list;
  // The one live amount of money_list.
  std::int64_t select_money = 0;
  std::vector<IRTime_rules> online_time_rules;
  std::vector<IRPay_rules> pay_rules;
  // Chances left.
  std::int64_t nums = 0;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(IRConfig, title), PLATFORM_FIELD(IRConfig, content),
        PLATFORM_FIELD(IRConfig, rules), PLATFORM_FIELD(IRConfig, money_list),
        PLATFORM_FIELD(IRConfig, select_money), PLATFORM_FIELD(IRConfig, online_time_rules),
        PLATFORM_FIELD(IRConfig, pay_rules), PLATFORM_FIELD(IRConfig, nums));
  }
};

struct IRMenu_Info {
  std::optional<IRConfig> config;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(IRMenu_Info, config));
  }
};

struct ZRJHInfiniteRechargeModel : ActivityRecordHead {
  std::optional<IRMenu_Info> menu_info;

  static constexpr auto fields() {
    return platform::recordFields(ActivityRecordHead::fields(),
                                  PLATFORM_FIELD(ZRJHInfiniteRechargeModel, menu_info));
  }
};

static_assert(platform::hasDistinctKeys<IRConfig>());

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_RECORDS_INFINITERECHARGERECORDS_H_
