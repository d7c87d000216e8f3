#ifndef PLATFORM_UI_ACTIVITYINDICATORVIEW_H_
#define PLATFORM_UI_ACTIVITYINDICATORVIEW_H_
// A spinner: twelve spokes that turn in steps while animating (a layer
// animation under the key "spin", so it runs on the dispatch clock and the
// shell redraws while it spins). Hidden while stopped unless
// hidesWhenStopped is off; a new indicator is stopped.
#include "platform/ui/View.h"

#include <optional>

namespace platform {

enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray, Medium, Large };

class ActivityIndicatorView : public View {
 public:
  explicit ActivityIndicatorView(
      ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
  explicit ActivityIndicatorView(const Rect& frame);

  ActivityIndicatorViewStyle style() const { return style_; }
  void setStyle(ActivityIndicatorViewStyle style);
  // The spokes' colour (by style when unset: white, or grey for Gray).
  Color color() const;
  void setColor(std::optional<Color> c);

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool on);

  // 37 points for the large styles, 20 for the others.
  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override { return sizeThatFits({}); }
  void draw(GraphicsContext& context, const Rect& rect) const override;

 private:
  ActivityIndicatorViewStyle style_;
  std::optional<Color> color_;
  bool animating_ = false;
  bool hidesWhenStopped_ = true;
};

}  // namespace platform

#endif  // PLATFORM_UI_ACTIVITYINDICATORVIEW_H_
