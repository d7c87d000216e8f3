#ifndef CHANNEL_WIRE_KVDNETTOOL_H_
#define CHANNEL_WIRE_KVDNETTOOL_H_
// The older encoded transport, which nothing in the product creates: it
// posts the codec's body (cache ignored, 10-second time-out, "text/html")
// and hands the reply, inflated and parsed without unscrambling, to success;
// a transport failure goes to failure. Both run on the main queue.
#include <functional>
#include <memory>
#include <string>

#include "platform/net/Forward.h"
#include "platform/net/HttpError.h"
#include "platform/values/Json.h"

namespace channel {

class KVDNetTool {
 public:
  using Success = std::function<void(const platform::Json& reply)>;
  using Failure = std::function<void(const platform::HttpError& error)>;

  static KVDNetTool& sharedInstance();
  ~KVDNetTool();

  void POST(const std::string& url, const platform::Json& parameters, Success success,
            Failure failure);

 private:
  KVDNetTool();
  std::shared_ptr<platform::HttpClient> client_;
};

}  // namespace channel

#endif  // CHANNEL_WIRE_KVDNETTOOL_H_
