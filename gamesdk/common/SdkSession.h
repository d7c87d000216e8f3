#ifndef GAMESDK_COMMON_SDKSESSION_H_
#define GAMESDK_COMMON_SDKSESSION_H_
// The URL session the game SDK's HTTP clients share: one platform HTTP
// client of the application context, created on first use and ended with
// it, whose worker thread is the session queue on which post replies arrive.
#include <memory>

#include "platform/dispatch/Queue.h"
#include "platform/net/Forward.h"

namespace gamesdk {

std::shared_ptr<platform::HttpClient> sdkSession();
platform::QueueRef sdkSessionQueue();

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_SDKSESSION_H_
