/*
 * Keeps a scene and its builder from prepareScene until loadView, then builds the views and takes
 * the scene's root as the controller's view.
 */
#include "platform/ui/SceneViewController.h"

#include "platform/ui/Scene.h"
#include "platform/ui/View.h"

namespace platform {

void SceneViewController::prepareScene(std::shared_ptr<Scene> scene, Builder builder) {
  if (!scene) return;
  scene->setOwner(this);
  connectScene(scene);
  pendingScene_ = std::move(scene);
  builder_ = std::move(builder);
}

void SceneViewController::loadView() {
  // Both members are emptied before the builder runs, so one prepareScene leads to at most one
  // build.
  const auto scene = std::exchange(pendingScene_, nullptr);
  const auto builder = std::exchange(builder_, nullptr);
  if (scene && builder) {
    builder(*scene);
    if (auto root = scene->takeRootView()) {
      setView(std::move(root));
      return;
    }
  }
  ViewController::loadView();
}

}  // namespace platform
