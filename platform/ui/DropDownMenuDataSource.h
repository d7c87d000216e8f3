#ifndef PLATFORM_UI_DROPDOWNMENUDATASOURCE_H_
#define PLATFORM_UI_DROPDOWNMENUDATASOURCE_H_
// The options of a drop-down menu; held weakly. Every method has a default.
#include "platform/ui/Image.h"

#include <string>

namespace platform {

class DropDownMenu;

class DropDownMenuDataSource {
 public:
  virtual ~DropDownMenuDataSource() = default;
  virtual long numberOfOptionsInDropDownMenu(DropDownMenu&) { return 0; }
  virtual double heightForOptionInDropDownMenu(DropDownMenu&) { return 30; }
  virtual std::string titleForOptionAtIndex(DropDownMenu&, long /*index*/) { return {}; }
  // nullptr (the default): no icon.
  virtual ImageRef iconForOptionAtIndex(DropDownMenu&, long /*index*/) { return nullptr; }
};

}  // namespace platform

#endif  // PLATFORM_UI_DROPDOWNMENUDATASOURCE_H_
