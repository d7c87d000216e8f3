#ifndef GAMESDK_CORE_POPUPS_WEBADDRESSOPENING_H_
#define GAMESDK_CORE_POPUPS_WEBADDRESSOPENING_H_
// Addresses that a pop-up hands to the system (a notice page's "openurl", a
// link in a text): only web addresses leave the app. Any other scheme
// (javascript:, file:, tel:, an app's own scheme...) is dropped and logged.
#include <string>
#include <string_view>

namespace gamesdk {

// True for an address whose scheme is http or https (in any case).
bool isWebAddress(const std::string& url);

// Opens a web address with the system (platform::URLOpener) and answers
// whether it was handed over; anything else is logged with `origin` (who
// asked) and dropped.
bool openWebAddress(const std::string& url, std::string_view origin);

}  // namespace gamesdk

#endif  // GAMESDK_CORE_POPUPS_WEBADDRESSOPENING_H_
