#ifndef CHANNEL_UI_STEPPANELPARTS_H_
#define CHANNEL_UI_STEPPANELPARTS_H_
// What the account panels over the game (the login steps, the real-name,
// web and forgotten-password forms) are built from: their fields, buttons,
// titles and panel look, and the registration of a panel's nib under its
// class name. Main queue only.
#include <memory>
#include <string>

#include "channel/helpers/URLEncode.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace channel {

// "服务器错误": what a panel shows for a reply it cannot read.
inline constexpr const char* kStepsServerError = "服务器错误";

// The grey rounded text field (also of the login pages and the phone forms).
std::shared_ptr<platform::TextField> makeStepField(const std::string& placeholder,
                                                   const std::string& id);
std::shared_ptr<platform::Button> makeStepButton(const std::string& title, const std::string& id,
                                                 bool primary = true);
std::shared_ptr<platform::Label> makeStepTitle(const std::string& text);
void styleStepPanel(platform::View& panel, const std::string& id);
// Styles `panel` as `id` and adds its `title` across the top (300 wide).
void buildStepForm(platform::View& panel, const std::string& id, const std::string& title);
// The outlined "关闭" button of a form.
std::shared_ptr<platform::Button> makeStepCloseButton(const std::string& id);
// Takes `panel` off the screen, and the cover under it when it shows on one.
void removeStepPanel(platform::View& panel, bool onCover);

// Registers the nib `name` (once): a V of `frame`, built.
template <class V>
void registerStepNib(const char* name, platform::Rect frame) {
  auto& registry = platform::SceneRegistry::shared();
  if (registry.nib(name)) return;
  registry.registerNib(name, [frame](platform::Scene& scene) {
    auto view = std::make_shared<V>(frame);
    view->build();
    scene.addTopLevelObject(view);
  });
}

// A panel from its registered nib in the SDK bundle.
template <class V>
std::shared_ptr<V> stepPanelFromNib(const char* name) {
  return platform::viewFromNib<V>(name, URLEncode::getSdkBundle());
}

}  // namespace channel

#endif  // CHANNEL_UI_STEPPANELPARTS_H_
