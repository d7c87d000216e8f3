#ifndef CHANNEL_UI_VLBASEVC_H_
#define CHANNEL_UI_VLBASEVC_H_
// The base of the channel's full screens (login window, pay centre, H5 pay
// page): the SDK's back button on the left of the bar, a bold title, a
// title with an icon, and text fields that end editing on a line feed.
#include "platform/ui/Forward.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace channel {

// The tag of the title-with-icon view on the navigation bar.
inline constexpr int kVLBarTitleViewTag = 10001;

class VLBaseVC : public platform::ViewController, public platform::TextFieldDelegate {
 public:
  VLBaseVC();
  ~VLBaseVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  const std::shared_ptr<platform::Label>& titlelable() const { return titlelable_; }

  void hiddenNavBar(bool hidden);
  void SetBarTitleViewWithTitle(const std::string& title, platform::ImageRef image);
  // Shows the text as the bar's title (the controller's own title stays).
  void setTitle(const std::string& title);
  void createLeftItem();
  void hiddenLeftBtn();
  // Back: dismisses a stack of one, else pops this screen.
  virtual void popAction();

  bool shouldChangeCharactersInRange(platform::TextField& textField, platform::TextRange range,
                                     const std::string& replacement) override;
  bool textFieldShouldBeginEditing(platform::TextField& textField) override;
  void touchesBegan(const platform::TouchSet& touches) override;

 private:
  std::shared_ptr<platform::Label> titlelable_;
};

}  // namespace channel

#endif  // CHANNEL_UI_VLBASEVC_H_
