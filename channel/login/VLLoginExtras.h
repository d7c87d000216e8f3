#pragma once
// Views of the login window that no road shows: the companion box app's
// quick-login page (the window's `quickView`), a tab strip and a dotted
// loading view. Main queue only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dispatch/Timer.h"
#include "platform/ui/Color.h"
#include "platform/ui/SceneView.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

namespace channel {

// The box app's quick login: opens "SorvyBox://quickLogin&<game id>" when
// the box app is there, else the box web page with "?ag=<channel id>".
class VLQuickLoginView : public platform::SceneView {
 public:
  using SceneView::SceneView;
  static std::shared_ptr<VLQuickLoginView> create();
  // The address the quick-login button opens now (empty: none).
  static std::string quickLoginAddress();
  void doQuickLogin();
};

class VLTab;
class VLTabDelegate {
 public:
  virtual ~VLTabDelegate() = default;
  virtual void tab(VLTab& tab, int didSelectedItemNumber) = 0;
};

// A row of titled buttons tagged 1000 and up, the selected one in
// `selectedColor`, the others in `normalColor`, with separator lines of
// `lineWidth` in `lineColor` between them.
class VLTab : public platform::View {
 public:
  static constexpr int kFirstTag = 1000;
  explicit VLTab(const platform::Rect& frame);

  platform::Color selectedColor = platform::Color::hex(0x6137E7);
  platform::Color normalColor = platform::Color::hex(0x666666);
  platform::Color lineColor = platform::Color::hex(0xF0F0F0);
  double lineWidth = 1;
  std::weak_ptr<VLTabDelegate> delegate;

  void setTitles(const std::vector<std::string>& titles);
  void selectItem(int index);
  int selectedIndex() const { return selected_; }
  void layoutSubviews() override;

 private:
  std::vector<std::shared_ptr<platform::Button>> buttons_;
  std::vector<std::shared_ptr<platform::View>> lines_;
  int selected_ = 0;
};

// A ring of nine grey dots that shrink in turn and a title followed by one
// to three dots changing every 0.2 s.
class VLProgressDP : public platform::View {
 public:
  static constexpr int kDots = 9;
  static constexpr double kStepSeconds = 0.2;
  explicit VLProgressDP(const platform::Rect& frame);

  void setTitle(const std::string& title);
  void start();
  void stop();
  int step() const { return step_; }
  std::string shownTitle() const;
  const std::vector<std::shared_ptr<platform::View>>& dots() const { return dots_; }

 private:
  void tick();
  std::vector<std::shared_ptr<platform::View>> dots_;
  std::shared_ptr<platform::Label> titleL_;
  std::string title_;
  int step_ = 0;
  platform::RepeatingTimer timer_;
};

}  // namespace channel
