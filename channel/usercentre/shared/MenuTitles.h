#ifndef CHANNEL_USERCENTRE_SHARED_MENUTITLES_H_
#define CHANNEL_USERCENTRE_SHARED_MENUTITLES_H_
// A drop-down menu's options given by their titles, each 30 points high.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/DropDownMenuDataSource.h"
#include "platform/ui/Forward.h"

namespace channel {

class MenuTitles : public platform::DropDownMenuDataSource {
 public:
  std::vector<std::string> menuArr;

  long numberOfOptionsInDropDownMenu(platform::DropDownMenu&) override {
    return static_cast<long>(menuArr.size());
  }
  double heightForOptionInDropDownMenu(platform::DropDownMenu&) override { return 30; }
  // The title at `index`, or "" past the end.
  std::string titleForOptionAtIndex(platform::DropDownMenu&, long index) override {
    return index >= 0 && static_cast<std::size_t>(index) < menuArr.size()
               ? menuArr[static_cast<std::size_t>(index)]
               : std::string();
  }
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_SHARED_MENUTITLES_H_
