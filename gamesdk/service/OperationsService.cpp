/*
 * Looks up the installed operations service for direct callers, handing out shared ownership so
 * that it stays alive through the call even if another is installed meanwhile.
 */
#include "gamesdk/service/OperationsService.h"

#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/common/ZRPropsSDKImplementation.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/log/Log.h"

namespace gamesdk {

std::shared_ptr<ZRPropsSDKImplementation> operationsService(const char* operation) {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto service = ZRPropsSDK::implementation();
  if (!service)
    platform::log::warn("operations: {} dropped, no operations service installed", operation);
  return service;
}

}  // namespace gamesdk
