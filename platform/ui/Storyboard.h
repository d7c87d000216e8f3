#ifndef PLATFORM_UI_STORYBOARD_H_
#define PLATFORM_UI_STORYBOARD_H_
// A storyboard by name: makes the controllers of its registered scenes
// (SceneRegistry). An unknown storyboard or identifier gives null and a
// logged error, where the platform would stop the program.
//
//   auto web = Storyboard::named("VLSuTabBarVC",
//   sdkBundle).instantiateViewController<VLSuWebVC>("VLSuWebVC");
#include "platform/foundation/Bundle.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class ViewController;

class Storyboard {
 public:
  // The bundle is where its scenes find their images (Scene::imageNamed).
  static Storyboard named(std::string name, std::optional<Bundle> bundle = std::nullopt);

  const std::string& name() const { return name_; }
  // Whether any scene is registered under this storyboard.
  bool exists() const;

  std::shared_ptr<ViewController> instantiateViewController(const std::string& identifier) const;
  template <class T>
  std::shared_ptr<T> instantiateViewController(const std::string& identifier) const {
    return std::dynamic_pointer_cast<T>(instantiateViewController(identifier));
  }
  std::shared_ptr<ViewController> instantiateInitialViewController() const;

 private:
  Storyboard(std::string name, std::optional<Bundle> bundle)
      : name_(std::move(name)), bundle_(std::move(bundle)) {}

  std::string name_;
  std::optional<Bundle> bundle_;
};

}  // namespace platform

#endif  // PLATFORM_UI_STORYBOARD_H_
