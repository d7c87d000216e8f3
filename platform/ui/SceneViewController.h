#ifndef PLATFORM_UI_SCENEVIEWCONTROLLER_H_
#define PLATFORM_UI_SCENEVIEWCONTROLLER_H_
// A controller whose view a storyboard scene builds: Storyboard makes it
// through the scene's registered factory, and its first view() runs the
// scene's build function, connecting outlets and actions to it before
// viewDidLoad. Without a scene it behaves as a plain controller.
#include "platform/ui/SceneOwner.h"
#include "platform/ui/ViewController.h"

#include <functional>

namespace platform {

class SceneViewController : public ViewController, public SceneOwner {
 public:
  using Builder = std::function<void(Scene& scene)>;

  // Storyboard calls this before handing the controller out.
  void prepareScene(std::shared_ptr<Scene> scene, Builder builder);

  void loadView() override;

 private:
  std::shared_ptr<Scene> pendingScene_;
  Builder builder_;
};

}  // namespace platform

#endif  // PLATFORM_UI_SCENEVIEWCONTROLLER_H_
