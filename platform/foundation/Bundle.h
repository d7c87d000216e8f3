#ifndef PLATFORM_FOUNDATION_BUNDLE_H_
#define PLATFORM_FOUNDATION_BUNDLE_H_
// A folder of resources with an optional Info.plist, like an application
// bundle. The main bundle is the folder given with --bundle at startup;
// resource bundles ("ZRDAXSDK.bundle", "VLSDK.bundle") are folders inside it.
//
// A Bundle is a small value: copies share the folder path and the
// Info.plist read on first use.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/values/Expected.h"
#include "platform/values/Json.h"

namespace platform {

class Bundle {
 public:
  // A relative folder is made absolute against the working directory.
  explicit Bundle(const std::filesystem::path& folder);

  // The bundle set with setMainBundle in the current context or one it was
  // made inside (InheritedContextSlot.h); before that, the working
  // directory. A bundle set in a test's fresh context ends with it.
  static Bundle mainBundle();
  static void setMainBundle(const std::filesystem::path& folder);
  // Nothing when `folder` is not a folder.
  static std::optional<Bundle> bundleWithPath(const std::filesystem::path& folder);

  const std::filesystem::path& bundlePath() const;

  // "<subfolder>/<name>.<type>" inside the bundle when it exists (a file or a
  // folder). An empty type takes `name` as the whole file name.
  std::optional<std::filesystem::path> pathForResource(const std::string& name,
                                                       const std::string& type,
                                                       const std::string& subfolder = "") const;
  // A resource bundle inside this one: "ZRDAXSDK.bundle" or "ZRDAXSDK".
  std::optional<Bundle> subBundle(const std::string& name) const;
  // The property list "<name>.plist" (or "<name>" when it has an extension).
  Expected<Json> propertyListResource(const std::string& name,
                                      const std::string& subfolder = "") const;

  // Info.plist as a JSON object; an empty object when it is missing or bad.
  Json infoDictionary() const;
  // The member of Info.plist, or null.
  Json objectForInfoDictionaryKey(const std::string& key) const;
  // CFBundleIdentifier, or empty.
  std::string bundleIdentifier() const;

  // Reads an XML or binary property list (see PropertyList.h).
  static Expected<Json> readPropertyList(const std::filesystem::path& path);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_BUNDLE_H_
