#ifndef PLATFORM_UI_SCENE_H_
#define PLATFORM_UI_SCENE_H_
// The views one storyboard scene or nib describes, built in code by the
// function registered for it (SceneRegistry), with what the scene's owner
// reaches by name: outlets (views), actions (a control's event sent to the
// owner by name) and layout constants.
//
//   registry.registerScene<LoginController>("Login", "LoginController", [](Scene& scene) {
//       auto root = std::make_shared<SceneView>(Screen::main().bounds());
//       auto title = std::make_shared<Label>();
//       root->addSubview(title);
//       scene.connectOutlet("titleLabel", title);
//       auto close = std::make_shared<Button>();
//       root->addSubview(close);
//       scene.connectAction("doClose", *close, ControlEvents::TouchUpInside);
//       auto top = scene.addLayoutConstant("topHeight", 44, root);
//       root->setLayout([title, top](SceneView& v) { title->setFrame({0, top->constant(),
//       v.bounds().width(), 30}); }); scene.setRootView(root);
//   });
//
// Outlets are weak, as the platform's usually are: the view tree (or a
// top-level object) keeps the views. Main queue only.
#include "platform/foundation/Bundle.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LayoutConstant;
class SceneOwner;
class View;

class Scene : public std::enable_shared_from_this<Scene> {
 public:
  explicit Scene(std::string name, std::optional<Bundle> bundle = std::nullopt);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // "Storyboard/identifier" for a storyboard scene, the nib's name for a nib.
  const std::string& name() const { return name_; }
  // The bundle the storyboard or nib was loaded from (the main bundle when none).
  const std::optional<Bundle>& bundle() const { return bundle_; }
  // An image of the scene's bundle.
  ImageRef imageNamed(std::string_view name) const;

  // ---- Building (the registered function) --------------------------------
  // A storyboard scene's root view: the controller's view.
  void setRootView(std::shared_ptr<View> view) { rootView_ = std::move(view); }
  std::shared_ptr<View> rootView() const { return rootView_; }
  // A nib's top-level objects, in order (the last is the one a "view from
  // nib" answers).
  void addTopLevelObject(std::shared_ptr<View> view);
  void connectOutlet(std::string name, const std::shared_ptr<View>& view);
  // The control sends `name` for these events: to the owner, else to the
  // first top-level object that handles it (SceneOwner::performAction).
  void connectAction(std::string name, Control& control, ControlEvents events);
  // A constant whose changes mark `layoutView` for layout.
  std::shared_ptr<LayoutConstant> addLayoutConstant(std::string name, double constant,
                                                    const std::shared_ptr<View>& layoutView);

  // ---- Reading -------------------------------------------------------------
  std::shared_ptr<View> outletView(std::string_view name) const;
  // The outlet as a T; null when it is missing, gone or of another class.
  template <class T>
  std::shared_ptr<T> outlet(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(outletView(name));
  }
  std::vector<std::string> outletNames() const;
  bool hasLayoutConstant(std::string_view name) const;
  // A constant the scene lacks is made detached (and logged), so setting
  // it never fails.
  LayoutConstant& layoutConstant(std::string_view name);
  // The top-level objects that still exist.
  std::vector<std::shared_ptr<View>> topLevelObjects() const;

  // ---- Owner and actions ---------------------------------------------------
  SceneOwner* owner() const { return owner_; }
  void setOwner(SceneOwner* owner) { owner_ = owner; }
  // Answers whether someone handled it.
  bool sendAction(std::string_view name, Control& sender);

  // Hands the top-level objects to the loader (they are kept weakly after).
  std::vector<std::shared_ptr<View>> takeTopLevelObjects();
  // Hands the root view to the controller.
  std::shared_ptr<View> takeRootView();

 private:
  std::string name_;
  std::optional<Bundle> bundle_;
  std::shared_ptr<View> rootView_;
  std::vector<std::shared_ptr<View>> pendingTopLevel_;
  std::vector<std::weak_ptr<View>> topLevel_;
  std::map<std::string, std::weak_ptr<View>, std::less<>> outlets_;
  std::map<std::string, std::shared_ptr<LayoutConstant>, std::less<>> constants_;
  SceneOwner* owner_ = nullptr;
};

}  // namespace platform

#endif  // PLATFORM_UI_SCENE_H_
