#ifndef PLATFORM_UI_HUDVIEW_H_
#define PLATFORM_UI_HUDVIEW_H_
// What the progress HUD shows: a view covering its window (clear, taking
// touches only for the loading kinds) with a dark rounded panel in the
// middle holding an icon (error cross, success tick, info mark) or a
// spinner, and the status text below it. The panel stays above the keyboard.
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform {

class ActivityIndicatorView;
class Label;

class HudView : public View {
 public:
  static constexpr double kMaximumTextWidth = 200;
  static constexpr double kMinimumPanelSide = 100;

  explicit HudView(const Rect& frame);

  void setContent(ProgressHUD::Kind kind, const std::string& text);
  ProgressHUD::Kind kind() const { return kind_; }
  const std::string& text() const;

  const std::shared_ptr<View>& panel() const { return panel_; }
  const std::shared_ptr<View>& iconView() const { return icon_; }
  const std::shared_ptr<ActivityIndicatorView>& spinner() const { return spinner_; }
  const std::shared_ptr<Label>& statusLabel() const { return label_; }

  void layoutSubviews() override;

 private:
  ProgressHUD::Kind kind_ = ProgressHUD::Kind::Loading;
  std::shared_ptr<View> panel_;
  std::shared_ptr<View> icon_;
  std::shared_ptr<ActivityIndicatorView> spinner_;
  std::shared_ptr<Label> label_;
};

}  // namespace platform

#endif  // PLATFORM_UI_HUDVIEW_H_
