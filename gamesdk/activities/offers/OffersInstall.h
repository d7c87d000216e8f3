#ifndef GAMESDK_ACTIVITIES_OFFERS_OFFERSINSTALL_H_
#define GAMESDK_ACTIVITIES_OFFERS_OFFERSINSTALL_H_
// Start-up installation of the limited-time offers: the cells of menus
// "2", "7" and "18" in the content-cell registry, and the pop-ups "7" and
// "2" in the pop-up queue. Main queue, once.
namespace gamesdk {

void installLimitedOffers();

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_OFFERS_OFFERSINSTALL_H_
