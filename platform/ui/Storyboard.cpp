/*
 * Turns a storyboard name and a scene identifier into a view controller through the shared
 * SceneRegistry. The scene's definition makes the controller; if it also has a build function, the
 * controller gets a new Scene and that function, and is then woken with awakeFromNib. The initial
 * scene is first resolved to its identifier and then takes the same path.
 */
#include "platform/ui/Storyboard.h"

#include "platform/log/Log.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/SceneViewController.h"

namespace platform {

Storyboard Storyboard::named(std::string name, std::optional<Bundle> bundle) {
  return Storyboard(std::move(name), std::move(bundle));
}

bool Storyboard::exists() const {
  return SceneRegistry::shared().hasStoryboard(name_);
}

std::shared_ptr<ViewController> Storyboard::instantiateViewController(
    const std::string& identifier) const {
  const auto* definition = SceneRegistry::shared().scene(name_, identifier);
  if (!definition || !definition->makeController) {
    log::error("storyboard {} has no scene \"{}\"", name_, identifier);
    return nullptr;
  }
  auto controller = definition->makeController();
  if (!controller) {
    log::error("storyboard {}: the scene \"{}\" made no controller", name_, identifier);
    return nullptr;
  }
  if (definition->build) {
    // Building needs a SceneViewController. One of another type is logged but still returned, with
    // no scene and no awakeFromNib call.
    if (auto* sceneController = dynamic_cast<SceneViewController*>(controller.get())) {
      sceneController->prepareScene(std::make_shared<Scene>(name_ + "/" + identifier, bundle_),
                                    definition->build);
      sceneController->awakeFromNib();
    } else {
      log::error("storyboard {}: the controller of \"{}\" cannot build a scene", name_, identifier);
    }
  }
  return controller;
}

std::shared_ptr<ViewController> Storyboard::instantiateInitialViewController() const {
  // Unset when the registry knows no first scene for this name.
  const auto initial = SceneRegistry::shared().initialScene(name_);
  if (!initial) {
    log::error("storyboard {} has no scenes", name_);
    return nullptr;
  }
  return instantiateViewController(*initial);
}

}  // namespace platform
