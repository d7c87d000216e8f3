/*
 * Keeps the scenes connected to one owner and the action handlers registered by name. Outlet and
 * constant lookups walk the scenes from newest to oldest, while scene() answers the oldest. The
 * owner holds its scenes strongly and they point back with a raw pointer, which the destructor
 * clears.
 */
#include "platform/ui/SceneOwner.h"

#include "platform/ui/LayoutConstant.h"
#include "platform/ui/Scene.h"
#include "platform/ui/View.h"

namespace platform {

SceneOwner::~SceneOwner() {
  for (const auto& scene : scenes_) {
    // A scene may have been given another owner since; that link is left alone.
    if (scene->owner() == this) scene->setOwner(nullptr);
  }
}

Scene& SceneOwner::scene() {
  if (scenes_.empty()) {
    scenes_.push_back(std::make_shared<Scene>("(no scene)"));
    placeholder_ = true;
  }
  return *scenes_.front();
}

std::shared_ptr<View> SceneOwner::outletView(std::string_view name) const {
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
    if (auto view = (*it)->outletView(name)) return view;
  }
  return nullptr;
}

LayoutConstant& SceneOwner::layoutConstant(std::string_view name) {
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
    if ((*it)->hasLayoutConstant(name)) return (*it)->layoutConstant(name);
  }
  // No connected scene has the constant, so the first scene, or a placeholder, makes it.
  return scene().layoutConstant(name);
}

void SceneOwner::onAction(std::string name, ActionHandler handler) {
  actions_[std::move(name)] = std::move(handler);
}

bool SceneOwner::performAction(std::string_view name, Control& sender) {
  const auto it = actions_.find(name);
  if (it == actions_.end() || !it->second) return false;
  auto handler = it->second;  // a copy: the handler may replace itself
  handler(sender);
  return true;
}

void SceneOwner::connectScene(std::shared_ptr<Scene> scene) {
  if (!scene) return;
  for (const auto& existing : scenes_) {
    if (existing == scene) return;
  }
  // The placeholder made by scene() gives way to the first real scene, which scene() answers from
  // then on.
  if (placeholder_) {
    placeholder_ = false;
    scenes_.front() = std::move(scene);
    return;
  }
  scenes_.push_back(std::move(scene));
}

}  // namespace platform
