#ifndef DEVSERVER_LIB_STATICSITE_H_
#define DEVSERVER_LIB_STATICSITE_H_
// Serves the files of one folder (the sample game page and other web pages)
// with content types by extension. A path that would leave the folder
// ("..", an encoded "..", a symbolic link pointing out) is refused with 403.
#include "devserver/lib/Scenario.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

class HttpStandIn;

class StaticSite {
 public:
  explicit StaticSite(std::filesystem::path root);

  // The reply for a URL path under the site: 200 with the file, 403 for a
  // path leaving the folder, nothing when there is no such file (the server
  // goes on to its other routes). A folder answers its "index.html".
  std::optional<Reply> serve(std::string_view urlPath) const;

  // Adds a GET route on `server` for every path under `mountPoint` ("/" or
  // "/pages"), tried before the scenario.
  void mount(HttpStandIn& server, std::string mountPoint = "/") const;

  const std::filesystem::path& root() const { return root_; }

  static std::string contentTypeFor(const std::filesystem::path& file);

 private:
  std::filesystem::path root_;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_STATICSITE_H_
