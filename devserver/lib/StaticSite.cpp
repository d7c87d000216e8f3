/*
 * Maps a URL path to a file under one folder and returns its content as a reply. The path is first
 * checked segment by segment as text, then again after links are resolved, since either check
 * alone would miss cases. A refusal is a reply of its own, while a missing file yields nothing,
 * which lets the server try its other routes.
 */
#include "devserver/lib/StaticSite.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "devserver/lib/FieldList.h"
#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/Journal.h"

namespace devserver {

namespace fs = std::filesystem;

namespace {

Reply refused() {
  return Reply::text("path leaves the site", 403);
}

// True when `path` lies inside `root` (both made absolute and free of links).
bool isInside(const fs::path& root, const fs::path& path) {
  // Compares whole path components: from "/srv/site", the file "/srv/site/a.js" gives "a.js",
  // while "/srv/site2/a.js" gives "../site2/a.js" and counts as outside.
  const fs::path relative = path.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

StaticSite::StaticSite(fs::path root) : root_(std::move(root)) {}

std::optional<Reply> StaticSite::serve(std::string_view urlPath) const {
  const std::string_view path = urlPath.substr(0, urlPath.find_first_of("?#"));
  // Decoding comes before splitting, so an encoded "/" or ".." is seen by the segment checks
  // below.
  const std::string decoded = decodePercentText(path, PlusSignReads::Plus);
  fs::path relative;
  size_t start = 0;
  // Using <= gives an empty path one pass with an empty segment; start then moves past the end and
  // the loop finishes.
  while (start <= decoded.size()) {
    size_t end = decoded.find('/', start);
    if (end == std::string::npos) end = decoded.size();
    const std::string segment = decoded.substr(start, end - start);
    start = end + 1;
    if (segment.empty() || segment == ".") continue;
    // Any ".." is refused, even in "a/../b", which would stay inside. The explicit length 2 keeps
    // the NUL in the search set; a plain literal would stop before it.
    if (segment == ".." ||
        segment.find_first_of(std::string_view("\\\0", 2)) != std::string::npos) {
      return refused();
    }
    relative /= segment;
  }

  std::error_code error;
  // The root is resolved too, so that a root reached through a link still compares equal with the
  // resolved file. A root that does not exist serves nothing.
  const fs::path base = fs::canonical(root_, error);
  if (error) return std::nullopt;
  fs::path file = base / relative;
  if (fs::is_directory(file, error)) file /= "index.html";
  // The weak form accepts a path whose last parts do not exist, so a missing file gets as far as
  // the regular-file test.
  const fs::path real = fs::weakly_canonical(file, error);
  if (error) return std::nullopt;
  // A symbolic link inside the folder may point out of it.
  if (real != base && !isInside(base, real)) return refused();
  // This also catches a folder without an "index.html".
  if (!fs::is_regular_file(real, error)) return std::nullopt;

  std::ifstream in(real, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return Reply::text(content.str(), 200, contentTypeFor(real));
}

void StaticSite::mount(HttpStandIn& server, std::string mountPoint) const {
  while (mountPoint.size() > 1 && mountPoint.back() == '/') mountPoint.pop_back();
  if (mountPoint.empty()) mountPoint = "/";
  const std::string prefix = mountPoint == "/" ? std::string() : mountPoint;
  // Captures copies of the site and prefix, since the handler stays with the server after this
  // object may be gone.
  auto handler = [site = *this, prefix](const JournalEntry& request) -> std::optional<Reply> {
    // The added "/" keeps a mount at "/images" from claiming "/images2/a.png"; "/images/a.png" is
    // served as "/a.png".
    if (request.path != prefix && request.path.compare(0, prefix.size() + 1, prefix + "/") != 0) {
      return std::nullopt;
    }
    return site.serve(std::string_view(request.path).substr(prefix.size()));
  };
  if (!prefix.empty()) server.addRoute("GET", prefix, handler);
  server.addRoute("GET", prefix + "/*", handler);
}

std::string StaticSite::contentTypeFor(const fs::path& file) {
  static const std::pair<const char*, const char*> kTypes[] = {
      {".html", "text/html; charset=utf-8"},
      {".htm", "text/html; charset=utf-8"},
      {".js", "application/javascript; charset=utf-8"},
      {".mjs", "application/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json; charset=utf-8"},
      {".txt", "text/plain; charset=utf-8"},
      {".xml", "application/xml"},
      {".plist", "application/xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".webp", "image/webp"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".wasm", "application/wasm"},
      {".mp3", "audio/mpeg"},
      {".ogg", "audio/ogg"},
      {".wav", "audio/wav"},
      {".mp4", "video/mp4"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
  };
  std::string extension = file.extension().string();
  // Lower-casing lets "A.PNG" match ".png". The unsigned char parameter matters because
  // std::tolower is undefined for negative values.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [known, type] : kTypes) {
    if (extension == known) return type;
  }
  return "application/octet-stream";
}

}  // namespace devserver
