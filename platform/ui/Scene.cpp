/*
 * Holds the views, outlets, actions and layout constants that a builder function puts into one
 * scene, and answers lookups by name. Top-level objects sit in two lists: a strong one until
 * takeTopLevelObjects hands them over, and a weak one that sendAction goes on searching. A
 * control's event reaches sendAction through the closure made in connectAction, which offers it to
 * the owner first and then to the top-level objects in order.
 */
#include "platform/ui/Scene.h"

#include "platform/log/Log.h"
#include "platform/ui/LayoutConstant.h"
#include "platform/ui/SceneOwner.h"
#include "platform/ui/View.h"

namespace platform {

Scene::Scene(std::string name, std::optional<Bundle> bundle)
    : name_(std::move(name)), bundle_(std::move(bundle)) {}

Scene::~Scene() = default;

ImageRef Scene::imageNamed(std::string_view name) const {
  return bundle_ ? Image::named(name, *bundle_) : Image::named(name);
}

void Scene::addTopLevelObject(std::shared_ptr<View> view) {
  if (!view) return;
  topLevel_.push_back(view);
  pendingTopLevel_.push_back(std::move(view));
}

void Scene::connectOutlet(std::string name, const std::shared_ptr<View>& view) {
  outlets_[std::move(name)] = view;
}

void Scene::connectAction(std::string name, Control& control, ControlEvents events) {
  // The closure holds the scene weakly, so an event that comes after the scene is gone does
  // nothing and logs nothing. weak_from_this can only be locked later if a shared_ptr already owns
  // the scene here.
  control.addTarget(events, [weak = weak_from_this(), name = std::move(name)](Control& sender) {
    if (auto scene = weak.lock(); scene && !scene->sendAction(name, sender))
      log::warn("scene {}: nobody handles the action \"{}\"", scene->name(), name);
  });
}

std::shared_ptr<LayoutConstant> Scene::addLayoutConstant(std::string name, double constant,
                                                         const std::shared_ptr<View>& layoutView) {
  auto value = std::make_shared<LayoutConstant>(name, constant, layoutView);
  constants_[std::move(name)] = value;
  return value;
}

std::shared_ptr<View> Scene::outletView(std::string_view name) const {
  const auto it = outlets_.find(name);
  return it == outlets_.end() ? nullptr : it->second.lock();
}

std::vector<std::string> Scene::outletNames() const {
  std::vector<std::string> names;
  for (const auto& [name, view] : outlets_) names.push_back(name);
  return names;
}

bool Scene::hasLayoutConstant(std::string_view name) const {
  return constants_.find(name) != constants_.end();
}

LayoutConstant& Scene::layoutConstant(std::string_view name) {
  auto it = constants_.find(name);
  if (it == constants_.end()) {
    log::warn("scene {} has no layout constant \"{}\"", name_, name);
    // The new constant is stored with the value 0, so the warning comes once per name and later
    // calls return the same object.
    it = constants_
             .emplace(std::string(name), std::make_shared<LayoutConstant>(std::string(name), 0))
             .first;
  }
  return *it->second;
}

std::vector<std::shared_ptr<View>> Scene::topLevelObjects() const {
  std::vector<std::shared_ptr<View>> objects;
  for (const auto& weak : topLevel_) {
    if (auto view = weak.lock()) objects.push_back(std::move(view));
  }
  return objects;
}

bool Scene::sendAction(std::string_view name, Control& sender) {
  // Keeps the scene alive while handlers run, since a handler may drop the last other reference to
  // it.
  const auto keep = weak_from_this().lock();
  if (owner_ && owner_->performAction(name, sender)) return true;
  for (const auto& object : topLevelObjects()) {
    auto* target = dynamic_cast<SceneOwner*>(object.get());
    // An owner that is also a top-level object was already asked above.
    if (target && target != owner_ && target->performAction(name, sender)) return true;
  }
  return false;
}

std::vector<std::shared_ptr<View>> Scene::takeTopLevelObjects() {
  return std::exchange(pendingTopLevel_, {});
}

std::shared_ptr<View> Scene::takeRootView() {
  return std::exchange(rootView_, nullptr);
}

}  // namespace platform
