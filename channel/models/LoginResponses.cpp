/*
 * Builds the records of the account replies. Flat ones get their fields from their table through
 * filled, and a value that needs converting is set afterwards. GetNotice is read by hand because
 * it mixes top-level keys with keys inside "data".
 */
#include "channel/models/LoginResponses.h"

#include <nlohmann/json.hpp>

#include "channel/models/internal/FilledRecord.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel {

using reply_fields::filled;
using reply_fields::inData;
using reply_fields::member;

std::shared_ptr<LoginResult> LoginResult::responseWithDic(const platform::Json& dic) {
  auto record = filled<LoginResult>(dic);
  // The table doesn't list "frz", so without this line isMustRZ would keep its default false
  // whatever the reply says.
  record->isMustRZ = platform::boolValue(member(dic, "frz"));
  return record;
}

std::shared_ptr<RegisterResult> RegisterResult::responseWithDic(const platform::Json& dic) {
  return filled<RegisterResult>(dic);
}

std::shared_ptr<rzResult> rzResult::responseWithDic(const platform::Json& dic) {
  auto record = filled<rzResult>(dic);
  record->isMustRZ = platform::boolValue(member(dic, "frz"));
  return record;
}

std::shared_ptr<GetNotice> GetNotice::responseWithDic(const platform::Json& dic) {
  auto record = std::make_shared<GetNotice>();
  record->code = member(dic, "code");
  record->content = inData(dic, "content");
  const platform::Json status = inData(dic, "status");
  // status is plain text, not a box, so an absent value can't be found by testing it for null
  // later.
  record->status = platform::textOf(status);
  record->mesage = member(dic, "msg");
  record->noticeId = inData(dic, "id");
  return record;
}

std::shared_ptr<LoginOut> LoginOut::responseWithDic(const platform::Json& dic) {
  return filled<LoginOut>(dic);
}

}  // namespace channel
