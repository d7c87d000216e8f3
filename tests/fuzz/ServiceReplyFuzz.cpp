// An operations server reply body, read as the service reads it: the safe
// reads of the envelope and every menu record the activity API fills from
// its "data".
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "gamesdk/service/helpers/SafeDictionary.h"
#include "gamesdk/service/helpers/SafeValue.h"
#include "gamesdk/service/records/BootIndexRecords.h"
#include "gamesdk/service/records/CoinShopRecords.h"
#include "gamesdk/service/records/InfiniteRechargeRecords.h"
#include "gamesdk/service/records/LotteryRecords.h"
#include "gamesdk/service/records/OfferRecords.h"
#include "gamesdk/service/records/QuestionnaireRecords.h"
#include "gamesdk/service/records/TimeLimitGiftRecords.h"
#include "gamesdk/service/records/WelfareRecords.h"
#include "gamesdk/service/records/ZRJHKefuModel.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/service/records/ZRJHSuperMessageModel.h"
#include "platform/values/JsonText.h"
#include "platform/values/RecordMapper.h"

namespace {

using platform::Json;

// The comma fold takes the listed types from left to right, maps the same object into each and
// writes that record back to JSON, so both directions of the mapper run. The results are dropped:
// an input fails only by crashing, hanging or tripping a sanitizer.
template <typename... Records>
void mapEach(const Json& object) {
  ((void)platform::toJson(platform::recordFrom<Records>(object)), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(bytes), size);
  auto parsed = platform::parseJson(body);
  // Text that is not JSON ends here, so the reads below start from a parsed value, though nothing
  // here checks that it is an object.
  if (!parsed.has_value()) return 0;
  const Json& reply = *parsed;
  using namespace gamesdk;
  // Plain keys, nested paths and "@" forms stand beside malformed paths: an empty segment, a lone
  // dot and an empty string. Each getter meets each path, whatever type of value lies there.
  for (const char* key : {"code", "msg", "data", "data.list", "data.menu_info.list", "@data",
                          "@data.list", "data..list", ".", ""}) {
    (void)hux_safeStringForKeyPath(reply, key);
    (void)hux_safeStringTrim(reply, key);
    (void)hux_safeMutableArrayAllKey(reply, key);
    (void)hux_safeIntForKeyPath(reply, key);
    (void)hux_safeFloatString2DecimalForKeyPath(reply, key);
    (void)hux_safeBoolForKeyPath(reply, key);
  }
  (void)hux_deleteEmptyValue(reply);
  (void)hux_firstValue(reply);
  (void)hux_isValidObject(reply);
  // Read through the safe getter, so the records also meet what it answers when "data" is absent
  // or of another type.
  const Json data = hux_safeDictionaryForKeyPath(reply, "data");
  mapEach<ZRJHPropsModel, ZRTurnTablePropsModel, ZRSuperTurnTableModel, ZRBugTurnTableModel,
          ZRJHLuckFlopModel, ZRHolidayGiftModel, ZROnlineTimeModel, ZRTotalChargeModel,
          ZRTimeLimitGiftModel, ZRResourcesPropsModel, ZRJHInfiniteRechargeModel, ZRJHKefuModel,
          ZRJHQuestionAireModel, ZRJHShopGiftModel, ZRJHVoucherListModel, ZRJHBootIndex,
          ZRJHMenuInfo, ZRJHTimeLevelModel, ZRJHQuestionGiftModel, ZRRedlistData,
          ZRJHSuperMessageModel>(data);
  // ZRRedlistData is mapped a second time, now from the top level of the reply, while ZRJHPopItem
  // is mapped only from there.
  mapEach<ZRRedlistData, ZRJHPopItem>(reply);
  return 0;
}
