#ifndef PLATFORM_UI_VIEWPROGRESSINDICATOR_H_
#define PLATFORM_UI_VIEWPROGRESSINDICATOR_H_
// A progress indicator scoped to one view (the window-wide one is
// ProgressHUD): a cover over the view, taking its touches, with a dark
// rounded panel holding a spinner and an optional text. Hiding names the
// view, so indicators on other views stay. Main queue.
//
//   ViewProgressIndicator::show(panel, "加载中...");
//   ...
//   ViewProgressIndicator::hide(*panel);
#include <memory>
#include <string>

namespace platform {

class View;

class ViewProgressIndicator {
 public:
  ViewProgressIndicator() = delete;

  static constexpr double kPanelSide = 90;

  // Shows the indicator over `view` (replacing one already there).
  static void show(const std::shared_ptr<View>& view, const std::string& text = {});
  // Removes the indicator from `view`; nothing when none shows.
  static void hide(View& view);
  // The indicator over `view`, else nullptr.
  static std::shared_ptr<View> indicatorIn(const View& view);
};

}  // namespace platform

#endif  // PLATFORM_UI_VIEWPROGRESSINDICATOR_H_
