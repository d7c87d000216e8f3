#ifndef PLATFORM_UI_SCENEREGISTRY_H_
#define PLATFORM_UI_SCENEREGISTRY_H_
// Where storyboard scenes and nibs are defined: in code, by functions
// registered under a storyboard name and identifier (with the controller
// class that runs the scene), or under a nib name. Storyboard and
// loadNibNamed read it. Modules register their scenes once at start-up;
// registering a name again replaces it. Main queue only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform {

class Scene;
class ViewController;

class SceneRegistry {
 public:
  using ControllerFactory = std::function<std::shared_ptr<ViewController>()>;
  // Builds the scene's views: the root view (storyboard) or the top-level
  // objects (nib), outlets, actions and layout constants.
  using Builder = std::function<void(Scene& scene)>;

  struct SceneDefinition {
    ControllerFactory makeController;
    // Runs when the controller's view loads; the controller must be a
    // SceneViewController for it to run.
    Builder build;
  };

  static SceneRegistry& shared();

  void registerScene(const std::string& storyboard, const std::string& identifier,
                     ControllerFactory makeController, Builder build = {});
  template <class Controller>
  void registerScene(const std::string& storyboard, const std::string& identifier,
                     Builder build = {}) {
    registerScene(
        storyboard, identifier, [] { return std::make_shared<Controller>(); }, std::move(build));
  }
  // The scene instantiateInitialViewController gives (the first
  // registered when none is set).
  void setInitialScene(const std::string& storyboard, const std::string& identifier);
  void registerNib(const std::string& name, Builder build);

  bool hasStoryboard(const std::string& storyboard) const;
  const SceneDefinition* scene(const std::string& storyboard, const std::string& identifier) const;
  std::optional<std::string> initialScene(const std::string& storyboard) const;
  const Builder* nib(const std::string& name) const;

  // Forgets everything (tests).
  void removeAll();

 private:
  struct StoryboardDefinition {
    std::map<std::string, SceneDefinition> scenes;
    std::optional<std::string> initial;
    std::optional<std::string> first;
  };
  std::map<std::string, StoryboardDefinition> storyboards_;
  std::map<std::string, Builder> nibs_;
};

}  // namespace platform

#endif  // PLATFORM_UI_SCENEREGISTRY_H_
