#ifndef GAMESDK_ACTIVITIES_SERVICE_KEFUCENTERINSTALL_H_
#define GAMESDK_ACTIVITIES_SERVICE_KEFUCENTERINSTALL_H_
// Installs the customer-service page of menu "22" (both cells) into the
// content-cell registry and its gift pop-up into the pop-up queue. Main
// queue, at start-up.
namespace gamesdk {

void installKefuCells();

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_SERVICE_KEFUCENTERINSTALL_H_
