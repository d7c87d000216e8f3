/*
 * Runs the builder registered under a nib's name on a fresh Scene, then connects the finished
 * objects. Awakening waits until the owner and the top-level SceneOwners are all connected, so
 * awakeFromNib can count on the others' connections too.
 */
#include "platform/ui/NibLoader.h"

#include "platform/log/Log.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneOwner.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/View.h"

namespace platform {

Nib Nib::named(std::string name, std::optional<Bundle> bundle) {
  return Nib(std::move(name), std::move(bundle));
}

bool Nib::exists() const {
  return SceneRegistry::shared().nib(name_) != nullptr;
}

std::vector<std::shared_ptr<View>> Nib::instantiate(SceneOwner* owner) const {
  const auto* build = SceneRegistry::shared().nib(name_);
  // Catches a name without an entry as well as an entry whose builder is empty.
  if (!build || !*build) {
    log::error("no nib named \"{}\"", name_);
    return {};
  }
  auto scene = std::make_shared<Scene>(name_, bundle_);
  scene->setOwner(owner);
  (*build)(*scene);
  auto objects = scene->takeTopLevelObjects();

  std::vector<SceneOwner*> awake;
  if (owner) {
    owner->connectScene(scene);
    awake.push_back(owner);
  }
  for (const auto& object : objects) {
    // The owner may itself be a top-level object; skipping it here keeps it from being connected
    // and awakened twice.
    if (auto* target = dynamic_cast<SceneOwner*>(object.get()); target && target != owner) {
      target->connectScene(scene);
      awake.push_back(target);
    }
  }
  for (auto* target : awake) target->awakeFromNib();
  return objects;
}

std::vector<std::shared_ptr<View>> loadNibNamed(const std::string& name, SceneOwner* owner,
                                                std::optional<Bundle> bundle) {
  return Nib::named(name, std::move(bundle)).instantiate(owner);
}

}  // namespace platform
