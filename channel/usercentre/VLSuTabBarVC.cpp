#include "channel/usercentre/VLSuTabBarVC.h"

#include "channel/helperbutton/KVDHelperBtn.h"
#include "channel/session/ShareVale.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace channel {

void VLSuTabBarVC::viewDidLoad() {
  using namespace platform;
  auto root = view();
  root->setBackgroundColor(Color::hex(0xF2F3F1));
  root->setAccessibilityIdentifier("VLSuTabBarVC");

  auto bar = std::make_shared<View>();
  bar->setBackgroundColor(Color::hex(0x6137E7));
  root->addSubview(bar);

  auto title = std::make_shared<Label>();
  title->setText("用户中心");
  title->setFont(Font::boldSystemFont(18));
  title->setTextColor(Color::white());
  title->setTextAlignment(TextAlignment::Center);
  bar->addSubview(title);

  auto account = std::make_shared<Label>();
  account->setText("账号：" + ShareVale::sharedInstance().userName().value_or(""));
  account->setFont(Font::systemFont(16));
  account->setTextColor(Color::hex(0x333333));
  account->setTextAlignment(TextAlignment::Center);
  root->addSubview(account);

  const auto weak = weakSelf(this);
  auto makeButton = [&](const char* text, Color background, Color foreground,
                        void (VLSuTabBarVC::*action)()) {
    auto button = std::make_shared<Button>();
    button->setTitle(text, ControlState::Normal);
    button->setTitleColor(foreground, ControlState::Normal);
    button->setBackgroundColor(background);
    button->setCornerRadius(4);
    button->addTarget(ControlEvents::TouchUpInside, [weak, action](Control&) {
      if (auto self = weak.lock()) ((*self).*action)();
    });
    root->addSubview(button);
    return button;
  };
  auto back = makeButton("返回游戏", Color::white(), Color::hex(0x6137E7), &VLSuTabBarVC::close);
  auto out = makeButton("退出登录", Color::hex(0x6137E7), Color::white(), &VLSuTabBarVC::logout);

  auto layout = [bar, title, account, back, out](SceneView& v) {
    const double w = v.bounds().width();
    const double h = v.bounds().height();
    bar->setFrame(Rect(0, 0, w, 64));
    title->setFrame(Rect(0, 20, w, 44));
    account->setFrame(Rect(20, 100, w - 40, 30));
    const double bw = std::min(w - 60, 280.0);
    out->setFrame(Rect((w - bw) / 2, h / 2, bw, 44));
    back->setFrame(Rect((w - bw) / 2, h / 2 + 60, bw, 44));
  };
  if (auto scene = std::dynamic_pointer_cast<SceneView>(root)) scene->setLayout(layout);
}

void VLSuTabBarVC::loadView() {
  setView(std::make_shared<platform::SceneView>(platform::Screen::main().bounds()));
}

void VLSuTabBarVC::logout() {
  if (logoutBlock) {
    const auto block = logoutBlock;
    block();
  }
  dismissViewControllerAnimated(true);
}

void VLSuTabBarVC::close() {
  dismissViewControllerAnimated(true, [] {
    if (!ShareVale::sharedInstance().isHideSuspend) KVDHelperBtn::show();
  });
}

}  // namespace channel
