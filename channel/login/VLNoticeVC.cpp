/*
 * Builds the notice page in code and registers it under a storyboard and scene name, so it can be
 * created like any other scene. Named outlets and actions join the scene to its controller.
 * Closing only calls noticeHiddenBlock; whoever showed the page has to remove it.
 */
#include "channel/login/VLNoticeVC.h"

#include "channel/ui/StepPanelParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"

namespace channel {

void registerNoticeScene() {
  using platform::Color;
  using platform::Rect;
  auto& registry = platform::SceneRegistry::shared();
  // Makes repeated calls harmless, as registerLoginScenes runs at each opening.
  if (registry.scene("VLUserShow", "VLNoticeVC")) return;
  registry.registerScene<VLNoticeVC>("VLUserShow", "VLNoticeVC", [](platform::Scene& scene) {
    auto root = std::make_shared<platform::SceneView>(platform::Screen::main().bounds());
    root->setBackgroundColor(Color::black().withAlpha(0.4));
    root->setAccessibilityIdentifier("VLNoticeVC");
    auto panel = std::make_shared<platform::View>(Rect(0, 0, 320, 280));
    panel->setBackgroundColor(Color::white());
    panel->setCornerRadius(8);
    root->addSubview(panel);
    auto title = makeStepTitle("公告");
    title->setFrame(Rect(0, 12, 320, 26));
    panel->addSubview(title);
    // Margins of 16 on both sides: 16 + 288 + 16 = 320. The text ends at 46 + 170 = 216, ten above
    // the button.
    auto text = std::make_shared<platform::TextView>(Rect(16, 46, 288, 170));
    text->setFont(platform::Font::systemFont(14));
    text->setTextColor(Color::hex(0x333333));
    text->setAccessibilityIdentifier("notice_text");
    panel->addSubview(text);
    // This name must match the one in VLNoticeVC::textView.
    scene.connectOutlet("textView", text);
    auto close = makeStepButton("我知道了", "notice_close");
    close->setFrame(Rect(80, 226, 160, 40));
    panel->addSubview(close);
    // Reaches the handler that viewDidLoad sets under the same name.
    scene.connectAction("doCloseBtnClick", *close, platform::ControlEvents::TouchUpInside);
    root->setLayout([panel](platform::SceneView& v) {
      panel->setCenter(platform::Point(v.bounds().width() / 2, v.bounds().height() / 2));
    });
    scene.setRootView(root);
  });
}

std::shared_ptr<platform::TextView> VLNoticeVC::textView() {
  return outlet<platform::TextView>("textView");
}

void VLNoticeVC::viewDidLoad() {
  SceneViewController::viewDidLoad();
  onAction("doCloseBtnClick", [this](platform::Control&) { doCloseBtnClick(); });
}

void VLNoticeVC::doCloseBtnClick() {
  if (!noticeHiddenBlock) return;
  // Copied because the callback may drop the page, and this member with it, while it runs.
  const auto block = noticeHiddenBlock;
  block(*this);
}

}  // namespace channel
