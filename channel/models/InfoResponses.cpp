/*
 * Fills two records by hand from the reply's "data" object, one inData call per field, so a
 * missing key leaves only its own field null and a missing "data" leaves them all null.
 */
#include "channel/models/InfoResponses.h"

#include <nlohmann/json.hpp>

namespace channel {

using reply_fields::inData;

std::shared_ptr<HelpQQAndTel> HelpQQAndTel::responseWithDic(const platform::Json& dic) {
  auto record = std::make_shared<HelpQQAndTel>();
  record->QQ = inData(dic, "b");
  record->TEL = inData(dic, "z");
  record->mesage = inData(dic, "d");
  record->ttbRate = inData(dic, "c");
  record->libaoShow = inData(dic, "e");
  return record;
}

// code and mesage aren't set here, so this record says nothing about the reply's status.
std::shared_ptr<GameDetail> GameDetail::responseWithDic(const platform::Json& dic) {
  auto record = std::make_shared<GameDetail>();
  record->iconURL = inData(dic, "z");
  record->desc = inData(dic, "b");
  record->downLoadURL = inData(dic, "e");
  record->gameName = inData(dic, "f");
  return record;
}

}  // namespace channel
