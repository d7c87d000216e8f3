#ifndef CHANNEL_LOGIN_VLTAB_H_
#define CHANNEL_LOGIN_VLTAB_H_
// A tab strip of the login window that no road shows. Main queue only.
#include <memory>
#include <string>
#include <vector>

#include "channel/login/VLTabDelegate.h"
#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace channel {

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

}  // namespace channel

#endif  // CHANNEL_LOGIN_VLTAB_H_
