/*
 * Registers a builder for each login page, so that loading a page by name constructs the view in
 * code. One template serves the three page classes, which share the same size.
 */
#include "channel/login/LoginPageNibs.h"

#include "channel/login/VLPhoneLoginView.h"
#include "channel/login/VLPwdLoginView.h"
#include "channel/login/VLRandomLoginView.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"

namespace channel {

namespace {

template <class V>
void registerPageNib(const char* name) {
  auto& registry = platform::SceneRegistry::shared();
  // Keeps repeated calls harmless: a name already registered keeps its builder.
  if (registry.nib(name)) return;
  registry.registerNib(name, [](platform::Scene& scene) {
    auto view =
        std::make_shared<V>(platform::Rect(0, 0, VLLoginPage::kWidth, VLLoginPage::kHeight));
    // Each run makes a new page and builds its content before handing it to the scene.
    view->build();
    scene.addTopLevelObject(view);
  });
}

}  // namespace

void registerLoginPageNibs() {
  registerPageNib<VLPhoneLoginView>("VLPhoneLoginView");
  registerPageNib<VLPwdLoginView>("VLPwdLoginView");
  registerPageNib<VLRandomLoginView>("VLRandomLoginView");
}

}  // namespace channel
