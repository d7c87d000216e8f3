#include "gamesdk/service/net/QuietRequests.h"

#include <string>

#include "platform/net/PercentEncoding.h"

namespace gamesdk {
namespace {

// The requests a player does not wait for: reports, checks and lists loaded
// behind an open window.
constexpr std::string_view kQuietForEveryKind[] = {
    "/report/online", "/boot/level", "/crash/index", "/report/boot",
    "/newmenu/index", "/shop/gift",  "/shop/index",
};
// The menus' red dots, quiet when fetched by GET.
constexpr std::string_view kQuietForGet = "/boot/redlist";

bool holdsAny(std::string_view address) {
  for (const auto quiet : kQuietForEveryKind)
    if (address.find(quiet) != std::string_view::npos) return true;
  return false;
}

}  // namespace

bool isQuietRequest(RequestKind kind, std::string_view address) {
  if (kind != RequestKind::Get) return holdsAny(address);
  // The client hands over the address as sent, its query encoded.
  const std::string written = platform::percentDecode(address);
  return holdsAny(written) || written.find(kQuietForGet) != std::string::npos;
}

}  // namespace gamesdk
