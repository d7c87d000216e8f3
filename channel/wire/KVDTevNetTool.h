#ifndef CHANNEL_WIRE_KVDTEVNETTOOL_H_
#define CHANNEL_WIRE_KVDTEVNETTOOL_H_
// The channel's plain transport: a form-encoded POST (or a GET) with a JSON
// reply. Success gets the parsed JSON unchanged (a dictionary, or an array
// when the server answers with one; null for an empty body); a reply typed
// other than "application/json", "text/json", "text/javascript" or
// "text/html", an error status (outside 200-299), a body that is not JSON
// and a transport error go to failure. Both run on the main queue; the
// reply is parsed before, on the client's session queue. The reading
// variants hand the parsed reply to a Reader there instead (ReplyReader.h),
// so a caller maps it into its records off the main queue too; its step,
// and failure, run on the main queue.
//
// A process-wide singleton of the application context; it owns its HTTP
// client. Logged failures name the address and the error, never a value.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "channel/wire/ReplyReader.h"
#include "platform/net/Forward.h"
#include "platform/net/HttpError.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/values/Json.h"

namespace channel {

class KVDTevNetTool {
 public:
  enum Method : int { kPost = 0, kGet = 1 };

  using Success = std::function<void(const platform::Json& reply)>;
  using Failure = std::function<void(const platform::HttpError& error)>;
  using MainStep = channel::MainStep;
  using Reader = ReplyReader;

  static KVDTevNetTool& sharedTool();
  ~KVDTevNetTool();

  // Form POST to the channel base address followed by `path`.
  void PostWithURLString(const std::string& path, const platform::Json& parameters, Success success,
                         Failure failure);
  // As PostWithURLString, with the reply read off the main queue first.
  void PostReadingWithURLString(const std::string& path, const platform::Json& parameters,
                                Reader read, Failure failure);
  // `method` 0 POST, 1 GET; any other code sends nothing and calls nothing.
  void requestWithURLString(const std::string& url, const platform::Json& parameters, int method,
                            Success success, Failure failure);
  // As requestWithURLString, with the reply read off the main queue first.
  void requestReadingWithURLString(const std::string& url, const platform::Json& parameters,
                                   int method, Reader read, Failure failure);

  // The request `method` sends, or nothing for another code. Each member of
  // `parameters` is a field holding its value taken as text.
  static std::optional<platform::HttpRequest> makeRequest(const std::string& url,
                                                          const platform::Json& parameters,
                                                          int method);
  // The reply rules above, on one finished request.
  static platform::Expected<platform::Json, platform::HttpError> readReply(
      const platform::HttpResult& result);

 private:
  KVDTevNetTool();
  std::shared_ptr<platform::HttpClient> client_;
};

}  // namespace channel

#endif  // CHANNEL_WIRE_KVDTEVNETTOOL_H_
