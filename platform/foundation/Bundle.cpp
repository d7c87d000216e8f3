/*
 * Finds resources below a bundle's folder and reads its Info.plist. Lookups by name, for nested
 * bundles and property lists too, go through pathForResource, which refuses names that climb out
 * with ".." or are absolute. The Info.plist getters build on infoDictionary, which loads the file
 * once into the state that copies share and hands out a copy of it. A missing file or key gives an
 * empty answer, while propertyListResource gives an error.
 */
#include "platform/foundation/Bundle.h"

#include <cerrno>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/foundation/InheritedContextSlot.h"
#include "platform/foundation/PropertyList.h"
#include "platform/log/Log.h"

namespace platform {

struct Bundle::Shared {
  std::filesystem::path folder;
  std::once_flag infoOnce;
  Json info;
};

namespace {

struct MainBundleTag;
using MainBundle = InheritedContextSlot<Bundle, MainBundleTag>;

}  // namespace

Bundle::Bundle(const std::filesystem::path& folder) : shared_(std::make_shared<Shared>()) {
  // Fixed here, so a later change of working directory doesn't move the bundle. Normalising works
  // on the text alone: "/a/./b/../c" becomes "/a/c", and links aren't resolved.
  shared_->folder = std::filesystem::absolute(folder).lexically_normal();
}

Bundle Bundle::mainBundle() {
  if (auto set = MainBundle::get()) return *set;
  return MainBundle::getOrKeep(Bundle(std::filesystem::current_path()));
}

void Bundle::setMainBundle(const std::filesystem::path& folder) {
  MainBundle::set(Bundle(folder));
}

std::optional<Bundle> Bundle::bundleWithPath(const std::filesystem::path& folder) {
  std::error_code ec;
  // The error_code overload turns a failed file-system query into "nothing" instead of an
  // exception.
  if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
  return Bundle(folder);
}

const std::filesystem::path& Bundle::bundlePath() const {
  return shared_->folder;
}

std::optional<std::filesystem::path> Bundle::pathForResource(const std::string& name,
                                                             const std::string& type,
                                                             const std::string& subfolder) const {
  if (name.empty()) return std::nullopt;
  const std::string file = type.empty() ? name : name + "." + type;
  const std::filesystem::path relative = std::filesystem::path(subfolder) / file;
  // Names come from code and property lists: never let one leave the bundle.
  for (const auto& part : relative) {
    // Compared part by part: "a..b" passes, while "x/../y" is refused even though it would stay
    // inside.
    if (part == "..") return std::nullopt;
  }
  // Joining an absolute path on the right discards everything on its left, so "/etc" would replace
  // the bundle's folder.
  if (relative.is_absolute()) return std::nullopt;
  auto path = shared_->folder / relative;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::nullopt;
  return path;
}

std::optional<Bundle> Bundle::subBundle(const std::string& name) const {
  // Whatever follows the last dot counts as an extension: "v1.2" is looked up as it stands,
  // without ".bundle" added.
  const bool hasExtension = std::filesystem::path(name).has_extension();
  auto path = hasExtension ? pathForResource(name, "") : pathForResource(name, "bundle");
  if (!path) return std::nullopt;
  return bundleWithPath(*path);
}

Expected<Json> Bundle::propertyListResource(const std::string& name,
                                            const std::string& subfolder) const {
  const bool hasExtension = std::filesystem::path(name).has_extension();
  auto path = pathForResource(name, hasExtension ? "" : "plist", subfolder);
  if (!path) {
    return unexpected(ENOENT, "no property list \"" + name + "\" in " + shared_->folder.string());
  }
  return readPropertyList(*path);
}

Json Bundle::infoDictionary() const {
  // Concurrent first callers wait for one read, and later edits to the file aren't seen. Should
  // the read throw, the next caller tries again.
  std::call_once(shared_->infoOnce, [shared = shared_.get()] {
    // Set before the early return, so a bundle without Info.plist answers an empty object, not
    // null. Only a file that exists but can't be used is logged.
    shared->info = Json::object();
    const auto path = shared->folder / "Info.plist";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    auto read = readPropertyList(path);
    if (read.has_value() && read->is_object()) {
      shared->info = std::move(*read);
    } else {
      platform::log::warn("bundle {}: Info.plist is not a readable dictionary",
                          shared->folder.string());
    }
  });
  return shared_->info;
}

Json Bundle::objectForInfoDictionaryKey(const std::string& key) const {
  // Held in a local because `found` points into it.
  Json info = infoDictionary();
  auto found = info.find(key);
  return found != info.end() ? *found : Json();
}

std::string Bundle::bundleIdentifier() const {
  Json identifier = objectForInfoDictionaryKey("CFBundleIdentifier");
  return identifier.is_string() ? identifier.get<std::string>() : std::string();
}

Expected<Json> Bundle::readPropertyList(const std::filesystem::path& path) {
  // The qualifier is needed: unqualified, the name would find this member and call itself without
  // end.
  return platform::readPropertyList(path);
}

}  // namespace platform
