#ifndef PLATFORM_UI_DROPDOWNMENUDELEGATE_H_
#define PLATFORM_UI_DROPDOWNMENUDELEGATE_H_
// Listener of a drop-down menu; held weakly. Every method defaults to nothing.
#include <string>

namespace platform {

class DropDownMenu;

class DropDownMenuDelegate {
 public:
  virtual ~DropDownMenuDelegate() = default;
  // After the menu took the option's text as its title and began closing.
  virtual void didSelectOptionAtIndex(DropDownMenu&, long /*index*/, const std::string& /*title*/) {
  }
  virtual void dropDownMenuWillShow(DropDownMenu&) {}
  virtual void dropDownMenuDidShow(DropDownMenu&) {}
  virtual void dropDownMenuWillHide(DropDownMenu&) {}
  virtual void dropDownMenuDidHide(DropDownMenu&) {}
};

}  // namespace platform

#endif  // PLATFORM_UI_DROPDOWNMENUDELEGATE_H_
