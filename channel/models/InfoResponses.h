#ifndef CHANNEL_MODELS_INFORESPONSES_H_
#define CHANNEL_MODELS_INFORESPONSES_H_
// Records of the channel's service and game information, which no request
// builds.
#include <memory>

#include "channel/models/VLBaseResponse.h"
#include "platform/values/JsonBox.h"

namespace channel {

// All from "data": QQ "b", TEL "z", mesage "d", ttbRate "c", libaoShow "e";
// code is not filled.
class HelpQQAndTel : public VLBaseResponse {
 public:
  platform::JsonBox QQ;
  platform::JsonBox TEL;
  platform::JsonBox ttbRate;
  platform::JsonBox libaoShow;
  static std::shared_ptr<HelpQQAndTel> responseWithDic(const platform::Json& dic);
};

// All from "data": iconURL "z", desc "b", downLoadURL "e", gameName "f".
class GameDetail : public VLBaseResponse {
 public:
  platform::JsonBox iconURL;
  platform::JsonBox desc;
  platform::JsonBox downLoadURL;
  platform::JsonBox gameName;
  static std::shared_ptr<GameDetail> responseWithDic(const platform::Json& dic);
};

}  // namespace channel

#endif  // CHANNEL_MODELS_INFORESPONSES_H_
