#ifndef CHANNEL_MODELS_VLBASERESPONSE_H_
#define CHANNEL_MODELS_VLBASERESPONSE_H_
// The channel server's replies as small records, each built by its
// responseWithDic from the whole reply dictionary.
//
// Values are kept as they came: a field of text may hold a number when the
// server sends one (readers take its text or integer value); a missing key
// leaves the field null. Only LoginResult's and rzResult's isMustRZ,
// GetNotice's status and WeiXinInfo's timestamp are converted. Flat
// records declare their keys in a field table (platform/values/RecordFields.h)
// read by the record mapper. The raw values are held in JSON boxes, so the
// record headers need only the JSON forward declarations; readers include
// the JSON header.
#include <memory>
#include <string_view>

#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"

namespace channel {

class VLBaseResponse {
 public:
  virtual ~VLBaseResponse() = default;

  platform::JsonBox code;
  platform::JsonBox mesage;

  // A new, empty record of the base class, whatever the reply holds.
  static std::shared_ptr<VLBaseResponse> responseWithDic(const platform::Json& dic);
};

namespace reply_fields {

// The member of `dic` under `key`, or null (also when `dic` is no object).
platform::Json member(const platform::Json& dic, std::string_view key);
// The member under `key` of the reply's "data" object, or null.
platform::Json inData(const platform::Json& dic, std::string_view key);

}  // namespace reply_fields

}  // namespace channel

#endif  // CHANNEL_MODELS_VLBASERESPONSE_H_
