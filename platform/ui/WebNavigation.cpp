/*
 * Derives origins and frame descriptions from plain address strings; a frame's request and its
 * origin come from the same string.
 */
#include "platform/ui/WebNavigation.h"

#include "platform/net/Url.h"

namespace platform {

SecurityOrigin SecurityOrigin::of(const std::string& url) {
  auto parsed = Url::parse(url);
  // An address that does not parse still keeps the scheme URLRequest reads from it, with an empty
  // host and port 0.
  if (!parsed.has_value()) return {URLRequest(url).scheme(), {}, 0};
  return {parsed->scheme, parsed->host, parsed->port ? int(*parsed->port) : 0};
}

FrameInfo FrameInfo::mainFrame(const std::string& url) {
  return {true, URLRequest(url), SecurityOrigin::of(url)};
}

FrameInfo FrameInfo::subFrame(const std::string& url) {
  return {false, URLRequest(url), SecurityOrigin::of(url)};
}

}  // namespace platform
