#ifndef GAMESDK_COMMON_SDKHTTPCLIENT_H_
#define GAMESDK_COMMON_SDKHTTPCLIENT_H_
// The request conventions of the game SDK, shared by the core's client and
// the service's: three kinds of request to the maker's servers, each with
// the 3-second time-out.
//
//  - GET: the parameters as the query; the seven common headers; the reply
//    (or failure) delivered on the main queue, its body parsed before, on
//    the session queue (getReading also maps it there).
//  - Form POST: the parameters as a form body; the common headers; delivered
//    on the session queue.
//  - Encrypted POST: the parameters' JSON, encrypted (EncryptedJsonBody.h),
//    as an "application/json" body; no common headers; delivered on the
//    session queue.
//
// A reply that arrived, whatever its HTTP status, goes to success with its
// JSON (null when the body is not JSON). When a POST reply's "code" reads
// "400", its "msg" is also shown in the HUD's error style on the main queue.
// No reply at all (refused, timed out, dropped) goes to failure with the
// text for the transport error's code (FailureText.h). Every request ends
// exactly once; there is no retry and no cancellation.
//
// A profile says what differs between the two clients: where the header
// values come from, the layout of the encrypted JSON, and hooks around each
// request (the service's loading overlay). Nothing logged holds a parameter
// value, a sign, a key or a token.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gamesdk/common/CommonHeaders.h"
#include "gamesdk/common/EncryptedJsonBody.h"
#include "gamesdk/common/RequestConventions.h"
#include "platform/dispatch/Queue.h"
#include "platform/net/Forward.h"
#include "platform/values/Json.h"

namespace gamesdk {

class SdkHttpClient {
 public:
  // The reply's JSON, or null when its body is not JSON.
  using Success = std::function<void(const platform::Json& reply)>;
  // The failure text; nothing for code 401.
  using Failure = std::function<void(const std::optional<std::string>& text)>;
  // Reads a GET reply's JSON (null when the body is not JSON) on the session
  // queue, where the caller maps it into records; the step it returns (may
  // be empty) runs on the main queue, where success would have run.
  using MainStep = std::function<void()>;
  using Reader = std::function<MainStep(const platform::Json& reply)>;

  struct Profile {
    // For log lines: "core", "service".
    std::string name;
    // Read at every GET and form POST.
    std::function<CommonHeaderValues()> headerValues;
    JsonLayout encryptedLayout = JsonLayout::Pretty;
    // On the caller's thread, before the request is sent, with the address
    // (a GET's with its query). May be empty.
    std::function<void(RequestKind kind, const std::string& address)> willSend;
    // When the request has ended, before its callbacks run (on the queue
    // they run on). May be empty.
    std::function<void(RequestKind kind)> didEnd;
  };

  SdkHttpClient(Profile profile, std::shared_ptr<platform::HttpClient> session);

  // `parameters`: a JSON object, or null for none.
  void get(const std::string& url, const platform::Json& parameters, Success success,
           Failure failure) const;
  void getReading(const std::string& url, const platform::Json& parameters, Reader read,
                  Failure failure) const;
  void post(const std::string& url, const platform::Json& parameters, Success success,
            Failure failure) const;
  void cryptPost(const std::string& url, const platform::Json& parameters, Success success,
                 Failure failure) const;

  // Where post replies are delivered.
  platform::QueueRef sessionQueue() const;

 private:
  struct Shared;
  std::shared_ptr<const Shared> shared_;
};

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_SDKHTTPCLIENT_H_
