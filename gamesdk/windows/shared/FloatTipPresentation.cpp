#include "gamesdk/windows/shared/FloatTipPresentation.h"

#include <vector>

#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/View.h"

namespace gamesdk {

void removeFloatTips(platform::View& container) {
  // A copy: removal changes the list.
  const std::vector<std::shared_ptr<platform::View>> subviews = container.subviews();
  for (const auto& view : subviews)
    if (std::dynamic_pointer_cast<ZRFloatTipView>(view)) view->removeFromSuperview();
}

void showFloatTip(const std::shared_ptr<platform::View>& container,
                  const std::shared_ptr<ZRFloatTipView>& tip, const platform::Rect& frame) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (!container || !tip) return;
  removeFloatTips(*container);
  tip->setFrame(frame);
  container->addSubview(tip);
  // The task keeps the tip until it runs, and touches no other one.
  platform::mainQueue()->after(kFloatTipLifetime, [tip] { tip->removeFromSuperview(); });
}

}  // namespace gamesdk
