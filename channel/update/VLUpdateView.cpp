/*
 * Builds the update prompt in code, registers it as a nib and opens the update address when its
 * button is tapped. loadFromNib makes sure that the builder is registered and then asks the nib
 * loader for a panel. The button and its handler meet through the action name "goToUrl": the
 * builder connects it and awakeFromNib supplies the function. The address is not stored in the
 * view but read from VLSdkInitUtil.
 */
#include "channel/update/VLUpdateView.h"

#include "channel/helpers/URLEncode.h"
#include "channel/update/VLSdkInitUtil.h"
#include "platform/foundation/URLOpener.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"

namespace channel {

namespace {

constexpr double kUpdatePanelWidth = 280;
constexpr double kUpdatePanelHeight = 170;

void buildVLUpdateView(platform::Scene& scene) {
  using namespace platform;
  auto panel = std::make_shared<VLUpdateView>(Rect(0, 0, kUpdatePanelWidth, kUpdatePanelHeight));
  panel->setBackgroundColor(Color::white());
  panel->setCornerRadius(8);
  panel->setBorderWidth(1);
  panel->setBorderColor(Color::hex(0xDDDDDD));
  panel->setAccessibilityIdentifier("VLUpdateView");

  auto title = std::make_shared<Label>();
  title->setText("发现新版本");
  title->setFont(Font::boldSystemFont(17));
  title->setTextColor(Color::hex(0x333333));
  title->setTextAlignment(TextAlignment::Center);
  panel->addSubview(title);
  scene.connectOutlet("titleL", title);

  auto message = std::make_shared<Label>();
  message->setText("当前版本过低，请更新后继续游戏");
  message->setFont(Font::systemFont(14));
  message->setTextColor(Color::hex(0x666666));
  message->setTextAlignment(TextAlignment::Center);
  // Zero lifts the limit on lines, so the text can wrap within its 50-point height.
  message->setNumberOfLines(0);
  panel->addSubview(message);
  scene.connectOutlet("messageL", message);

  auto update = std::make_shared<Button>();
  update->setTitle("立即更新", ControlState::Normal);
  update->setTitleColor(Color::white(), ControlState::Normal);
  update->setBackgroundColor(Color::hex(0x6137E7));
  update->setCornerRadius(4);
  panel->addSubview(update);
  // This name must match the one given to onAction in awakeFromNib, or a tap does not reach
  // goToUrl.
  scene.connectAction("goToUrl", *update, ControlEvents::TouchUpInside);

  // Frames follow the panel's current width. At 280 the message is 240 wide and the button starts
  // at 60; the button ends at 152, which leaves 18 points below it, as much as above the title.
  panel->setLayout([title, message, update](SceneView& view) {
    const double w = view.bounds().width();
    title->setFrame(Rect(0, 18, w, 24));
    message->setFrame(Rect(20, 52, w - 40, 50));
    update->setFrame(Rect((w - 160) / 2, 112, 160, 40));
  });
  scene.addTopLevelObject(panel);
}

}  // namespace

void registerVLUpdateViewNib() {
  auto& registry = platform::SceneRegistry::shared();
  if (!registry.nib(VLUpdateView::kNibName))
    registry.registerNib(VLUpdateView::kNibName, buildVLUpdateView);
}

std::shared_ptr<VLUpdateView> VLUpdateView::loadFromNib() {
  registerVLUpdateViewNib();
  return platform::viewFromNib<VLUpdateView>(kNibName, URLEncode::getSdkBundle());
}

void VLUpdateView::awakeFromNib() {
  onAction("goToUrl", [this](platform::Control&) { goToUrl(); });
}

void VLUpdateView::goToUrl() {
  // Read at the tap, so an address changed since the prompt appeared is the one that counts.
  const auto& url = VLSdkInitUtil::sharedInstance().updateUrl();
  // No address gives an empty scheme and is dropped with the rest. This test is narrower than
  // needsUpdate, which accepts other schemes too, so a prompt can be on show whose address is not
  // opened here.
  const std::string scheme = url ? platform::URLOpener::schemeOf(*url) : std::string();
  if (scheme != "http" && scheme != "https") {
    platform::log::warn("update prompt: address without an http(s) scheme dropped");
    return;
  }
  platform::URLOpener::shared().openURL(*url);
}

}  // namespace channel
