#ifndef DEVSERVER_LIB_SDKSERVER_H_
#define DEVSERVER_LIB_SDKSERVER_H_
// The SDK server stand-in: form posts ("/init", "/login/index",
// "/login/enter", "/role/index", "/order/index"), the cashier's signed pay
// page "/pay/index" and "/checkorder/index". Signed paths are checked with
// the SDK signing key before the scenario answers; everything else is the
// scenario's, replying {"code", "msg", "data"}.
#include <cstdint>
#include <memory>
#include <string>

#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/SignGate.h"

namespace devserver {

class Journal;
class Scenario;

class SdkServer {
 public:
  static constexpr const char* kName = "sdk";

  SdkServer(std::shared_ptr<Scenario> scenario, std::shared_ptr<Journal> journal,
            std::string signingKey, uint16_t port = 0);
  SdkServer(const SdkServer&) = delete;
  SdkServer& operator=(const SdkServer&) = delete;

  platform::Expected<void> start() { return http_.start(); }
  void stop() { http_.stop(); }

  HttpStandIn& http() { return http_; }
  SignGate& signs() { return *signs_; }
  std::string baseUrl() const { return http_.baseUrl(); }
  uint16_t port() const { return http_.port(); }

 private:
  std::shared_ptr<SignGate> signs_;
  HttpStandIn http_;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_SDKSERVER_H_
