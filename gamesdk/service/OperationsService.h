#ifndef GAMESDK_SERVICE_OPERATIONSSERVICE_H_
#define GAMESDK_SERVICE_OPERATIONSSERVICE_H_
// The operations service as its own parts call it (the pop-up queue, the
// message badge, the customer-service page): the implementation installed
// behind the facade (ZRPropsSDK::installImplementation), called directly.
// The facade's hop to the main queue is for callers outside the service;
// these run on the main queue, as the service does.
//
//   if (auto service = operationsService("openMenuid")) service->openMenuid(22);
//
// Main queue only.
#include <memory>

namespace gamesdk {

class ZRPropsSDKImplementation;

// The installed service; nothing, and a warning naming `operation` (the
// call is dropped, as the facade drops it), when none is installed.
std::shared_ptr<ZRPropsSDKImplementation> operationsService(const char* operation);

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_OPERATIONSSERVICE_H_
