#ifndef PLATFORM_UI_PAGEORIGIN_H_
#define PLATFORM_UI_PAGEORIGIN_H_
// Whether two frames' origins are one: scheme and host compared without
// case, and a port left out counting as the scheme's default (80 for http
// and ws, 443 for https and wss).
#include "platform/ui/WebNavigation.h"

namespace platform {

bool isSameOrigin(const SecurityOrigin& a, const SecurityOrigin& b);

}  // namespace platform

#endif  // PLATFORM_UI_PAGEORIGIN_H_
