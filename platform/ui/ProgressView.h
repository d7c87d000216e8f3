#ifndef PLATFORM_UI_PROGRESSVIEW_H_
#define PLATFORM_UI_PROGRESSVIEW_H_
// A thin bar showing how far something has come: the progress (0 to 1)
// fills the bar from its left edge in the progress tint over the track
// tint. A change may be animated (0.25 s) or set at once.
//
//   auto bar = std::make_shared<ProgressView>(Rect{0, 0, 320, 2});
//   bar->setProgressTintColor(Color::blue());
//   bar->setProgress(0.4, true);
//
// Main queue only.
#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform {

class ProgressView : public View {
 public:
  static constexpr double kProgressAnimationDuration = 0.25;

  explicit ProgressView(const Rect& frame = {});
  ~ProgressView() override;

  double progress() const { return progress_; }
  // Clamped to 0..1; a value that is not a number counts as 0.
  void setProgress(double progress, bool animated = false);

  const Color& progressTintColor() const { return progressTint_; }
  void setProgressTintColor(const Color& color);
  const Color& trackTintColor() const { return trackTint_; }
  void setTrackTintColor(const Color& color);

  // The filled part (for tests and snapshots).
  const std::shared_ptr<View>& progressBar() const { return bar_; }

  void layoutSubviews() override;

 private:
  Rect barFrame() const;

  double progress_ = 0;
  Color progressTint_ = Color::blue();
  Color trackTint_ = Color::clear();
  std::shared_ptr<View> bar_;
};

}  // namespace platform

#endif  // PLATFORM_UI_PROGRESSVIEW_H_
