#ifndef PLATFORM_UI_SCENEOWNER_H_
#define PLATFORM_UI_SCENEOWNER_H_
// What a scene's outlets and actions connect to: the controller of a
// storyboard scene (SceneViewController), a nib's File's Owner, or a
// top-level view of a nib whose class derives from this (the platform's
// custom class of a view in a nib).
//
// Actions arrive by name: register handlers with onAction, or override
// performAction. awakeFromNib runs once the outlets are connected.
#include "platform/ui/Control.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LayoutConstant;
class Scene;
class View;

class SceneOwner {
 public:
  using ActionHandler = std::function<void(Control& sender)>;

  SceneOwner() = default;
  virtual ~SceneOwner();
  SceneOwner(const SceneOwner&) = delete;
  SceneOwner& operator=(const SceneOwner&) = delete;

  // The scene this was built from (the first connected; an empty one
  // until one is).
  Scene& scene();
  // Looks through every scene connected to this owner, newest first.
  std::shared_ptr<View> outletView(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> outlet(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(outletView(name));
  }
  LayoutConstant& layoutConstant(std::string_view name);

  // Called once the scene's outlets are connected.
  virtual void awakeFromNib() {}

  void onAction(std::string name, ActionHandler handler);
  // Runs the handler registered for `name`; answers whether there was one.
  virtual bool performAction(std::string_view name, Control& sender);

  // The loaders connect scenes here (a File's Owner may own several).
  void connectScene(std::shared_ptr<Scene> scene);

 private:
  std::vector<std::shared_ptr<Scene>> scenes_;
  bool placeholder_ = false;
  std::map<std::string, ActionHandler, std::less<>> actions_;
};

}  // namespace platform

#endif  // PLATFORM_UI_SCENEOWNER_H_
