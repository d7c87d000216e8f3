/*
 * Connects an HTTP server to a signature gate by making the gate its inspector.
 */
#include "devserver/lib/SdkServer.h"

#include "devserver/lib/SignRules.h"

namespace devserver {

SdkServer::SdkServer(std::shared_ptr<Scenario> scenario, std::shared_ptr<Journal> journal,
                     std::string signingKey, uint16_t port)
    : signs_(std::make_shared<SignGate>(std::move(signingKey), sdkServerSignRules())),
      http_(kName, std::move(scenario), std::move(journal), port) {
  // Captures a shared pointer, not `this`, so the inspector keeps the gate alive itself.
  http_.setInspector([signs = signs_](JournalEntry& entry) { return signs->inspect(entry); });
}

}  // namespace devserver
