/*
 * Builds the pay records in three ways: flat ones through filled and their field table, list ones
 * by walking the array dataList finds, and WeiXinInfo key by key from "data". List records nest
 * their own type: the outer one holds the list, and the inner ones leave their own list unset. No
 * result code is judged here; readers get it as it came.
 */
#include "channel/models/PayResponses.h"

#include <nlohmann/json.hpp>

#include "channel/models/internal/FilledRecord.h"
#include "platform/values/JsonAccess.h"
#include "platform/values/TextOf.h"

namespace channel {

using reply_fields::inData;
using reply_fields::member;

namespace {

// Hands on jsonMember's pointer instead of a copy, so use it only while `dic` is alive. An absent
// "data" and one of another type both give nullptr.
const platform::Json* dataList(const platform::Json& dic) {
  const platform::Json* data = platform::jsonMember(dic, "data");
  return data && data->is_array() ? data : nullptr;
}

}  // namespace

std::shared_ptr<PtbPay> PtbPay::responseWithDic(const platform::Json& dic) {
  return reply_fields::filled<PtbPay>(dic);
}

std::shared_ptr<DiscountPayWay> DiscountPayWay::responseWithDic(const platform::Json& dic) {
  return reply_fields::filled<DiscountPayWay>(dic);
}

std::shared_ptr<AlipayInfo> AlipayInfo::responseWithDic(const platform::Json& dic) {
  return reply_fields::filled<AlipayInfo>(dic);
}

std::shared_ptr<NotifyServer> NotifyServer::responseWithDic(const platform::Json& dic) {
  return reply_fields::filled<NotifyServer>(dic);
}

std::shared_ptr<GetMyPtbResult> GetMyPtbResult::responseWithDic(const platform::Json& dic) {
  return reply_fields::filled<GetMyPtbResult>(dic);
}

std::shared_ptr<GetMyDiscountResult> GetMyDiscountResult::responseWithDic(
    const platform::Json& dic) {
  return reply_fields::filled<GetMyDiscountResult>(dic);
}

std::shared_ptr<OrderRecords> OrderRecords::responseWithDic(const platform::Json& dic) {
  auto record = std::make_shared<OrderRecords>();
  if (const platform::Json* data = dataList(dic)) {
    // Done before the loop so that an empty "data" list gives an empty dataArray, while a "data"
    // that is no list leaves it without a value; readers can tell the two apart.
    record->dataArray.emplace();
    for (const auto& element : *data) {
      auto entry = std::make_shared<OrderRecords>();
      // member gives null for an element that is no object, so such an element still adds an entry
      // with null fields: [{"z": "A1"}, 5] makes two entries, and the count matches the reply's
      // list.
      entry->orderID = member(element, "z");
      entry->amount = member(element, "b");
      entry->Paytype = member(element, "paytype");
      entry->creatSinceTime = member(element, "create_time");
      entry->creatTime = member(element, "d");
      record->dataArray->push_back(std::move(entry));
    }
  }
  return record;
}

std::shared_ptr<PayWay> PayWay::responseWithDic(const platform::Json& dic) {
  auto record = std::make_shared<PayWay>();
  record->code = member(dic, "code");
  record->mesage = member(dic, "msg");
  if (const platform::Json* data = dataList(dic)) {
    // As in OrderRecords, an empty list stays distinct from no list.
    record->data.emplace();
    for (const auto& element : *data) {
      auto way = std::make_shared<PayWay>();
      way->code = member(element, "z");
      way->mesage = member(element, "b");
      record->data->push_back(std::move(way));
    }
  }
  return record;
}

std::shared_ptr<QuickPay> QuickPay::responseWithDic(const platform::Json& dic) {
  return reply_fields::filled<QuickPay>(dic);
}

std::shared_ptr<WeiXinInfo> WeiXinInfo::responseWithDic(const platform::Json& dic) {
  auto record = std::make_shared<WeiXinInfo>();
  record->appid = inData(dic, "appid");
  record->noncestr = inData(dic, "noncestr");
  record->package = inData(dic, "package");
  record->partnerid = inData(dic, "partnerid");
  record->prepayid = inData(dic, "prepayid");
  record->sign = inData(dic, "sign");
  // The one field here that isn't boxed: a number arrives as text, and an absent value can't be
  // recognised as null afterwards.
  record->timestamp = platform::textOf(inData(dic, "timestamp"));
  return record;
}

}  // namespace channel
