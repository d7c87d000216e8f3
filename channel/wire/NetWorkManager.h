#ifndef CHANNEL_WIRE_NETWORKMANAGER_H_
#define CHANNEL_WIRE_NETWORKMANAGER_H_
// The channel's encoded transport: a POST whose body is the parameters
// through the codec (DecodeGzipBase64.h), typed "text/html", with a
// 10-second time-out. Whenever reply bytes come (an error page too), success
// runs with the decoded dictionary, or null when they do not decode; only
// when no bytes come (no connection, time-out, an empty reply) does failure
// run. Both run on the main queue; the decoding runs before, on the
// client's session queue, so a large reply never holds the main queue.
//
// A process-wide singleton of the application context; it owns its HTTP
// client. Nothing logged holds a parameter or a reply value.
#include <functional>
#include <memory>
#include <string>

#include "channel/wire/ReplyReader.h"
#include "platform/net/Forward.h"
#include "platform/net/HttpError.h"
#include "platform/net/HttpRequest.h"
#include "platform/values/Json.h"

namespace channel {

class NetWorkManager {
 public:
  static constexpr double kTimeoutSeconds = 10;
  static constexpr const char* kContentType = "text/html";

  // The decoded reply, or null when the bytes did not decode.
  using Success = std::function<void(const platform::Json& reply)>;
  using Failure = std::function<void(const platform::HttpError& error)>;
  // Reads the decoded reply (null when it did not decode) on the session
  // queue, where a caller maps it into its records; the step it returns
  // (may be empty) then runs on the main queue (ReplyReader.h).
  using MainStep = channel::MainStep;
  using Reader = ReplyReader;

  static NetWorkManager& sharedInstance();
  ~NetWorkManager();

  // POST to the channel base address followed by `path`.
  void PostCouponURL(const std::string& path, const platform::Json& parameters, Success success,
                     Failure failure);
  // As PostCouponURL, with the reply read off the main queue first.
  void PostCouponURLReading(const std::string& path, const platform::Json& parameters, Reader read,
                            Failure failure);
  // POST to a complete address.
  void POST(const std::string& url, const platform::Json& parameters, Success success,
            Failure failure);
  // As POST, with the reply read off the main queue first.
  void POSTReading(const std::string& url, const platform::Json& parameters, Reader read,
                   Failure failure);

  // The request POST sends (without a body when the codec cannot encode).
  static platform::HttpRequest makeRequest(const std::string& url,
                                           const platform::Json& parameters);

 private:
  NetWorkManager();
  std::shared_ptr<platform::HttpClient> client_;
};

}  // namespace channel

#endif  // CHANNEL_WIRE_NETWORKMANAGER_H_
