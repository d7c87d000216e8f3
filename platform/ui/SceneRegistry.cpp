/*
 * Stores scene and nib builders in maps by name and looks them up; nothing is built here. Lookups
 * return pointers into the maps, null for an unknown name, which stay valid while other names are
 * registered but not after removeAll.
 */
#include "platform/ui/SceneRegistry.h"

#include <memory>

#include "platform/foundation/ApplicationContext.h"

namespace platform {

SceneRegistry& SceneRegistry::shared() {
  return ApplicationContext::current().service<SceneRegistry>(
      [] { return std::shared_ptr<SceneRegistry>(new SceneRegistry()); });
}

void SceneRegistry::registerScene(const std::string& storyboard, const std::string& identifier,
                                  ControllerFactory makeController, Builder build) {
  auto& definition = storyboards_[storyboard];
  // Registering an identifier again replaces its definition but leaves first as it was: after "A",
  // "B", "A", first is still "A".
  definition.scenes[identifier] = SceneDefinition{std::move(makeController), std::move(build)};
  if (!definition.first) definition.first = identifier;
}

void SceneRegistry::setInitialScene(const std::string& storyboard, const std::string& identifier) {
  // The storyboard's entry is created if needed, so this may come before its scenes are
  // registered; hasStoryboard answers true from here on.
  storyboards_[storyboard].initial = identifier;
}

void SceneRegistry::registerNib(const std::string& name, Builder build) {
  nibs_[name] = std::move(build);
}

bool SceneRegistry::hasStoryboard(const std::string& storyboard) const {
  return storyboards_.contains(storyboard);
}

const SceneRegistry::SceneDefinition* SceneRegistry::scene(const std::string& storyboard,
                                                           const std::string& identifier) const {
  const auto board = storyboards_.find(storyboard);
  if (board == storyboards_.end()) return nullptr;
  const auto it = board->second.scenes.find(identifier);
  return it == board->second.scenes.end() ? nullptr : &it->second;
}

std::optional<std::string> SceneRegistry::initialScene(const std::string& storyboard) const {
  const auto board = storyboards_.find(storyboard);
  if (board == storyboards_.end()) return std::nullopt;
  // An explicit choice wins over the first registered. It is not checked against the registered
  // scenes, so scene() can still answer null for it.
  return board->second.initial ? board->second.initial : board->second.first;
}

const SceneRegistry::Builder* SceneRegistry::nib(const std::string& name) const {
  const auto it = nibs_.find(name);
  return it == nibs_.end() ? nullptr : &it->second;
}

void SceneRegistry::removeAll() {
  storyboards_.clear();
  nibs_.clear();
}

}  // namespace platform
