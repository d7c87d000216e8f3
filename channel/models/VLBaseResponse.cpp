/*
 * Supplies the lookups the reply records are built on; both answer null instead of failing.
 */
#include "channel/models/VLBaseResponse.h"

#include <nlohmann/json.hpp>

#include "platform/values/JsonAccess.h"

namespace channel {

std::shared_ptr<VLBaseResponse> VLBaseResponse::responseWithDic(const platform::Json&) {
  return std::make_shared<VLBaseResponse>();
}

namespace reply_fields {

// Returns a copy that doesn't depend on `dic`. A missing key and a key holding null look the same
// to the caller.
platform::Json member(const platform::Json& dic, std::string_view key) {
  const platform::Json* found = platform::jsonMember(dic, key);
  return found ? *found : platform::Json();
}

platform::Json inData(const platform::Json& dic, std::string_view key) {
  const platform::Json* data = platform::jsonMember(dic, "data");
  return data ? member(*data, key) : platform::Json();
}

}  // namespace reply_fields

}  // namespace channel
