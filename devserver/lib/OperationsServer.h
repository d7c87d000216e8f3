#ifndef DEVSERVER_LIB_OPERATIONSSERVER_H_
#define DEVSERVER_LIB_OPERATIONSSERVER_H_
// The game-operations server stand-in: GETs (notices, menu images, reports),
// signed form posts (the activity API, reports, crash reports) and the
// encrypted JSON posts under "/api/v1", plus its push server, a WebSocket at
// "/webSocket" on a port of its own.
//
// Signed requests are checked with the operations signing key; encrypted
// bodies are decrypted (CryptKey, CryptIV) into the journal entry's
// decryptedJson, where scenario conditions find their fields. Either check
// failing is journalled and answered with an error envelope; the scenario is
// not asked.
//
// Push frames from the app are journalled as server "push", method "FRAME",
// path "/webSocket", with the frame's top-level values as form fields. A
// scenario route for that server and path (matched on "commandId" and the
// like) gives the frame to send back as its JSON reply; without one, a quiet
// server's answer goes back (nothing to report).
#include <cstdint>
#include <memory>
#include <string>

#include "devserver/lib/EncryptedBody.h"
#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/SignGate.h"
#include "devserver/lib/WebSocketStandIn.h"

namespace devserver {

class Journal;
class Scenario;

struct OperationsServerKeys {
  std::string signingKey;
  std::string cryptKey;
  std::string cryptIV;
};

class OperationsServer {
 public:
  static constexpr const char* kName = "operations";
  static constexpr const char* kPushName = "push";
  static constexpr const char* kEncryptedPrefix = "/api/v1";
  // The journal entry's signNote of a refused encrypted body begins with
  // this, followed by the reason.
  static constexpr const char* kUndecryptableNote = "undecryptable body: ";

  // Fails when the cipher key or vector is unusable.
  static platform::Expected<std::unique_ptr<OperationsServer>> create(
      std::shared_ptr<Scenario> scenario, std::shared_ptr<Journal> journal,
      const OperationsServerKeys& keys, uint16_t port = 0, uint16_t pushPort = 0);
  ~OperationsServer();
  OperationsServer(const OperationsServer&) = delete;
  OperationsServer& operator=(const OperationsServer&) = delete;

  // Starts the HTTP server and the push server.
  platform::Expected<void> start();
  void stop();

  HttpStandIn& http() { return http_; }
  WebSocketStandIn& push() { return push_; }
  SignGate& signs() { return *signs_; }
  const EncryptedBody& encryptedBody() const { return *body_; }

  std::string baseUrl() const { return http_.baseUrl(); }
  uint16_t port() const { return http_.port(); }
  // "ws://127.0.0.1:PORT/webSocket"
  std::string pushUrl() const { return push_.url(); }

 private:
  OperationsServer(std::shared_ptr<Scenario> scenario, std::shared_ptr<Journal> journal,
                   std::string signingKey, EncryptedBody body, uint16_t port, uint16_t pushPort);

  std::shared_ptr<SignGate> signs_;
  std::shared_ptr<const EncryptedBody> body_;
  HttpStandIn http_;
  WebSocketStandIn push_;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_OPERATIONSSERVER_H_
