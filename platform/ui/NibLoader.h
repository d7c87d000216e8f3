#ifndef PLATFORM_UI_NIBLOADER_H_
#define PLATFORM_UI_NIBLOADER_H_
// Views from a nib: the function registered under the nib's name
// (SceneRegistry::registerNib) builds its top-level objects; outlets and
// actions connect to the File's Owner (when given) and to the top-level
// objects whose class is a SceneOwner, which then get awakeFromNib.
//
//   auto form = viewFromNib<VLLoginRzView>("VLLoginRzView", sdkBundle);   // the platform's
//   ViewFromXib
#include "platform/foundation/Bundle.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SceneOwner;
class View;

class Nib {
 public:
  static Nib named(std::string name, std::optional<Bundle> bundle = std::nullopt);

  const std::string& name() const { return name_; }
  bool exists() const;
  // The top-level objects, in order; empty (and logged) for an unknown nib.
  std::vector<std::shared_ptr<View>> instantiate(SceneOwner* owner = nullptr) const;

 private:
  Nib(std::string name, std::optional<Bundle> bundle)
      : name_(std::move(name)), bundle_(std::move(bundle)) {}

  std::string name_;
  std::optional<Bundle> bundle_;
};

std::vector<std::shared_ptr<View>> loadNibNamed(const std::string& name,
                                                SceneOwner* owner = nullptr,
                                                std::optional<Bundle> bundle = std::nullopt);

// The nib's last top-level object as a T; null when the nib is unknown,
// empty, or its last object is no T.
template <class T>
std::shared_ptr<T> viewFromNib(const std::string& name,
                               std::optional<Bundle> bundle = std::nullopt) {
  auto objects = loadNibNamed(name, nullptr, std::move(bundle));
  return objects.empty() ? nullptr : std::dynamic_pointer_cast<T>(objects.back());
}

}  // namespace platform

#endif  // PLATFORM_UI_NIBLOADER_H_
