#ifndef PLATFORM_UI_SCENEVIEW_H_
#define PLATFORM_UI_SCENEVIEW_H_
// A view laid out by a function its scene gives it: the layout a storyboard
// scene or a nib describes (frames from the bounds and the scene's layout
// constants). The function runs in every layout pass of the view.
#include "platform/ui/View.h"

#include <functional>

namespace platform {

class SceneView : public View {
 public:
  using Layout = std::function<void(SceneView& view)>;

  using View::View;

  void setLayout(Layout layout);
  void layoutSubviews() override;

 private:
  Layout layout_;
};

}  // namespace platform

#endif  // PLATFORM_UI_SCENEVIEW_H_
